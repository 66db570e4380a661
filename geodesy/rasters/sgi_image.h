// SGI image files (".rgb") with one byte per channel value: a reader of
// verbatim and run-length encoded files in either byte order, and a writer of
// standard big-endian verbatim files. Row 0 is the bottom row of the picture.
// Problems are printed on the standard error stream; results say whether a
// call worked, and nothing is ever read or written outside a buffer.
#pragma once

#include <QString>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

// The six leading header words, decoded from the file's byte order.
struct SgiHeader {
    uint16_t magic = 474;
    // Storage in the high byte (0 verbatim, 1 run-length encoded), bytes per
    // channel value in the low byte.
    uint16_t type = 0x0001;
    uint16_t dimension = 3;
    uint16_t xsize = 0;  // columns
    uint16_t ysize = 0;  // rows
    uint16_t zsize = 0;  // channels, 1 to 4

    bool isRunLengthEncoded() const { return (type >> 8) == 1; }
};

struct SgiFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// An open SGI file: its header, the file and, for run-length encoded files,
// the row tables (entry y + z·ysize for row y of channel z). Closes the file
// when destroyed.
struct SgiImage {
    SgiHeader header;
    QString path;
    std::unique_ptr<std::FILE, SgiFileCloser> file;
    int64_t fileSize = 0;
    std::vector<uint32_t> rowOffsets;
    std::vector<uint32_t> rowLengths;
    // Scratch: one compressed row, then one decoded row per channel.
    std::vector<unsigned char> compressedRow;
    std::vector<std::vector<unsigned char>> channelRows;
};

// A whole or partial image read into memory: ysize rows of xsize·zsize bytes
// stored back to back, row 0 the bottom row, the channel values of a pixel
// adjacent (pixel x of row y starts at byte (y·xsize + x)·zsize).
struct SgiPixels {
    SgiHeader header;
    std::vector<unsigned char> bytes;
};

// Opens the file and reads its header and row tables. Either byte order is
// accepted (the magic 474 tells which); storage and bytes per value are the
// header's third and fourth byte. Null, with a message, when the file cannot be
// opened, the magic is not 474, a value takes more than one byte, zsize is not
// 1 to 4, a size is 0, or the file is too short for its pixels or tables.
std::unique_ptr<SgiImage> sgiOpen(const QString& path);
// Closes the file and releases the image (null afterwards).
void sgiClose(std::unique_ptr<SgiImage>& image);

// Row y of channel z, xsize bytes, into `row` (resized). False, with a message
// for a damaged file, when y or z is outside the image, the file is short or
// the row's runs do not decode to exactly xsize bytes.
bool sgiReadRow(SgiImage& image, std::vector<unsigned char>& row, int y, int z);
// Bytes x0 .. x0 + count − 1 of row y of channel z into `part` (resized to
// count). Run-length decoding stops once the part is complete. False when the
// span is not inside the row, or as sgiReadRow.
bool sgiReadRowPart(SgiImage& image, std::vector<unsigned char>& part, int y, int z, int x0,
                    int count);
// The whole image with its channels interleaved into `out` (resized to
// xsize·ysize·zsize bytes, layout as in SgiPixels). False on any read failure,
// or with "Out of memory!" when the block cannot be allocated.
bool sgiReadInterleaved(SgiImage& image, std::vector<unsigned char>& out);

// Opens, reads interleaved and closes; null on any failure.
std::unique_ptr<SgiPixels> sgiReadImage(const QString& path);
// The width × height rectangle with its lower-left pixel at (x0, y0), its rows
// back to back; the header is the image's with the new xsize and ysize. Null
// (without a message) when the rectangle is empty or not inside the image, or
// on a read failure.
std::unique_ptr<SgiPixels> sgiReadSubImage(SgiImage& image, int x0, int y0, int width, int height);

// Writes a standard big-endian verbatim file (minimum 0, maximum 255, the
// record's dimension and sizes) that replaces `path` only once complete.
// 0 on success; −1, with a message, when the record's sizes do not match its
// bytes (zsize 1 to 4, sizes at least 1) or the file cannot be written.
int sgiWrite(const QString& path, const SgiPixels& pixels);
