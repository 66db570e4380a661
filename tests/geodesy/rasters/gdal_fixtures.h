// Rasters written and read through GDAL's own C API, as an independent
// reference for the raster code under test.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <gdal.h>

using GeoTransform = std::array<double, 6>;

struct GdalRasterSpec {
    const char* driver = "HFA";
    int width = 0;
    int height = 0;
    int bands = 1;
    GDALDataType type = GDT_Byte;
    std::optional<GeoTransform> geoTransform;
    std::optional<double> noData;
    QStringList options;  // creation options, "KEY=VALUE"
};

// The value of band b (from 0) at raster column x, row y (row 0 north).
using PixelValue = std::function<double(int b, int x, int y)>;

// Writes a raster through GDAL; false when GDAL fails.
bool writeGdalRaster(const QString& path, const GdalRasterSpec& spec, const PixelValue& value);

// What GDAL reads from a raster file with any driver.
struct GdalRasterRead {
    bool opened = false;
    QString driver;
    int width = 0;
    int height = 0;
    std::optional<GeoTransform> geoTransform;
    QString projection;                          // WKT, empty when none
    std::optional<double> noData;                // of band 1
    std::vector<GDALDataType> types;             // per band
    std::vector<std::array<int, 2>> blockSizes;  // per band
    std::vector<std::vector<double>> values;     // per band, row by row from the north

    double at(int b, int x, int y) const { return values[b][std::size_t(y) * width + x]; }
};
GdalRasterRead readGdalRaster(const QString& path);
