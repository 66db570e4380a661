/*
 * Moves single bytes between one channel of a 32-bit image and a band's block buffer. Both
 * directions clip the block with spanInside and then walk the same addresses, so whatever
 * extractBlock reads, placeBlock puts back in the same place. Each flips the rows, because block
 * rows run from the north and image rows from the south.
 */
#include "geodesy/rasters/raster_blocks.h"

#include <algorithm>

namespace {

// The part of block (k, j) that lies inside an image of the given size, as
// the number of block columns and rows to copy (0 when the block is outside).
struct BlockSpan {
    int columns;
    int rows;
};

BlockSpan spanInside(const QImage& image, int k, int j, int blockWidth, int blockHeight) {
    // Widened before multiplying, so a large block index cannot overflow int.
    const qint64 left = qint64(k) * blockWidth;
    const qint64 top = qint64(j) * blockHeight;
    // For an image 100 wide and blocks of 64, block 1 gets 36 columns; block 2 gives -28, which
    // becomes 0 below.
    const qint64 columns = std::min<qint64>(blockWidth, image.width() - left);
    const qint64 rows = std::min<qint64>(blockHeight, image.height() - top);
    return {int(std::max<qint64>(columns, 0)), int(std::max<qint64>(rows, 0))};
}

}  // namespace

bool channelMapInPixel(const ChannelMap& map) {
    return std::all_of(map.begin(), map.end(), [](int entry) { return entry < 4; });
}

void extractBlock(const QImage& image, int channel, int k, int j, std::uint8_t* block,
                  int blockWidth, int blockHeight) {
    const BlockSpan span = spanInside(image, k, j, blockWidth, blockHeight);
    for (int i = 0; i < span.rows; ++i) {
        // With height 100 and blockHeight 64, row 0 of block row 1 is image row 35.
        const uchar* line = image.constScanLine(image.height() - 1 - (j * blockHeight + i));
        const uchar* pixel = line + std::size_t(k) * blockWidth * 4 + channel;
        // Rows stay blockWidth apart even when fewer columns are copied.
        std::uint8_t* out = block + std::size_t(i) * blockWidth;
        for (int x = 0; x < span.columns; ++x)
            out[x] = pixel[std::size_t(x) * 4];
    }
}

void placeBlock(QImage& image, int channel, int k, int j, const std::uint8_t* block, int blockWidth,
                int blockHeight) {
    const BlockSpan span = spanInside(image, k, j, blockWidth, blockHeight);
    for (int i = 0; i < span.rows; ++i) {
        uchar* line = image.scanLine(image.height() - 1 - (j * blockHeight + i));
        uchar* pixel = line + std::size_t(k) * blockWidth * 4 + channel;
        const std::uint8_t* in = block + std::size_t(i) * blockWidth;
        for (int x = 0; x < span.columns; ++x)
            pixel[std::size_t(x) * 4] = in[x];
    }
}
