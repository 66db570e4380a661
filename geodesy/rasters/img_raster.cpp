/*
 * Reads and writes IMG rasters through GDAL's C interface, holding one dataset at a time. Both
 * open and create close the previous dataset first, and the size and map queries ask the current
 * one, answering zero when there is none. Pixels travel in blocks: create cuts them out of a
 * QImage with extractBlock, and readImage puts them back with placeBlock. A created raster is
 * finished by close, which also tells whether the final write went through.
 */
#include "geodesy/rasters/img_raster.h"

#include <cpl_error.h>
#include <gdal.h>

#include <QFile>
#include <algorithm>
#include <vector>

#include "geodesy/rasters/geo_image.h"
#include "geodesy/rasters/img_raster_bands.h"

namespace {

// A geotransform maps (column, row) of a pixel corner to map coordinates:
// x = t[0] + column * t[1] + row * t[2], y = t[3] + column * t[4] + row * t[5].
struct GeoTransform {
    // GDAL fills in these same identity values when a dataset has no transform, so only present
    // tells whether the numbers mean anything.
    double t[6] = {0, 1, 0, 0, 0, 1};
    bool present = false;
};

GeoTransform geoTransformOf(GDALDatasetH dataset) {
    GeoTransform result;
    if (dataset)
        result.present = GDALGetGeoTransform(dataset, result.t) == CE_None;
    return result;
}

}  // namespace

ImgRaster::ImgRaster(const QString& path) {
    open(path);
}

ImgRaster::~ImgRaster() {
    close();
}

bool ImgRaster::open(const QString& path) {
    close();
    m_fileInfo = QFileInfo(path);
    // Only an existing plain file: GDAL would otherwise give paths such as
    // "/vsicurl/..." a meaning of their own.
    if (!m_fileInfo.isFile())
        return false;
    registerRasterDrivers();
    // GDAL expects the driver list to end with a null pointer.
    const char* const onlyImg[] = {"HFA", nullptr};
    m_dataset = GDALOpenEx(QFile::encodeName(path).constData(), GDAL_OF_RASTER | GDAL_OF_READONLY,
                           onlyImg, nullptr, nullptr);
    // GDAL reads whole blocks of the size the file claims: a claim of
    // billions of pixels would have it allocate them on the first read.
    for (int b = 1; m_dataset && b <= bandCount(); ++b) {
        // One unsuitable band refuses the whole raster. Blocks of 4096 x 4096, exactly 2^24
        // pixels, still pass.
        if (!bandLayout(GDALGetRasterBand(m_dataset, b)).hasSoundBlocks()) {
            close();
            return false;
        }
    }
    return m_dataset != nullptr;
}

bool ImgRaster::create(const QString& path, const QImage& image, const ChannelMap& byteOfBand,
                       const GeoImage* georeference) {
    close();
    m_fileInfo = QFileInfo(path);
    const bool pixelsOf32Bits =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    // Negative entries make no band, so later ones move up: {2, -1, 0} becomes {2, 0}, with band 1
    // taking byte 2 and band 2 taking byte 0.
    std::vector<int> bandBytes;
    for (int entry : byteOfBand)
        if (entry >= 0)
            bandBytes.push_back(entry);
    if (image.isNull() || !pixelsOf32Bits || bandBytes.empty() || !channelMapInPixel(byteOfBand))
        return false;
    // This is checked before GDALCreate, which would replace a file already at the path.
    if (georeference &&
        (georeference->width != image.width() || georeference->height != image.height()))
        return false;

    registerRasterDrivers();
    GDALDriverH driver = GDALGetDriverByName("HFA");
    if (!driver)
        return false;
    m_dataset = GDALCreate(driver, QFile::encodeName(path).constData(), image.width(),
                           image.height(), int(bandBytes.size()), GDT_Byte, nullptr);
    if (!m_dataset)
        return false;
    m_writable = true;

    for (int b = 0; b < int(bandBytes.size()); ++b) {
        GDALRasterBandH band = GDALGetRasterBand(m_dataset, b + 1);
        const BandLayout layout = bandLayout(band);
        std::vector<std::uint8_t> block(layout.blockBytes());
        // A layout without blocks gives an empty buffer and counts as a failed write.
        bool written = !block.empty();
        for (int j = 0; written && j < layout.blocksPerColumn; ++j) {
            for (int k = 0; written && k < layout.blocksPerRow; ++k) {
                // The buffer is reused, so bytes that extractBlock leaves alone go out as 0 and
                // not as the previous block's pixels. With a 100-pixel-wide image and 64-pixel
                // blocks, the second block reaches 28 columns past the edge.
                std::fill(block.begin(), block.end(), 0);
                extractBlock(image, bandBytes[b], k, j, block.data(), layout.blockWidth,
                             layout.blockHeight);
                written = GDALWriteBlock(band, k, j, block.data()) == CE_None;
            }
        }
        if (!written)
            return discardCreated(path);
    }
    if (georeference && !setGeoreference(*georeference))
        return discardCreated(path);
    return true;
}

bool ImgRaster::discardCreated(const QString& path) {
    // Closing has to come first, since GDALClose may still write to the file.
    close();
    QFile::remove(path);
    return false;
}

bool ImgRaster::close() {
    if (!m_dataset)
        return true;
    // GDAL reports a failed final write only through its error state.
    CPLErrorReset();
    GDALClose(m_dataset);
    m_dataset = nullptr;
    const bool wasWritable = m_writable;
    m_writable = false;
    // A raster opened read-only counts as closed well whatever GDAL reports. For a created one,
    // warnings pass and failures do not.
    return !wasWritable || CPLGetLastErrorType() < CE_Failure;
}

int ImgRaster::width() const {
    return m_dataset ? GDALGetRasterXSize(m_dataset) : 0;
}

int ImgRaster::height() const {
    return m_dataset ? GDALGetRasterYSize(m_dataset) : 0;
}

int ImgRaster::bandCount() const {
    return m_dataset ? GDALGetRasterCount(m_dataset) : 0;
}

bool ImgRaster::hasMapInformation() const {
    return geoTransformOf(m_dataset).present;
}

double ImgRaster::pixelWidth() const {
    const GeoTransform g = geoTransformOf(m_dataset);
    return g.present ? g.t[1] : 0.0;
}

double ImgRaster::pixelHeight() const {
    const GeoTransform g = geoTransformOf(m_dataset);
    return g.present ? g.t[5] : 0.0;
}

GeoPosition ImgRaster::upperLeft() const {
    const GeoTransform g = geoTransformOf(m_dataset);
    if (!g.present)
        return GeoPosition();
    // The transform gives the pixel's outer corner, and half a step leads to its centre: t[0] = 10
    // with t[1] = 0.5 gives longitude 10.25, and t[3] = 50 with t[5] = -0.5 gives latitude 49.75.
    return GeoPosition(g.t[0] + g.t[1] / 2, g.t[3] + g.t[5] / 2, 0.0);
}

QImage ImgRaster::readImage(const ChannelMap& byteOfBand) const {
    if (!m_dataset || !channelMapInPixel(byteOfBand))
        return QImage();
    QImage image(width(), height(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(0xFFFFFFFFu);
    // The smaller count keeps both the band number and the index into byteOfBand in range.
    const int bands = std::min(bandCount(), int(byteOfBand.size()));
    for (int b = 0; b < bands; ++b) {
        if (byteOfBand[b] < 0)
            continue;
        GDALRasterBandH band = GDALGetRasterBand(m_dataset, b + 1);
        // Cutting is possible because readBlockAsBytes reads windows, not the file's own blocks. A
        // 100 x 100 band claiming 4096 x 4096 blocks then needs one buffer of 10,000 bytes.
        const BandLayout layout = bandLayout(band).cutToBand();
        if (layout.blockBytes() == 0)
            continue;
        std::vector<std::uint8_t> block(layout.blockBytes(), 0);
        for (int j = 0; j < layout.blocksPerColumn; ++j)
            for (int k = 0; k < layout.blocksPerRow; ++k)
                if (readBlockAsBytes(band, layout, k, j, block.data()))
                    placeBlock(image, byteOfBand[b], k, j, block.data(), layout.blockWidth,
                               layout.blockHeight);
    }
    return image;
}
