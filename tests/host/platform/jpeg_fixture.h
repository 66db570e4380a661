// Small JPEG photographs made by the tests: a plain image from QImage, and the
// same image with an EXIF block built by hand byte by byte, so that the values
// a camera would store can be given exactly (types, references, odd denominators).
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <utility>

// One directory entry of the EXIF block: tag, TIFF type code, count and the
// value bytes (little-endian).
struct TiffEntry {
    quint16 tag;
    quint16 type;
    quint32 count;
    QByteArray value;
};

TiffEntry asciiEntry(quint16 tag, const QByteArray& text);
TiffEntry byteEntry(quint16 tag, quint8 value);
TiffEntry shortEntry(quint16 tag, quint16 value);
TiffEntry rationalEntry(quint16 tag, const QVector<std::pair<quint32, quint32>>& rationals);

// A 16 x 12 colour gradient as a JPEG without an EXIF block.
QByteArray plainJpeg();
// The payload of an APP1 EXIF segment with the given first-directory entries
// and, when `gps` is not empty, a GPS directory holding those entries.
QByteArray exifPayload(QVector<TiffEntry> image, QVector<TiffEntry> gps);
// `jpeg` with an APP1 segment of `payload` right after its start marker.
QByteArray withApp1(const QByteArray& jpeg, const QByteArray& payload);

QByteArray readFile(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);
// A fresh path in the test's scratch folder.
QString scratchPath(const QString& name);
