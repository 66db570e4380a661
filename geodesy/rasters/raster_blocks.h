// Copies between one byte channel of a 32-bit image and the blocks of a
// raster band. Raster row 0 is the northern row, while the images exchanged
// with rasters hold the southern row first: raster row R is image row
// (image height - 1 - R).
#pragma once

#include <QImage>
#include <array>
#include <cstdint>

// Ties raster bands to the byte channels of a 32-bit image pixel (byte 0 blue,
// 1 green, 2 red, 3 alpha in memory order). A negative entry ties nothing. Each
// operation says whether an entry is indexed by band or by byte.
using ChannelMap = std::array<int, 4>;

// True when every entry is negative or names a pixel byte (0 to 3).
bool channelMapInPixel(const ChannelMap& map);

// Fills the block (k, j) of `blockWidth` x `blockHeight` bytes, row by row,
// from byte `channel` of the image's pixels; block bytes outside the image
// (partial edge blocks) are left as they are. The image must hold 32-bit
// pixels and `channel` be 0 to 3.
void extractBlock(const QImage& image, int channel, int k, int j, std::uint8_t* block,
                  int blockWidth, int blockHeight);

// The inverse of extractBlock: byte `channel` of every image pixel that block
// (k, j) covers takes its block byte; the image's other bytes stay.
void placeBlock(QImage& image, int channel, int k, int j, const std::uint8_t* block, int blockWidth,
                int blockHeight);
