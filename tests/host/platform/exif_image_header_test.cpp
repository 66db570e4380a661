/*
 * Checks how QExifImageHeader reads the EXIF position tags out of JPEG data and writes them back,
 * in files and in memory buffers. The JPEGs come from the fixture helpers: plainJpeg has no EXIF
 * block, and cameraJpeg adds a hand-built one. The first three tests load a header, change its
 * tags, save it into the same JPEG and read that back with a second header, so the checks see the
 * saved bytes and not the first header's memory. The last two cover refusals: a failed load leaves
 * no earlier tags behind, and a failed save leaves the device's bytes as they were.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "host/platform/exif_image_header.h"
#include "tests/host/platform/jpeg_fixture.h"

namespace {

using Tag = QExifImageHeader::GpsTag;
using Rationals = QVector<ExifRational>;

// Stands in the first directory, apart from the position tags, so its text in a saved file shows
// that saving kept an entry the header was not asked to change.
const quint16 kMake = 0x010f;

// A camera's block: a make in the first directory, a southern, western
// position, a zero denominator, and the altitude stored as SHORT, as some
// writers do.
QByteArray cameraJpeg() {
    // Tags 1 to 6 are latitude reference and value, longitude reference and value, altitude
    // reference and value. The latitude reads 33 degrees, 52 minutes, 3120/100 = 31.2 seconds; the
    // longitude has two pairs instead of three.
    return withApp1(
        plainJpeg(),
        exifPayload({asciiEntry(kMake, "KalderCam")},
                    {asciiEntry(1, "S"), rationalEntry(2, {{33, 1}, {52, 1}, {3120, 100}}),
                     asciiEntry(3, "W"), rationalEntry(4, {{70, 1}, {0, 0}}), byteEntry(5, 1),
                     shortEntry(6, 12)}));
}

// The buffer is gone when this returns, so later calls of value() and contains() work on what the
// header took during the load. A header that already holds tags may be passed in.
bool loadFrom(QExifImageHeader& header, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return header.loadFromJpeg(buffer);
}

// Saves into a copy of `bytes` held in a buffer; the copy is returned in `saved`.
bool saveInto(const QExifImageHeader& header, const QByteArray& bytes, QByteArray& saved) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadWrite);
    const bool ok = header.saveToJpeg(buffer);
    // Taken whether or not the save worked, so that tests of a refused save can compare the bytes
    // too.
    saved = buffer.data();
    return ok;
}

// A device that can only be read or written forwards, like a pipe.
class StreamDevice : public QBuffer {
  public:
    // QBuffer reports random access by itself. Only this answer differs, so a refused save is due
    // to it.
    bool isSequential() const override { return true; }
};

}  // namespace

TEST(ExifImageHeader, GpsTagsRoundTripThroughAJpegFileAndKeepTheImage) {
    const QString path = scratchPath("round_trip.jpg");
    ASSERT_TRUE(writeFile(path, plainJpeg()));
    QExifImageHeader header;
    {
        // The inner scope closes the file before it is opened again for writing.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(header.loadFromJpeg(file));
    }
    // A JPEG without an EXIF block still loads; a tag it lacks reads as an Invalid value.
    EXPECT_FALSE(header.contains(QExifImageHeader::GpsLatitude));
    EXPECT_EQ(header.value(QExifImageHeader::GpsLatitude).type(), ExifValue::Invalid);

    // 451234/10000 is 45.1234 minutes, so fractions are covered. Below, 4000000000 is above the
    // signed 32-bit maximum of 2147483647 and would come back changed if it passed through a
    // signed or narrower type.
    const Rationals latitude{{55, 1}, {451234, 10000}, {0, 1}};
    const Rationals longitude{{4000000000u, 1}, {7, 3}, {1, 0}};  // full 32 bits and a zero kept
    header.setValue(QExifImageHeader::GpsLatitudeRef, ExifValue(QByteArray("N")));
    header.setValue(QExifImageHeader::GpsLatitude, ExifValue(latitude));
    header.setValue(QExifImageHeader::GpsLongitudeRef, ExifValue(QByteArray("E")));
    header.setValue(QExifImageHeader::GpsLongitude, ExifValue(longitude));
    header.setValue(QExifImageHeader::GpsAltitudeRef, ExifValue(quint8(1)));
    header.setValue(QExifImageHeader::GpsAltitude, ExifValue(Rationals{{15050, 100}}));
    {
        // The file's destructor flushes and closes it; without the scope the second header could
        // read a file not yet fully written.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(header.saveToJpeg(file));
    }

    QExifImageHeader reread;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(reread.loadFromJpeg(file));
    EXPECT_EQ(reread.value(QExifImageHeader::GpsLatitudeRef).toAscii(), "N");
    EXPECT_EQ(reread.value(QExifImageHeader::GpsLatitude).toURationals(), latitude);
    EXPECT_EQ(reread.value(QExifImageHeader::GpsLongitudeRef).toAscii(), "E");
    EXPECT_EQ(reread.value(QExifImageHeader::GpsLongitude).toURationals(), longitude);
    EXPECT_EQ(reread.value(QExifImageHeader::GpsAltitudeRef).toByte(), 1);
    EXPECT_EQ(reread.value(QExifImageHeader::GpsAltitude).toURationals(),
              (Rationals{{15050, 100}}));

    // Decoding the file again shows that the new block did not damage the picture data around it.
    const QImage image(path);
    EXPECT_EQ(image.size(), QSize(16, 12));
}

TEST(ExifImageHeader, ReadsACameraBlockAndKeepsItsOtherTagsWhenSaving) {
    QExifImageHeader header;
    ASSERT_TRUE(loadFrom(header, cameraJpeg()));
    EXPECT_EQ(header.value(QExifImageHeader::GpsLatitudeRef).toAscii(), "S");
    EXPECT_EQ(header.value(QExifImageHeader::GpsLatitude).toURationals(),
              (Rationals{{33, 1}, {52, 1}, {3120, 100}}));
    // Two pairs were stored and two come back, with 0/0 unchanged: the list is not filled up to
    // three.
    EXPECT_EQ(header.value(QExifImageHeader::GpsLongitude).toURationals(),
              (Rationals{{70, 1}, {0, 0}}));
    EXPECT_EQ(header.value(QExifImageHeader::GpsAltitudeRef).type(), ExifValue::Byte);
    EXPECT_EQ(header.value(QExifImageHeader::GpsAltitudeRef).toByte(), 1);
    // A type the position is never stored with reads as no value, yet the tag is there.
    EXPECT_TRUE(header.contains(QExifImageHeader::GpsAltitude));
    EXPECT_EQ(header.value(QExifImageHeader::GpsAltitude).type(), ExifValue::Invalid);

    // The camera stored this tag as SHORT; the new value must replace the entry's type as well as
    // its bytes for the reread below to give rationals.
    header.setValue(QExifImageHeader::GpsAltitude, ExifValue(Rationals{{5, 1}}));
    header.setValue(QExifImageHeader::GpsLongitudeRef, ExifValue());  // an invalid value removes
    QByteArray saved;
    // The target is a new camera JPEG that still holds the longitude reference. Its absence after
    // the reread shows that the old block's position tags are not merged back in.
    ASSERT_TRUE(saveInto(header, cameraJpeg(), saved));
    EXPECT_TRUE(saved.contains("KalderCam"));

    QExifImageHeader reread;
    ASSERT_TRUE(loadFrom(reread, saved));
    EXPECT_EQ(reread.value(QExifImageHeader::GpsAltitude).toURationals(), (Rationals{{5, 1}}));
    EXPECT_FALSE(reread.contains(QExifImageHeader::GpsLongitudeRef));
    EXPECT_EQ(reread.value(QExifImageHeader::GpsLatitudeRef).toAscii(), "S");
}

TEST(ExifImageHeader, SavingAShorterBlockCutsTheFile) {
    const QString path = scratchPath("shrink.jpg");
    const QByteArray camera = cameraJpeg();
    ASSERT_TRUE(writeFile(path, camera));
    QExifImageHeader header;
    ASSERT_TRUE(loadFrom(header, camera));
    // These are the six position tags of the camera block, so the saved block is left with less to
    // store than the one it replaces.
    for (Tag tag : {QExifImageHeader::GpsLatitudeRef, QExifImageHeader::GpsLatitude,
                    QExifImageHeader::GpsLongitudeRef, QExifImageHeader::GpsLongitude,
                    QExifImageHeader::GpsAltitudeRef, QExifImageHeader::GpsAltitude}) {
        header.remove(tag);
        EXPECT_FALSE(header.contains(tag));
    }
    {
        // ReadWrite does not truncate on opening, so the shorter length has to come from
        // saveToJpeg itself.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(header.saveToJpeg(file));
    }
    const QByteArray saved = readFile(path);
    EXPECT_LT(saved.size(), camera.size());
    EXPECT_TRUE(saved.endsWith("\xff\xd9"));  // ends at the image's end marker, no stale tail
    EXPECT_TRUE(saved.contains("KalderCam"));
    QExifImageHeader reread;
    ASSERT_TRUE(loadFrom(reread, saved));
    EXPECT_FALSE(reread.contains(QExifImageHeader::GpsLatitude));
}

TEST(ExifImageHeader, LoadFailsOnAnythingButAReadableJpeg) {
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(4, 4, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    const QByteArray jpeg = plainJpeg();
    // The byte arrays with zero bytes need their explicit lengths, or they would end at the first
    // zero. In the last case the first directory's offset is 0xffff = 65535, while the TIFF block
    // is just 8 bytes long.
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("not an image at all")},
        {"png", png},
        {"truncated start marker", jpeg.left(1)},
        {"block that is no TIFF", withApp1(jpeg, QByteArray("Exif\0\0XXXX", 10))},
        {"directory beyond the block", withApp1(jpeg, QByteArray("Exif\0\0II*\0\xff\xff\0\0", 14))},
    };
    for (const Case& c : cases) {
        QExifImageHeader header;
        // Filled first, so that tags surviving the failed load below would be noticed.
        ASSERT_TRUE(loadFrom(header, cameraJpeg()));
        EXPECT_FALSE(loadFrom(header, c.bytes)) << c.what;
        EXPECT_FALSE(header.contains(QExifImageHeader::GpsLatitude)) << c.what;
    }
}

TEST(ExifImageHeader, SaveFailsWithoutTouchingTheDevice) {
    QExifImageHeader header;
    // The header has something to save, so the refusals below come from the device or its
    // contents.
    header.setValue(QExifImageHeader::GpsLatitude, ExifValue(Rationals{{1, 1}}));
    const QByteArray jpeg = plainJpeg();

    QByteArray saved;
    EXPECT_FALSE(saveInto(header, "not an image", saved));
    EXPECT_EQ(saved, "not an image");
    // A JPEG whose present EXIF block cannot be read is refused too, and that block is not
    // replaced.
    EXPECT_FALSE(saveInto(header, withApp1(jpeg, QByteArray("Exif\0\0XXXX", 10)), saved));
    EXPECT_EQ(saved, withApp1(jpeg, QByteArray("Exif\0\0XXXX", 10)));

    QBuffer readOnly;
    readOnly.setData(jpeg);
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(header.saveToJpeg(readOnly));
    EXPECT_EQ(readOnly.data(), jpeg);

    // Opened for reading and writing, unlike the buffer above, so being sequential is what makes
    // the save fail.
    StreamDevice stream;
    stream.setData(jpeg);
    stream.open(QIODevice::ReadWrite);
    EXPECT_FALSE(header.saveToJpeg(stream));
    EXPECT_EQ(stream.data(), jpeg);
}
