// ImgRaster: one raster file in the IMG (".img") format, opened read-only
// or created here, read and written block by block through GDAL. Map
// coordinates of georeferenced rasters are geographic: longitude and latitude
// in degrees, x east and y north.
#pragma once

#include <QFileInfo>
#include <QImage>
#include <QString>
#include <functional>

#include "geodesy/coordinates/geo_position.h"
#include "geodesy/rasters/raster_blocks.h"

class GeoImage;
class QPainter;
class Spline;

class ImgRaster {
  public:
    // Closed.
    ImgRaster() = default;
    // Closed, then open(path).
    explicit ImgRaster(const QString& path);
    // Closes the raster (a created one is then written).
    ~ImgRaster();
    ImgRaster(const ImgRaster&) = delete;
    ImgRaster& operator=(const ImgRaster&) = delete;

    // Opens an existing IMG file read-only (no other format is tried),
    // closing the raster open before. False, and closed, when the path names
    // no file or the file is no readable IMG raster (also one claiming
    // blocks of more than 2^24 pixels, BandLayout::hasSoundBlocks). The file information
    // names the path either way.
    bool open(const QString& path);
    // Writes `image` (32-bit RGB or ARGB) as a new IMG raster of 8-bit
    // bands in 64 x 64 blocks, replacing the file, and keeps it open for
    // writing. `byteOfBand` is read in order: its k-th non-negative entry is
    // the pixel byte (0 to 3) that band k takes. False, with nothing kept,
    // when the image is null or of another format, no entry maps a band, an
    // entry lies beyond the pixel's 4 bytes, or GDAL cannot create the file
    // or write a block. The file is complete on disk only after close().
    // With `georeference`, it is written as by setGeoreference; its size must
    // be the image's.
    bool create(const QString& path, const QImage& image, const ChannelMap& byteOfBand,
                const GeoImage* georeference = nullptr);
    // Closes the raster; true when nothing was open or GDAL reported no error
    // while closing (for a created raster: it reached the disk).
    bool close();
    bool isOpen() const { return m_dataset != nullptr; }
    // The path last given to open or create.
    const QFileInfo& fileInfo() const { return m_fileInfo; }

    // Size in pixels and number of bands; 0 when closed.
    int width() const;
    int height() const;
    int bandCount() const;
    // True when the raster is open and has map information (a geotransform).
    bool hasMapInformation() const;
    // Step per column in degrees; 0 without map information.
    double pixelWidth() const;
    // Step per row in degrees, negative for the usual north-up raster; 0
    // without map information.
    double pixelHeight() const;
    // Longitude and latitude of the upper-left pixel's centre, altitude 0,
    // valid, with altitude and locked; without map information a position
    // that is not valid, at (0, 0, 0).
    GeoPosition upperLeft() const;

    // The raster as a 32-bit RGB image whose first row is the raster's last
    // (southern) row. `byteOfBand` is indexed by band: entry b names the
    // pixel byte that band b + 1 fills; bands beyond the fourth are not read.
    // Every byte no band fills is 255, and so are those of blocks GDAL cannot
    // read. Bands of other data types are converted to 8 bits by GDAL
    // (values clamped to 0..255). A null image when closed, when an entry
    // lies beyond the pixel's 4 bytes, or when the image cannot be allocated.
    QImage readImage(const ChannelMap& byteOfBand) const;

    // The georeference: read from "<folder>/<base>.igw" when that file exists
    // (base: the file name up to its first dot), otherwise mapGeoreference().
    GeoImage georeference() const;
    // The georeference of the raster's map information: upper-left pixel
    // centre, steps (0 without map information), no rotation, the raster's
    // size, overlap 1, imageFile its absolute path, valid even without map
    // information.
    GeoImage mapGeoreference() const;
    // The inner and pixel-edge outlines of georeference(), in degrees.
    Spline innerOutline() const;
    Spline edgeOutline() const;
    // Writes `g` as the map information of a raster created here: WGS 84
    // geographic, upper-left pixel centre (ulx, uly), steps dx and dy (rotation
    // terms are not written). False, writing nothing, when the raster is
    // closed or read-only, or when g's size is not the raster's (a raster
    // keeps the size it was created with).
    bool setGeoreference(const GeoImage& g);

    // Draws the raster block by block: each block becomes an image (southern
    // row first) drawn into the axis box of its pixel-edge outline converted
    // by `geoToLocal` (which turns a spline of longitude/latitude knots into
    // the painter's coordinates, e.g. an airport's local metres). `bandOfByte`
    // is indexed by pixel byte: entry n names the band (from 0) that fills
    // byte n; other bytes are 255. The pen becomes blue. False, drawing
    // nothing, when closed, when no entry names an existing band, or when the
    // mapped bands differ in data type, block size or block counts.
    bool drawTiles(QPainter& painter, const ChannelMap& bandOfByte,
                   const std::function<void(Spline&)>& geoToLocal) const;

  private:
    // Closes and removes a raster whose creation failed; false.
    bool discardCreated(const QString& path);

    void* m_dataset = nullptr;  // GDALDatasetH, owned
    bool m_writable = false;    // created here, so closing writes it
    QFileInfo m_fileInfo;
};
