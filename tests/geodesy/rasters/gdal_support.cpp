/*
 * Moves 8-bit rasters and their georeference between memory and files through GDAL, so that tests
 * have an independent implementation to compare with. The functions register the drivers, open or
 * create a dataset, make one transfer and close the handle before returning, so only the file
 * carries anything from one call to the next. Failure is reported as false.
 */
#include "tests/geodesy/rasters/gdal_support.h"

#include <gdal.h>
#include <QFile>

namespace {

// A lookup by name finds only registered drivers, so registration comes first; an unknown name
// gives null.
GDALDriverH driverNamed(const char* name) {
    GDALAllRegister();
    return GDALGetDriverByName(name);
}

}  // namespace

bool writeGdalRaster(const char* driver, const QString& path, int width, int height, int bands,
                     const std::vector<unsigned char>& planes) {
    GDALDriverH d = driverNamed(driver);
    if (!d || planes.size() != size_t(width * height * bands)) {
        return false;
    }
    GDALDatasetH dataset =
        GDALCreate(d, QFile::encodeName(path).constData(), width, height, bands, GDT_Byte, nullptr);
    if (!dataset) {
        return false;
    }
    // Spacings of 0 mean tightly packed samples, rows and then bands, which matches the plane
    // order of the buffer. The null band list selects bands 1 up to the count.
    const CPLErr written = GDALDatasetRasterIO(dataset, GF_Write, 0, 0, width, height,
                                               const_cast<unsigned char*>(planes.data()), width,
                                               height, GDT_Byte, bands, nullptr, 0, 0, 0);
    GDALClose(dataset);
    return written == CE_None;
}

bool readGdalRaster(const QString& path, int& width, int& height, int& bands,
                    std::vector<unsigned char>& planes) {
    GDALAllRegister();
    GDALDatasetH dataset = GDALOpen(QFile::encodeName(path).constData(), GA_ReadOnly);
    if (!dataset) {
        return false;
    }
    width = GDALGetRasterXSize(dataset);
    height = GDALGetRasterYSize(dataset);
    bands = GDALGetRasterCount(dataset);
    planes.assign(size_t(width * height * bands), 0);
    const CPLErr read = GDALDatasetRasterIO(dataset, GF_Read, 0, 0, width, height, planes.data(),
                                            width, height, GDT_Byte, bands, nullptr, 0, 0, 0);
    GDALClose(dataset);
    return read == CE_None;
}

bool readGdalGeoTransform(const QString& path, std::array<double, 6>& transform) {
    GDALAllRegister();
    GDALDatasetH dataset = GDALOpen(QFile::encodeName(path).constData(), GA_ReadOnly);
    if (!dataset) {
        return false;
    }
    const bool found = GDALGetGeoTransform(dataset, transform.data()) == CE_None;
    GDALClose(dataset);
    return found;
}
