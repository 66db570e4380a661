// A build without an IMG raster reader: no file opens as an IMG raster.
#include "geodesy/img_georeference.h"

#include <QImage>

bool readImgGeoreference(const QString&, GeoImage&) {
    return false;
}

QImage readImgImage(const QString&) {
    return QImage();
}
