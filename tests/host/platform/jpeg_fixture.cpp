/*
 * Builds JPEG test data in memory and moves bytes to and from files. The entry makers turn values
 * into little-endian TiffEntry records, exifPayload lays them out as directories behind a TIFF
 * header, and withApp1 inserts the result into a JPEG. The offsets are worked out from the
 * directory sizes before anything is written, so directorySize and writeDirectory must agree byte
 * for byte. Both directories share one data area, which follows them.
 */
#include "tests/host/platform/jpeg_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>

#include "tests/scratch_dir.h"

namespace {

// The values are the type codes TIFF stores in a directory entry, so they go into the bytes
// unchanged.
enum TiffType : quint16 { Byte = 1, Ascii = 2, Short = 3, Long = 4, Rational = 5 };

// Low byte first, to match the II byte order mark that exifPayload writes.
void put16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void put32(QByteArray& out, quint32 v) {
    put16(out, quint16(v & 0xffff));
    put16(out, quint16(v >> 16));
}

// A 2-byte count, 12 bytes per entry and a 4-byte link to the next directory: 2 entries take 30
// bytes, 6 take 78.
qint64 directorySize(int entries) {
    return 2 + 12 * entries + 4;
}

// Writes one directory at `out`'s end; values longer than four bytes go to
// `data`, which will follow at `dataOffset` of the TIFF block.
void writeDirectory(QByteArray& out, QVector<TiffEntry> entries, QByteArray& data,
                    quint32 dataOffset) {
    // TIFF wants entries in ascending tag order; callers may give them in another.
    std::sort(entries.begin(), entries.end(),
              [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; });
    put16(out, quint16(entries.size()));
    for (const TiffEntry& e : entries) {
        put16(out, e.tag);
        put16(out, e.type);
        put32(out, e.count);
        // Short values stand in the entry itself, padded to four bytes: S with its ending zero is
        // followed by two more zeros.
        if (e.value.size() <= 4) {
            out.append(e.value);
            out.append(QByteArray(4 - e.value.size(), '\0'));
        } else {
            // The offset is taken before the value is appended, so it points at the value's first
            // byte.
            put32(out, dataOffset + quint32(data.size()));
            data.append(e.value);
            // Keeps the next value at an even offset. This works because dataOffset is even: the
            // header is 8 bytes and directorySize gives even numbers.
            if (data.size() % 2) {
                data.append('\0');
            }
        }
    }
    // A zero link says that no further directory follows.
    put32(out, 0);
}

}  // namespace

TiffEntry asciiEntry(quint16 tag, const QByteArray& text) {
    // The count includes the ending zero, so S gives a count of 2.
    QByteArray value = text;
    value.append('\0');
    return {tag, Ascii, quint32(value.size()), value};
}

TiffEntry byteEntry(quint16 tag, quint8 value) {
    return {tag, Byte, 1, QByteArray(1, char(value))};
}

TiffEntry shortEntry(quint16 tag, quint16 value) {
    QByteArray bytes;
    put16(bytes, value);
    return {tag, Short, 1, bytes};
}

TiffEntry rationalEntry(quint16 tag, const QVector<std::pair<quint32, quint32>>& rationals) {
    QByteArray bytes;
    for (const auto& [numerator, denominator] : rationals) {
        put32(bytes, numerator);
        put32(bytes, denominator);
    }
    return {tag, Rational, quint32(rationals.size()), bytes};
}

QByteArray plainJpeg() {
    QImage image(16, 12, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The largest products are 15 * 16 = 240 and 11 * 20 = 220, so the channels stay
            // within 255.
            image.setPixel(x, y, qRgb(x * 16, y * 20, 128));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

QByteArray exifPayload(QVector<TiffEntry> image, QVector<TiffEntry> gps) {
    const quint16 gpsPointerTag = 0x8825;
    if (!gps.isEmpty()) {
        // Added before the sizes are worked out because it takes up an entry itself; its four zero
        // bytes are replaced once gpsOffset is known.
        image.append({gpsPointerTag, Long, 1, QByteArray(4, '\0')});
    }
    // The first directory follows the 8-byte TIFF header. With 2 image entries, pointer included,
    // and 6 GPS entries, gpsOffset is 8 + 30 = 38 and dataOffset 38 + 78 = 116.
    const quint32 imageOffset = 8;
    const quint32 gpsOffset = imageOffset + quint32(directorySize(image.size()));
    const quint32 dataOffset = gpsOffset + (gps.isEmpty() ? 0 : quint32(directorySize(gps.size())));
    for (TiffEntry& e : image) {
        if (e.tag == gpsPointerTag) {
            e.value.clear();
            put32(e.value, gpsOffset);
        }
    }
    QByteArray tiff("II*\0", 4);
    put32(tiff, imageOffset);
    QByteArray data;
    writeDirectory(tiff, image, data, dataOffset);
    if (!gps.isEmpty()) {
        writeDirectory(tiff, gps, data, dataOffset);
    }
    return QByteArray("Exif\0\0", 6) + tiff + data;
}

QByteArray withApp1(const QByteArray& jpeg, const QByteArray& payload) {
    QByteArray segment("\xff\xe1", 2);
    // The length counts its own two bytes but not the marker, and is big-endian, unlike the TIFF
    // data. A 10-byte payload gives 12, stored as 00 0c. The field has 16 bits, so a payload must
    // not exceed 65533 bytes.
    const int length = payload.size() + 2;
    segment.append(char(length >> 8));
    segment.append(char(length & 0xff));
    segment.append(payload);
    QByteArray out = jpeg;
    // Index 2 is just behind the two bytes of the start marker.
    out.insert(2, segment);
    return out;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QString scratchPath(const QString& name) {
    QDir dir(QString::fromUtf8(kalderTestScratch));
    dir.mkpath(QStringLiteral("."));
    const QString path = dir.filePath(name);
    // Drops what an earlier run may have left under this name.
    QFile::remove(path);
    return path;
}
