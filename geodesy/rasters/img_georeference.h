// What georeferenced images need of the IMG raster reader, by path: a
// raster's georeference and its pixels. The IMG raster code implements these
// two functions (img_georeference.cpp); nothing else of it is used here.
#pragma once

class GeoImage;
class QImage;
class QString;

// The raster's georeference as the raster code gives it (imageFile its
// absolute path, valid true, size and overlap set). False, `georeference`
// unchanged, when the file cannot be opened as an IMG raster.
bool readImgGeoreference(const QString& path, GeoImage& georeference);
// The raster with band 1 in the red, 2 in the green, 3 in the blue and 4 in
// the alpha byte of a 32-bit image, southern row first; null when it cannot
// be read.
QImage readImgImage(const QString& path);
