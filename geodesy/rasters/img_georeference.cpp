// Georeferenced images read IMG rasters through ImgRaster. Only the
// raster's own map information counts here: its ".igw" world file is the
// caller's to find, and reading it from here would come back to the raster.
#include "geodesy/rasters/img_georeference.h"

#include "geodesy/rasters/geo_image.h"
#include "geodesy/rasters/img_raster.h"

bool readImgGeoreference(const QString& path, GeoImage& georeference) {
    const ImgRaster raster(path);
    if (!raster.isOpen())
        return false;
    georeference = raster.mapGeoreference();
    return true;
}

QImage readImgImage(const QString& path) {
    return ImgRaster(path).readImage({2, 1, 0, 3});
}
