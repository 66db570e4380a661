#include "geodesy/rasters/geo_image.h"

#include <algorithm>

GeoImage::GeoImage(const QString& path) {
    valid = readWorldFile(path);
}

GeoImage::GeoImage(const GeoImage& other) : CustomFlag(other) {
    copyFields(other);
}

GeoImage& GeoImage::operator=(const GeoImage& other) {
    if (this != &other) {
        CustomFlag::operator=(other);
        copyFields(other);
    }
    return *this;
}

// The region counts belong to the outline last made from this object, so
// they are not copied.
void GeoImage::copyFields(const GeoImage& other) {
    valid = other.valid;
    clip = other.clip;
    name = other.name;
    worldFile = other.worldFile;
    imageFile = other.imageFile;
    ulx = other.ulx;
    uly = other.uly;
    dx = other.dx;
    dy = other.dy;
    rx = other.rx;
    ry = other.ry;
    width = other.width;
    height = other.height;
    overlap = other.overlap;
}

GeoPosition GeoImage::pixelToGeo(double column, double row, int cornerX, int cornerY) const {
    return GeoPosition(dx * column + ulx + dx * cornerX / 2, dy * row + uly + dy * cornerY / 2,
                       0.0);
}

bool GeoImage::hasSoundSize() const {
    return width >= 1 && height >= 1 && overlap >= 0 && overlap <= std::min(width, height);
}

// Sizes and overlaps count in doubles below: any int, even one a reader
// refused, then gives a finite answer instead of overflowing.
GeoPosition GeoImage::pixelSpan(int columns, int rows) const {
    return GeoPosition((double(columns) - 1) * dx, (double(rows) - 1) * dy, 1.0);
}

bool GeoImage::contains(const GeoPosition& p, double insetX, double insetY) const {
    // Written so that a not-a-number coordinate fails every comparison.
    return ulx + insetX * dx <= p.longitude &&
           p.longitude <= ulx + (double(width) - 1 - insetX) * dx &&
           uly + insetY * dy >= p.latitude &&
           p.latitude >= uly + (double(height) - 1 - insetY) * dy;
}

bool GeoImage::containsInner(const GeoPosition& position) const {
    const double inset = (double(overlap) - 1) / 2.0;
    return contains(position, inset, inset);
}

Point3d GeoImage::worldToUV(const GeoPosition& p) const {
    const GeoPosition northWest = pixelToGeo(0, 0, -1, -1);
    const GeoPosition southEast = pixelToGeo(double(width) - 1, double(height) - 1, 1, 1);
    return Point3d(
        (p.longitude - northWest.longitude) / (southEast.longitude - northWest.longitude),
        1 - (p.latitude - northWest.latitude) / (southEast.latitude - northWest.latitude), 0.5);
}

GeoImage GeoImage::tile(int column, int row, int size, int tileOverlap) const {
    GeoImage result(*this);
    result.width = result.height = size;
    result.overlap = tileOverlap;
    // A real half: with an even overlap the tiles' inner areas then meet
    // exactly instead of sharing a pixel.
    const double half = (1 - double(tileOverlap)) / 2.0;
    const double stride = double(size) - tileOverlap;
    result.ulx = ulx + dx * half + stride * dx * column;
    result.uly = uly + dy * half + stride * dy * row;
    return result;
}
