// The block layout of a GDAL raster band and block reads as 8-bit values,
// shared by the code that reads rasters block by block.
#pragma once

#include <gdal.h>

#include <cstddef>
#include <cstdint>

struct BandLayout {
    GDALDataType dataType = GDT_Unknown;
    int blockWidth = 0;
    int blockHeight = 0;
    int blocksPerRow = 0;
    int blocksPerColumn = 0;
    int bandWidth = 0;
    int bandHeight = 0;

    // Bytes of one block of 8-bit values; 0 for a band without blocks.
    std::size_t blockBytes() const;
    // The layout read in windows of the block size cut to the band along
    // each axis, so that a read buffer never exceeds the band's own pixels
    // whatever block size the file claims. Whole blocks (GDALWriteBlock)
    // need the layout itself.
    BandLayout cutToBand() const;
    // Blocks of at least one pixel and at most 2^24 pixels: every block GDAL
    // reads is allocated whole, and the format's writers use blocks of 64 to
    // 2048 pixels a side.
    bool hasSoundBlocks() const;
    // Same data type, block size and block counts: blocks of the two bands
    // cover the same pixels and convert alike.
    bool matches(const BandLayout& other) const;
};

// Registers GDAL's drivers the first time it is called.
void registerRasterDrivers();

// The band's data type and blocks (a remainder counts as one more block).
BandLayout bandLayout(GDALRasterBandH band);

// Reads the part of block (k, j) inside the band into `block` (rows of
// blockWidth bytes), converting the band's values to 8 bits; bytes beyond the
// band's edge are left alone. False when GDAL cannot read it.
bool readBlockAsBytes(GDALRasterBandH band, const BandLayout& layout, int k, int j,
                      std::uint8_t* block);
