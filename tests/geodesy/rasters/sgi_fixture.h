// Hand-built SGI files: a 512-byte header in either byte order, then verbatim
// channel rows or run-length tables with the compressed rows after them.
#pragma once

#include <QByteArray>
#include <vector>

struct SgiFixture {
    bool bigEndian = true;
    int xsize = 0;
    int ysize = 0;
    int zsize = 0;
    unsigned char storage = 0;  // 0 verbatim, 1 run-length encoded
    unsigned char bytesPerValue = 1;
    int magic = 474;

    QByteArray header() const {
        QByteArray bytes(512, '\0');
        putWord(bytes, 0, magic);
        bytes[2] = char(storage);
        bytes[3] = char(bytesPerValue);
        putWord(bytes, 4, zsize == 1 ? 2 : 3);
        putWord(bytes, 6, xsize);
        putWord(bytes, 8, ysize);
        putWord(bytes, 10, zsize);
        putWord(bytes, 18, 255);  // low word of the maximum in big-endian files
        return bytes;
    }

    // rows[y + z·ysize] holds xsize bytes.
    QByteArray verbatim(const std::vector<QByteArray>& rows) const {
        QByteArray bytes = header();
        for (const QByteArray& row : rows) {
            bytes += row;
        }
        return bytes;
    }

    // compressed[y + z·ysize] holds the runs of that row; each row is stored once,
    // in order, after the tables.
    QByteArray runLength(const std::vector<QByteArray>& compressed) const {
        QByteArray bytes = header();
        QByteArray offsets;
        QByteArray lengths;
        int next = 512 + 8 * int(compressed.size());
        for (const QByteArray& row : compressed) {
            offsets += doubleWord(next);
            lengths += doubleWord(row.size());
            next += row.size();
        }
        bytes += offsets + lengths;
        for (const QByteArray& row : compressed) {
            bytes += row;
        }
        return bytes;
    }

    // Every one of the ysize·zsize rows points at the same stored `row`.
    QByteArray sharedRow(const QByteArray& row) const {
        const int rows = ysize * zsize;
        QByteArray bytes = header();
        const QByteArray offset = doubleWord(512 + 8 * rows);
        const QByteArray length = doubleWord(row.size());
        for (int i = 0; i < rows; ++i) {
            bytes += offset;
        }
        for (int i = 0; i < rows; ++i) {
            bytes += length;
        }
        return bytes + row;
    }

    void putWord(QByteArray& bytes, int at, int value) const {
        bytes[at + (bigEndian ? 0 : 1)] = char((value >> 8) & 0xFF);
        bytes[at + (bigEndian ? 1 : 0)] = char(value & 0xFF);
    }

    QByteArray doubleWord(int value) const {
        QByteArray bytes(4, '\0');
        putWord(bytes, bigEndian ? 0 : 2, (value >> 16) & 0xFFFF);
        putWord(bytes, bigEndian ? 2 : 0, value & 0xFFFF);
        return bytes;
    }
};

// One literal run of the given bytes (at most 127).
inline QByteArray literalRun(const QByteArray& values) {
    return char(0x80 | values.size()) + values;
}
// One run repeating `value` `count` times (at most 127).
inline QByteArray repeatRun(int count, char value) {
    return QByteArray(1, char(count)) + value;
}
