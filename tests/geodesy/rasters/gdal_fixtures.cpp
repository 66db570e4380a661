/*
 * Writes small rasters through GDAL's C interface and reads them back whole, giving tests an
 * independent reference. Pixels pass through as doubles in both directions, and GDAL converts them
 * to and from the band's type. Both functions register the drivers first and close each dataset
 * they open; failures come back in the result instead of being thrown.
 */
#include "tests/geodesy/rasters/gdal_fixtures.h"

#include <cpl_string.h>

#include <QFile>

#include "geodesy/rasters/img_raster_bands.h"

bool writeGdalRaster(const QString& path, const GdalRasterSpec& spec, const PixelValue& value) {
    registerRasterDrivers();
    GDALDriverH driver = GDALGetDriverByName(spec.driver);
    if (!driver)
        return false;
    char** options = nullptr;
    // CSLAddString may move the list, so its result must replace the old pointer. The list belongs
    // to this function and is freed once GDALCreate has used it.
    for (const QString& option : spec.options)
        options = CSLAddString(options, option.toUtf8().constData());
    GDALDatasetH dataset = GDALCreate(driver, QFile::encodeName(path).constData(), spec.width,
                                      spec.height, spec.bands, spec.type, options);
    CSLDestroy(options);
    if (!dataset)
        return false;
    // Once ok turns false the loops stop, but control still reaches GDALClose. A file already
    // created is not removed.
    bool ok = true;
    if (spec.geoTransform) {
        GeoTransform t = *spec.geoTransform;
        ok = GDALSetGeoTransform(dataset, t.data()) == CE_None;
    }
    std::vector<double> line(std::size_t(spec.width));
    for (int b = 0; ok && b < spec.bands; ++b) {
        // GDAL numbers bands from 1, the pixel callback from 0.
        GDALRasterBandH band = GDALGetRasterBand(dataset, b + 1);
        if (spec.noData)
            ok = GDALSetRasterNoDataValue(band, *spec.noData) == CE_None;
        for (int y = 0; ok && y < spec.height; ++y) {
            for (int x = 0; x < spec.width; ++x)
                line[std::size_t(x)] = value(b, x, y);
            ok = GDALRasterIO(band, GF_Write, 0, y, spec.width, 1, line.data(), spec.width, 1,
                              GDT_Float64, 0, 0) == CE_None;
        }
    }
    // Closing flushes pending data, so the file can be read back only after this.
    GDALClose(dataset);
    return ok;
}

GdalRasterRead readGdalRaster(const QString& path) {
    registerRasterDrivers();
    GdalRasterRead read;
    GDALDatasetH dataset = GDALOpen(QFile::encodeName(path).constData(), GA_ReadOnly);
    if (!dataset)
        return read;
    read.opened = true;
    read.driver = QString::fromLatin1(GDALGetDriverShortName(GDALGetDatasetDriver(dataset)));
    read.width = GDALGetRasterXSize(dataset);
    read.height = GDALGetRasterYSize(dataset);
    GeoTransform t;
    // GDAL fills in a default transform even on failure, so the value is kept only on CE_None.
    if (GDALGetGeoTransform(dataset, t.data()) == CE_None)
        read.geoTransform = t;
    read.projection = QString::fromUtf8(GDALGetProjectionRef(dataset));
    for (int b = 1; b <= GDALGetRasterCount(dataset); ++b) {
        GDALRasterBandH band = GDALGetRasterBand(dataset, b);
        if (b == 1) {
            // The returned number alone cannot tell whether a NODATA value is set; the flag does.
            int hasNoData = 0;
            const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
            if (hasNoData)
                read.noData = noData;
        }
        read.types.push_back(GDALGetRasterDataType(band));
        std::array<int, 2> block{};
        GDALGetBlockSize(band, &block[0], &block[1]);
        read.blockSizes.push_back(block);
        std::vector<double> values(std::size_t(read.width) * read.height);
        // A failed read still adds an empty vector, which keeps values in step with types and
        // blockSizes.
        if (GDALRasterIO(band, GF_Read, 0, 0, read.width, read.height, values.data(), read.width,
                         read.height, GDT_Float64, 0, 0) != CE_None)
            values.clear();
        read.values.push_back(std::move(values));
    }
    GDALClose(dataset);
    return read;
}
