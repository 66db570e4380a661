// Writing SGI images: always the standard big-endian verbatim form, whatever
// byte order the pixels were read in, so every reader takes it the same way.
#include <QSaveFile>

#include "geodesy/rasters/sgi_image.h"
#include "geodesy/rasters/sgi_report.h"

namespace {

// Stores the low 16 bits, high byte first; higher bits of the value are dropped.
void putWord(unsigned char* at, uint32_t value) {
    at[0] = static_cast<unsigned char>(value >> 8);
    at[1] = static_cast<unsigned char>(value);
}

void putDoubleWord(unsigned char* at, uint32_t value) {
    putWord(at, value >> 16);
    putWord(at + 2, value & 0xFFFF);
}

}  // namespace

int sgiWrite(const QString& path, const SgiPixels& pixels) {
    const SgiHeader& h = pixels.header;
    const size_t rowBytes = h.xsize;
    // The copy loop below indexes the pixels by these sizes without further checks, so the byte
    // count must match exactly. The product is computed in size_t because rowBytes has that type.
    if (h.zsize < 1 || h.zsize > 4 || h.xsize < 1 || h.ysize < 1 ||
        pixels.bytes.size() != rowBytes * h.ysize * h.zsize) {
        reportSgiProblem("Bad SGI pixel record for %s\n", path);
        return -1;
    }
    // Data goes to a temporary file until commit(), so a return before that leaves an existing
    // file at the path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reportSgiProblem("Can't open file %s\n", path);
        return -1;
    }
    // The zero fill supplies every header byte that is not set below.
    QByteArray header(512, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(header.data());
    putWord(bytes, 474);
    bytes[2] = 0;  // verbatim
    bytes[3] = 1;  // one byte per channel value
    putWord(bytes + 4, h.dimension);
    putWord(bytes + 6, h.xsize);
    putWord(bytes + 8, h.ysize);
    putWord(bytes + 10, h.zsize);
    putDoubleWord(bytes + 12, 0);
    putDoubleWord(bytes + 16, 255);
    bool written = file.write(header) == header.size();

    QByteArray row(int(rowBytes), '\0');
    // The file holds all rows of channel 0, then all of channel 1 and so on, while the record
    // interleaves them. With xsize 2 and zsize 3, a row of channel 1 takes source bytes 1 and 4.
    for (int z = 0; written && z < h.zsize; ++z) {
        for (int y = 0; written && y < h.ysize; ++y) {
            const unsigned char* source = pixels.bytes.data() + size_t(y) * rowBytes * h.zsize;
            for (size_t x = 0; x < rowBytes; ++x) {
                row[int(x)] = char(source[x * h.zsize + size_t(z)]);
            }
            written = file.write(row) == row.size();
        }
    }
    if (!written || !file.commit()) {
        reportSgiProblem("Can't write file %s\n", path);
        return -1;
    }
    return 0;
}
