// Writing and reading reference rasters through GDAL's C API, band planes
// top row first (band b, row r, column c at (b·height + r)·width + c).
#pragma once

#include <QString>
#include <array>
#include <vector>

// Creates the file with the named driver (one that can create), 8-bit bands.
bool writeGdalRaster(const char* driver, const QString& path, int width, int height, int bands,
                     const std::vector<unsigned char>& planes);
// Opens any raster GDAL reads and takes all its bands as 8-bit planes.
bool readGdalRaster(const QString& path, int& width, int& height, int& bands,
                    std::vector<unsigned char>& planes);
// The raster's affine georeference (x0, dx, rx, y0, ry, dy: pixel corners);
// false when the file has none.
bool readGdalGeoTransform(const QString& path, std::array<double, 6>& transform);
