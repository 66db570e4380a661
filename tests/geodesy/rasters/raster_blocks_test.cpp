/*
 * Checks the copying of one byte per pixel between a 32-bit QImage and small blocks, and the test
 * that keeps a channel map inside the pixel. extractBlock and placeBlock take the byte, then the
 * block's column and row. Block rows count from the north, the reverse of image rows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geodesy/rasters/raster_blocks.h"

namespace {

// A 5 x 3 image whose byte c of pixel (x, y) is 100 * c + 10 * y + x.
QImage numberedImage() {
    // Byte 3 wraps, so 300 at (0, 0) is stored as 44; byte 2 reaches at most 200 + 20 + 4 = 224.
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            for (int c = 0; c < 4; ++c)
                image.scanLine(y)[x * 4 + c] = uchar(100 * c + 10 * y + x);
    return image;
}

}  // namespace

TEST(RasterBlocks, ExtractFlipsRowsAndLeavesTheEdgeOfPartialBlocks) {
    const QImage image = numberedImage();
    // Block (1, 0) of 4 x 2: raster columns 4..7 (only 4 inside), raster rows
    // 0..1, which are image rows 2 and 1.
    std::vector<std::uint8_t> block(8, 7);
    extractBlock(image, 2, 1, 0, block.data(), 4, 2);
    // Pixel (4, 2) gives 200 + 20 + 4 = 224 and (4, 1) gives 214; the 7s stand for columns 5 to 7,
    // outside the image.
    const std::vector<std::uint8_t> expected{224, 7, 7, 7, 214, 7, 7, 7};
    EXPECT_EQ(block, expected);

    // Block (0, 1): raster row 2 only, which is image row 0.
    std::vector<std::uint8_t> lastRow(8, 7);
    extractBlock(image, 0, 0, 1, lastRow.data(), 4, 2);
    const std::vector<std::uint8_t> expectedLast{0, 1, 2, 3, 7, 7, 7, 7};
    EXPECT_EQ(lastRow, expectedLast);
}

TEST(RasterBlocks, PlaceIsTheInverseOfExtractAndTouchesOneByte) {
    const QImage source = numberedImage();
    QImage target(source.size(), QImage::Format_RGB32);
    // Byte 1 of the source runs from 100 to 124, so neither this 255 nor the blocks' initial 0 can
    // pass for a copied value.
    target.fill(0xFFFFFFFFu);
    const int bw = 2, bh = 2;
    for (int j = 0; j < 2; ++j) {
        for (int k = 0; k < 3; ++k) {
            std::vector<std::uint8_t> block(bw * bh, 0);
            extractBlock(source, 1, k, j, block.data(), bw, bh);
            placeBlock(target, 1, k, j, block.data(), bw, bh);
        }
    }
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            EXPECT_EQ(target.scanLine(y)[x * 4 + 1], source.scanLine(y)[x * 4 + 1]);
            EXPECT_EQ(target.scanLine(y)[x * 4 + 0], 255);
            EXPECT_EQ(target.scanLine(y)[x * 4 + 2], 255);
        }
    }
}

TEST(RasterBlocks, BlocksOutsideTheImageCopyNothing) {
    QImage image = numberedImage();
    const QImage before = image;
    std::vector<std::uint8_t> block(16, 9);
    // Block column 3 starts at pixel column 12 of 5, and block row 5 below at raster row 20 of 3.
    placeBlock(image, 0, 3, 0, block.data(), 4, 4);
    extractBlock(image, 0, 0, 5, block.data(), 4, 4);
    EXPECT_EQ(image, before);
    EXPECT_EQ(block, std::vector<std::uint8_t>(16, 9));
}

TEST(RasterBlocks, ChannelMapsMustStayInsideThePixel) {
    const struct {
        ChannelMap map;
        bool inside;
    } cases[] = {
        {{2, 1, 0, 3}, true},   {{-1, -1, -1, -1}, true}, {{0, -5, 3, -1}, true},
        {{4, 1, 0, -1}, false}, {{0, 1, 2, 300}, false},
    };
    // A negative entry counts as unmapped, -5 as well as -1; 4 is the first value refused.
    for (const auto& c : cases)
        EXPECT_EQ(channelMapInPixel(c.map), c.inside) << c.map[0] << c.map[3];
}
