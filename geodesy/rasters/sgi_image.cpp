// Reading SGI images. Every size taken from the header is checked against the
// file's real size before anything is allocated, and every run is checked
// against both the compressed row and the decoded row before it is copied.
#include "geodesy/rasters/sgi_image.h"

#include <QFile>
#include <algorithm>
#include <new>

#include "geodesy/rasters/sgi_report.h"

namespace {

constexpr int64_t kHeaderBytes = 512;

uint16_t readWord(const unsigned char* bytes, bool bigEndian) {
    return bigEndian ? uint16_t(bytes[0] << 8 | bytes[1]) : uint16_t(bytes[1] << 8 | bytes[0]);
}

uint32_t readDoubleWord(const unsigned char* bytes, bool bigEndian) {
    return bigEndian ? uint32_t(readWord(bytes, true)) << 16 | readWord(bytes + 2, true)
                     : uint32_t(readWord(bytes + 2, false)) << 16 | readWord(bytes, false);
}

// Reads exactly `count` bytes at `offset`; false for anything short.
bool readAt(SgiImage& image, int64_t offset, unsigned char* destination, size_t count) {
    if (offset < 0 || offset + int64_t(count) > image.fileSize) {
        return false;
    }
    return fseeko(image.file.get(), off_t(offset), SEEK_SET) == 0 &&
           std::fread(destination, 1, count, image.file.get()) == count;
}

bool readTable(SgiImage& image, int64_t offset, bool bigEndian, std::vector<uint32_t>& table) {
    std::vector<unsigned char> raw(table.size() * 4);
    if (!readAt(image, offset, raw.data(), raw.size())) {
        return false;
    }
    for (size_t i = 0; i < table.size(); ++i) {
        table[i] = readDoubleWord(raw.data() + 4 * i, bigEndian);
    }
    return true;
}

// Decodes the compressed row into the bytes whose position lies in
// [x0, x0 + count), stopping once that span is complete. False when a run
// needs bytes the row does not hold, would decode beyond xsize, or the row
// ends (zero count or no more bytes) before the span is complete.
bool decodeRuns(const std::vector<unsigned char>& source, int xsize, int x0, int count,
                unsigned char* destination) {
    const int end = x0 + count;
    size_t in = 0;
    int position = 0;
    while (position < end && in < source.size()) {
        const unsigned char control = source[in++];
        const int run = control & 0x7F;
        if (run == 0 || position + run > xsize) {
            break;
        }
        const bool literal = (control & 0x80) != 0;
        if (in + (literal ? size_t(run) : 1) > source.size()) {
            return false;
        }
        for (int i = 0; i < run; ++i, ++position) {
            const unsigned char value = literal ? source[in + size_t(i)] : source[in];
            if (position >= x0 && position < end) {
                destination[position - x0] = value;
            }
        }
        in += literal ? size_t(run) : 1;
    }
    return position >= end;
}

// Bytes x0 .. x0 + count − 1 of row y of channel z; the span lies inside the image.
bool readRowSpan(SgiImage& image, unsigned char* destination, int y, int z, int x0, int count) {
    const SgiHeader& h = image.header;
    const int64_t row = int64_t(y) + int64_t(z) * h.ysize;
    bool done;
    if (!h.isRunLengthEncoded()) {
        done = readAt(image, kHeaderBytes + row * h.xsize + x0, destination, size_t(count));
    } else {
        // A run takes at most twice the bytes it gives (a literal run of one
        // takes two), so no row decodes from more than 2·xsize stored bytes:
        // a longer stored length (a row table may point every row at one
        // huge run) is read only that far.
        std::vector<unsigned char>& compressed = image.compressedRow;
        compressed.resize(std::min<size_t>(image.rowLengths[size_t(row)], 2 * size_t(h.xsize)));
        done = readAt(image, image.rowOffsets[size_t(row)], compressed.data(), compressed.size()) &&
               decodeRuns(compressed, h.xsize, x0, count, destination);
    }
    if (!done) {
        reportSgiProblem("Damaged SGI image: %s\n", image.path);
    }
    return done;
}

bool inImage(const SgiHeader& h, int y, int z) {
    return y >= 0 && y < h.ysize && z >= 0 && z < h.zsize;
}

// Appends the zsize channel values of pixels 0 .. count − 1 of the channel rows.
unsigned char* interleave(const SgiImage& image, int count, unsigned char* out) {
    const int channels = image.header.zsize;
    for (int x = 0; x < count; ++x) {
        for (int z = 0; z < channels; ++z) {
            *out++ = image.channelRows[size_t(z)][size_t(x)];
        }
    }
    return out;
}

// The header and tables of an open file; false with a message on any fault.
bool readHeader(SgiImage& image) {
    unsigned char bytes[12];
    if (!readAt(image, 0, bytes, sizeof bytes)) {
        reportSgiProblem("Damaged SGI image: %s\n", image.path);
        return false;
    }
    // The magic tells the byte order; the storage and bytes-per-value fields
    // are single bytes, whatever order the words are in.
    bool bigEndian = readWord(bytes, true) == 474;
    if (!bigEndian && readWord(bytes, false) != 474) {
        reportSgiProblem("Not an SGI image: %s\n", image.path);
        return false;
    }
    SgiHeader& h = image.header;
    h.magic = 474;
    h.type = uint16_t(bytes[2] << 8 | bytes[3]);
    h.dimension = readWord(bytes + 4, bigEndian);
    h.xsize = readWord(bytes + 6, bigEndian);
    h.ysize = readWord(bytes + 8, bigEndian);
    h.zsize = readWord(bytes + 10, bigEndian);
    if (bytes[2] > 1 || bytes[3] != 1 || h.zsize < 1 || h.zsize > 4 || h.xsize < 1 || h.ysize < 1) {
        reportSgiProblem("Unsupported SGI image: %s\n", image.path);
        return false;
    }
    const int64_t rows = int64_t(h.ysize) * h.zsize;
    if (!h.isRunLengthEncoded()) {
        if (kHeaderBytes + rows * h.xsize > image.fileSize) {
            reportSgiProblem("Damaged SGI image: %s\n", image.path);
            return false;
        }
    } else {
        if (kHeaderBytes + 8 * rows > image.fileSize) {
            reportSgiProblem("Damaged SGI image: %s\n", image.path);
            return false;
        }
        image.rowOffsets.resize(size_t(rows));
        image.rowLengths.resize(size_t(rows));
        bool tablesFit = readTable(image, kHeaderBytes, bigEndian, image.rowOffsets) &&
                         readTable(image, kHeaderBytes + 4 * rows, bigEndian, image.rowLengths);
        for (size_t i = 0; tablesFit && i < image.rowOffsets.size(); ++i) {
            tablesFit = int64_t(image.rowOffsets[i]) + image.rowLengths[i] <= image.fileSize;
        }
        if (!tablesFit) {
            reportSgiProblem("Damaged SGI image: %s\n", image.path);
            return false;
        }
    }
    image.channelRows.assign(h.zsize, std::vector<unsigned char>(h.xsize));
    return true;
}

}  // namespace

std::unique_ptr<SgiImage> sgiOpen(const QString& path) {
    try {
        auto image = std::make_unique<SgiImage>();
        image->path = path;
        const QByteArray name = QFile::encodeName(path);
        image->file.reset(std::fopen(name.constData(), "rb"));
        if (!image->file) {
            std::perror(name.constData());
            return nullptr;
        }
        if (fseeko(image->file.get(), 0, SEEK_END) != 0 ||
            (image->fileSize = ftello(image->file.get())) < 0) {
            std::perror(name.constData());
            return nullptr;
        }
        return readHeader(*image) ? std::move(image) : nullptr;
    } catch (const std::bad_alloc&) {
        std::fputs("Out of memory!\n", stderr);
        return nullptr;
    }
}

void sgiClose(std::unique_ptr<SgiImage>& image) {
    image.reset();
}

bool sgiReadRow(SgiImage& image, std::vector<unsigned char>& row, int y, int z) {
    if (!inImage(image.header, y, z)) {
        return false;
    }
    row.resize(image.header.xsize);
    return readRowSpan(image, row.data(), y, z, 0, image.header.xsize);
}

bool sgiReadRowPart(SgiImage& image, std::vector<unsigned char>& part, int y, int z, int x0,
                    int count) {
    if (!inImage(image.header, y, z) || x0 < 0 || count < 0 || x0 > image.header.xsize - count) {
        return false;
    }
    part.resize(size_t(count));
    return count == 0 || readRowSpan(image, part.data(), y, z, x0, count);
}

bool sgiReadInterleaved(SgiImage& image, std::vector<unsigned char>& out) {
    const SgiHeader& h = image.header;
    try {
        out.resize(size_t(h.xsize) * h.ysize * h.zsize);
    } catch (const std::bad_alloc&) {
        std::fputs("Out of memory!\n", stderr);
        return false;
    }
    unsigned char* next = out.data();
    for (int y = 0; y < h.ysize; ++y) {
        for (int z = 0; z < h.zsize; ++z) {
            if (!readRowSpan(image, image.channelRows[size_t(z)].data(), y, z, 0, h.xsize)) {
                return false;
            }
        }
        next = interleave(image, h.xsize, next);
    }
    return true;
}

std::unique_ptr<SgiPixels> sgiReadImage(const QString& path) {
    std::unique_ptr<SgiImage> image = sgiOpen(path);
    if (!image) {
        return nullptr;
    }
    auto pixels = std::make_unique<SgiPixels>();
    pixels->header = image->header;
    return sgiReadInterleaved(*image, pixels->bytes) ? std::move(pixels) : nullptr;
}

std::unique_ptr<SgiPixels> sgiReadSubImage(SgiImage& image, int x0, int y0, int width, int height) {
    const SgiHeader& h = image.header;
    if (width < 1 || height < 1 || x0 < 0 || y0 < 0 || x0 > h.xsize - width ||
        y0 > h.ysize - height) {
        return nullptr;
    }
    auto pixels = std::make_unique<SgiPixels>();
    pixels->header = h;
    pixels->header.xsize = uint16_t(width);
    pixels->header.ysize = uint16_t(height);
    try {
        pixels->bytes.resize(size_t(width) * size_t(height) * h.zsize);
    } catch (const std::bad_alloc&) {
        std::fputs("Out of memory!\n", stderr);
        return nullptr;
    }
    unsigned char* next = pixels->bytes.data();
    for (int y = y0; y < y0 + height; ++y) {
        for (int z = 0; z < h.zsize; ++z) {
            if (!readRowSpan(image, image.channelRows[size_t(z)].data(), y, z, x0, width)) {
                return nullptr;
            }
        }
        next = interleave(image, width, next);
    }
    return pixels;
}
