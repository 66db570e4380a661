/*
 * Works out how a GDAL band is divided into blocks and reads those blocks as 8-bit values.
 * bandLayout takes the sizes from GDAL, and BandLayout derives from them what callers need to size
 * a buffer, refuse a file or compare bands. readBlockAsBytes counts k and j in the layout it is
 * handed, so loop bounds, buffer and reads must share one layout.
 */
#include "geodesy/rasters/img_raster_bands.h"

#include <algorithm>
#include <cstdint>

namespace {

// Rounds up: 100 pixels in blocks of 64 give 2 blocks. The sum is taken in 64 bits because it can
// exceed an int.
int blocksAlong(int size, int blockSize) {
    return blockSize > 0 ? int((std::int64_t(size) + blockSize - 1) / blockSize) : 0;
}

}  // namespace

void registerRasterDrivers() {
    // Drivers are registered on first use rather than at load time, so that
    // loading the library never starts GDAL.
    static const bool registered = [] {
        GDALAllRegister();
        return true;
    }();
    (void)registered;
}

std::size_t BandLayout::blockBytes() const {
    if (blockWidth <= 0 || blockHeight <= 0)
        return 0;
    // Each side is widened before multiplying, so the product is not computed as an int.
    return std::size_t(blockWidth) * std::size_t(blockHeight);
}

BandLayout BandLayout::cutToBand() const {
    // The block size is the file's claim: a block reaching beyond the band
    // holds nothing there, and a claim of billions of pixels must not size
    // the buffers.
    BandLayout cut = *this;
    cut.blockWidth = std::min(blockWidth, bandWidth);
    cut.blockHeight = std::min(blockHeight, bandHeight);
    // The counts follow the cut size: a band 100 wide with a claimed width of 4096 becomes one
    // block of 100.
    cut.blocksPerRow = blocksAlong(bandWidth, cut.blockWidth);
    cut.blocksPerColumn = blocksAlong(bandHeight, cut.blockHeight);
    return cut;
}

bool BandLayout::hasSoundBlocks() const {
    constexpr std::int64_t kMaxBlockPixels = std::int64_t(1) << 24;
    return blockWidth >= 1 && blockHeight >= 1 &&
           std::int64_t(blockWidth) * blockHeight <= kMaxBlockPixels;
}

bool BandLayout::matches(const BandLayout& other) const {
    return dataType == other.dataType && blockWidth == other.blockWidth &&
           blockHeight == other.blockHeight && blocksPerRow == other.blocksPerRow &&
           blocksPerColumn == other.blocksPerColumn;
}

BandLayout bandLayout(GDALRasterBandH band) {
    BandLayout layout;
    if (!band)
        return layout;
    layout.dataType = GDALGetRasterDataType(band);
    GDALGetBlockSize(band, &layout.blockWidth, &layout.blockHeight);
    layout.bandWidth = GDALGetRasterBandXSize(band);
    layout.bandHeight = GDALGetRasterBandYSize(band);
    layout.blocksPerRow = blocksAlong(layout.bandWidth, layout.blockWidth);
    layout.blocksPerColumn = blocksAlong(layout.bandHeight, layout.blockHeight);
    return layout;
}

bool readBlockAsBytes(GDALRasterBandH band, const BandLayout& layout, int k, int j,
                      std::uint8_t* block) {
    const std::int64_t left = std::int64_t(k) * layout.blockWidth;
    const std::int64_t top = std::int64_t(j) * layout.blockHeight;
    // The last block may be narrower: with 100 columns and blocks of 64, block 1 starts at 64 and
    // has 36.
    const int columns = int(std::min<std::int64_t>(layout.blockWidth, layout.bandWidth - left));
    const int rows = int(std::min<std::int64_t>(layout.blockHeight, layout.bandHeight - top));
    if (columns <= 0 || rows <= 0)
        return false;
    // Window and buffer have the same size, so nothing is resampled. The line spacing stays
    // blockWidth, so rows of a narrower block still start a full block width apart.
    return GDALRasterIO(band, GF_Read, int(left), int(top), columns, rows, block, columns, rows,
                        GDT_Byte, 1, layout.blockWidth) == CE_None;
}
