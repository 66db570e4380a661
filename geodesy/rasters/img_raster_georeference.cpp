// The georeference of an IMG raster as a GeoImage, both ways.
#include <gdal.h>
#include <ogr_srs_api.h>

#include <QDir>

#include "geodesy/rasters/geo_image.h"
#include "geodesy/rasters/img_raster.h"

GeoImage ImgRaster::georeference() const {
    // baseName() stops at the first dot, so "a.b.img" looks for "a.igw" beside the raster.
    const QString worldFile =
        m_fileInfo.dir().filePath(m_fileInfo.baseName() + QLatin1String(".igw"));
    // An empty path would turn the name into a bare ".igw" in the current directory, which has
    // nothing to do with this raster, so it goes straight to the map values.
    if (!m_fileInfo.filePath().isEmpty() && QFileInfo(worldFile).isFile())
        return GeoImage(QFileInfo(worldFile).absoluteFilePath());
    return mapGeoreference();
}

GeoImage ImgRaster::mapGeoreference() const {
    GeoImage g;
    const GeoPosition corner = upperLeft();
    g.ulx = corner.longitude;
    g.uly = corner.latitude;
    g.dx = pixelWidth();
    g.dy = pixelHeight();
    g.rx = 0;
    g.ry = 0;
    g.width = width();
    g.height = height();
    g.overlap = 1;
    g.imageFile = m_fileInfo.absoluteFilePath();
    g.valid = true;
    return g;
}

Spline ImgRaster::innerOutline() const {
    return georeference().innerOutline();
}

Spline ImgRaster::edgeOutline() const {
    return georeference().edgeOutline();
}

bool ImgRaster::setGeoreference(const GeoImage& g) {
    // The transform carries no size, so a georeference made for other pixel dimensions is refused
    // before anything is written.
    if (!m_dataset || !m_writable || g.width != width() || g.height != height())
        return false;
    // GDAL's transform starts at the upper-left pixel's outer corner.
    double transform[6] = {g.ulx - g.dx / 2, g.dx, 0.0, g.uly - g.dy / 2, 0.0, g.dy};
    // With ulx 10 and dx 0.5 the transform starts at 9.75. The projection goes first, and the
    // transform is not attempted if it fails.
    return GDALSetProjection(m_dataset, SRS_WKT_WGS84_LAT_LONG) == CE_None &&
           GDALSetGeoTransform(m_dataset, transform) == CE_None;
}
