// GeoImage: a raster image placed on the earth by the six numbers of a world
// file, with its size in pixels and the number of pixels neighbouring tiles
// share. Coordinates are in the world file's units (here longitude and
// latitude in degrees, x east, y north, so dy < 0 for a north-up image); the
// centre of pixel (c, r) is (ulx + c·dx, uly + r·dy). Images held in memory
// keep the southern edge in their first row.
#pragma once

#include <QDomElement>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

#include "geodesy/coordinates/geo_position.h"
#include "geometry/math/custom_flag.h"
#include "geometry/math/point3d.h"
#include "geometry/spline/spline.h"

class QDomDocument;
class QDomNode;
class Shape;

class GeoImage : public CustomFlag {
  public:
    bool valid = false;  // a world file was read and the pixel size is known
    // Edge subdivisions of the last regionOutline; not copied.
    int regionColumns = 0;
    int regionRows = 0;
    // Optional clip outline read from XML; copies share it.
    std::shared_ptr<const Spline> clip;
    QString name;       // base name of the image (up to its first dot)
    QString worldFile;  // path of the world file
    QString imageFile;  // path of the image file
    double ulx = 0.0;   // centre of the upper-left pixel
    double uly = 0.0;
    double dx = 0.0;  // pixel step along x (world-file line 1)
    double dy = 0.0;  // pixel step along y (world-file line 4)
    double rx = 0.0;  // rotation terms (lines 2 and 3): carried, never applied
    double ry = 0.0;
    int width = -1;  // size in pixels; −1 until known
    int height = -1;
    int overlap = 0;  // pixels shared by neighbouring tiles

    // Flags 0, not valid, no clip, empty texts, zero position and steps,
    // size −1, overlap 0, region counts 0.
    GeoImage() = default;
    // A default descriptor, then valid = readWorldFile(path).
    explicit GeoImage(const QString& path);
    // Copy every field except the region counts (a copy starts at 0, an
    // assigned descriptor keeps its own).
    GeoImage(const GeoImage& other);
    GeoImage& operator=(const GeoImage& other);

    // ---- world files ----

    // Reads the georeference of the image (or world file) at `path`: the first
    // file, by name, in its folder named <base>.??w (base up to the first dot;
    // names compared without regard to case). Without one, an ".img" path takes
    // the IMG raster's georeference, worldFile becoming <folder>/<base>.igw.
    // A world file without a positive size takes it from the image
    // (completeSizeFromImage, which rewrites the world file where it can). Then imageFile
    // is the first file named <name>.<Qt image format>, <name>.img or
    // <name>.rgb, kept when there is none. False when there is no world file,
    // it cannot be read, a pixel step is 0 or any of its six numbers is not
    // finite, no size is found, or the overlap is not a sound one
    // (hasSoundSize); valid tells the same.
    bool readWorldFile(const QString& path);
    // Writes the nine lines (six numbers in fixed notation with 32 decimals,
    // C locale, then width, height and overlap) to `path`, replacing the file
    // only once complete; worldFile becomes `path`. False on any write failure.
    bool writeWorldFile(const QString& path);
    // Takes width and height (overlap 1) from the image named after the world
    // file beside it: a Qt image format first, then ".rgb" (SGI header), then
    // ".img"; sets imageFile (emptied when a Qt or SGI image cannot be read)
    // and writes the world file back where it can (a failed write is not a
    // failure). False when no image gives a size.
    bool completeSizeFromImage();
    // The image with its southern row first, chosen by imageFile's suffix
    // (any case): "rgb" read as SGI at the file's own size (grey copied into
    // red, green and blue; alpha only from a fourth channel), "img" through the
    // IMG raster reader, anything else by Qt from its content, mirrored. Null
    // when nothing could be loaded.
    QImage loadImage() const;

    // ---- XML and KML ----

    // Appends a "BPW" element with "name", "filename", "Longitude",
    // "Latitude", "dx", "dy", "rx", "ry", "px", "py", "overlap" and "flags",
    // in this order, and the clip as a "Spline" child when it has knots.
    void writeXml(QDomDocument& document, QDomNode& parent) const;
    // Reads a "BPW" element: texts and numbers replace the fields (missing:
    // empty or 0), "flags" is ORed in, a "Spline" child becomes the clip.
    // valid and worldFile stay. False when the size read is not a sound one
    // (hasSoundSize): the caller leaves such an image out.
    bool readXml(const QDomNode& node);
    // A "GroundOverlay" element (not attached): "name", "drawOrder" 1000,
    // "Icon"/"href" naming a JPEG of the image (top row north) written into
    // `kmlFolder`, and the "LatLonBox" of the pixel edges with 12 decimals.
    // The JPEG is named after `name` reduced to a plain file name, made
    // unique against the hrefs already in `document` and never the source
    // image itself; the href is that file name (relative to the KML). A null
    // element when the image cannot be loaded or the JPEG cannot be written.
    QDomElement toKmlGroundOverlay(QDomDocument& document, const QString& kmlFolder) const;

    // True when width and height are at least 1 and the overlap lies in
    // [0, min(width, height)]; what the readers accept. An overlap equal to
    // the size is kept: an image's own size gives overlap 1, also to a
    // one-pixel image.
    bool hasSoundSize() const;

    // ---- geometry ----

    // The point of pixel (column, row) (fractions allowed) moved by half a
    // pixel per unit of cornerX and cornerY (−1, 0, 1: low edge, centre, high
    // edge); altitude 0, all three flags set.
    GeoPosition pixelToGeo(double column, double row, int cornerX, int cornerY) const;
    // The extent between the centres of the first and last of `columns` ×
    // `rows` pixels: ((columns − 1)·dx, (rows − 1)·dy), altitude 1, flags set.
    GeoPosition pixelSpan(int columns, int rows) const;
    // A closed spline named `name` through the four pixel-centre corners moved
    // inwards by insetX, insetY pixels: upper left, upper right, lower right,
    // lower left. Corner knots at z = 0 with the flag 0x4000.
    Spline outline(double insetX, double insetY) const;
    // outline with the inset (overlap − 1)/2: the area this tile alone covers
    // (neighbouring tiles' inner outlines meet exactly).
    Spline innerOutline() const;
    // outline with the inset −0.5: the pixel edges.
    Spline edgeOutline() const;
    // The pixel-centre border with each edge cut into `columns` or `rows`
    // pieces (at least 1; stored in the region counts), named name +
    // "_region", clockwise for a north-up image. An edge without extent gives
    // at most one knot.
    Spline regionOutline(int columns, int rows);
    // Whether the position lies in outline(insetX, insetY) as an axis box;
    // false when a coordinate is not a number.
    bool contains(const GeoPosition& position, double insetX, double insetY) const;
    // contains with the inset (overlap − 1)/2.
    bool containsInner(const GeoPosition& position) const;
    // Texture coordinates over the pixel edges: u 0 west to 1 east, v 0 south
    // to 1 north, third coordinate 0.5. Not finite for a descriptor without
    // extent.
    Point3d worldToUV(const GeoPosition& position) const;
    // The square tile (column, row) of `size` pixels whose neighbours share
    // `overlap` pixels: a copy moved to the tile's first pixel centre.
    GeoImage tile(int column, int row, int size, int overlap) const;
    // Blue lines through the first pixel centres of the tiles of `tileSize`
    // (this overlap): vertical lines first, then horizontal; only the four
    // border lines unless allLines. Empty for a tile size below 1.
    std::unique_ptr<Shape> tileGridShape(int tileSize, bool allLines) const;

  private:
    void copyFields(const GeoImage& other);
};
