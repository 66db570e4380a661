/*
 * Checks how a position is stored in and read from the EXIF block of a JPEG. Each test builds
 * photographs from a plain JPEG plus hand-made GPS entries, puts them in scratch files and calls
 * readExifGps or writeExifGps on the path. Successful writes must leave other tags and the picture
 * intact, and failed writes must leave every byte as it was. A failed read may still have stored
 * the coordinates it got through before the fault.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <cmath>

#include "geodesy/coordinates/geo_position.h"
#include "tests/host/platform/jpeg_fixture.h"

namespace {

// This is 0.0001 minute expressed in degrees, about 1.7e-6. Using the full step as tolerance
// admits truncation as well as rounding.
const double kMinuteStep = 1.0 / 600000;  // minutes are stored with four decimals
const quint16 kMake = 0x010f;

// EXPECT is used because a fatal ASSERT cannot appear in a function that returns a value; the
// caller gets the path even if the write failed.
QString jpegFile(const QString& name, const QByteArray& bytes) {
    const QString path = scratchPath(name);
    EXPECT_TRUE(writeFile(path, bytes));
    return path;
}

// The camera name goes in beside the GPS entries so that a test can tell whether rewriting them
// damages other tags.
QByteArray withGps(const QVector<TiffEntry>& gps) {
    return withApp1(plainJpeg(), exifPayload({asciiEntry(kMake, "KalderCam")}, gps));
}

}  // namespace

TEST(GeoPositionExif, PositionsRoundTripThroughAPhotograph) {
    const struct {
        double lon, lat, alt;
    } cases[] = {
        {37.6173, 55.7558, 150.37},
        {-70.65, -33.45, -12.5},  // west, south, below sea level
        {179.99999, 0.0, 0.0},    // minutes at their last stored decimal
        {-0.25, 89.5, 8848.86},
    };
    const QString path = jpegFile("round_trip.jpg", withGps({}));
    for (const auto& c : cases) {
        // The same file each time: every write must replace the previous
        // references, or a northern position would keep an old "S".
        ASSERT_TRUE(GeoPosition(c.lon, c.lat, c.alt).writeExifGps(path)) << c.lon;
        GeoPosition read;
        ASSERT_TRUE(read.readExifGps(path)) << c.lon;
        EXPECT_NEAR(read.longitude, c.lon, kMinuteStep) << c.lon;
        EXPECT_NEAR(read.latitude, c.lat, kMinuteStep) << c.lon;
        // Altitudes are kept in hundredths, hence the coarser tolerance.
        EXPECT_NEAR(read.altitude, c.alt, 0.01) << c.lon;
        EXPECT_FALSE(read.valid);  // reading leaves the flags alone
    }
    EXPECT_TRUE(readFile(path).contains("KalderCam"));  // the camera's tags stay
    // Decoding the picture again shows that the rewritten block did not break the structure of the
    // JPEG.
    EXPECT_FALSE(QImage(path).isNull());
}

TEST(GeoPositionExif, ReadsWhatCamerasAndEarlierVersionsStored) {
    // Entries 2 and 4 hold latitude and longitude as rationals, 1 and 3 their references, 6 the
    // altitude and 5 its sign. In the second row the altitude is 150/1 + 37/100 = 150.37, and
    // without references the values count as positive. In the third, 5575/100 degrees plus 30
    // minutes gives 56.25, so degrees may carry a fraction and the seconds may be absent.
    const struct {
        const char* what;
        QVector<TiffEntry> gps;
        double lon, lat, alt;
    } cases[] = {
        {"camera: D/1 M/1 S/100, south and west, below sea level",
         {asciiEntry(1, "S"), rationalEntry(2, {{33, 1}, {52, 1}, {3120, 100}}), asciiEntry(3, "W"),
          rationalEntry(4, {{70, 1}, {39, 1}, {1800, 100}}), byteEntry(5, 1),
          rationalEntry(6, {{1250, 100}})},
         -(70 + 39 / 60.0 + 18 / 3600.0),
         -(33 + 52 / 60.0 + 31.2 / 3600.0),
         -12.5},
        {"earlier version: decimal minutes, zero seconds, no references, metres and hundredths",
         {rationalEntry(2, {{55, 1}, {453348, 10000}, {0, 1}}),
          rationalEntry(4, {{37, 1}, {370038, 10000}, {0, 1}}),
          rationalEntry(6, {{150, 1}, {37, 100}})},
         37 + 37.0038 / 60,
         55 + 45.3348 / 60,
         150.37},
        {"degrees and minutes only, a northern reference",
         {asciiEntry(1, "N"), rationalEntry(2, {{55, 1}, {4530, 100}}), asciiEntry(3, "E"),
          rationalEntry(4, {{5575, 100}, {30, 1}}), byteEntry(5, 0), rationalEntry(6, {{7, 2}})},
         55.75 + 0.5,
         55.755,
         3.5},
    };
    for (const auto& c : cases) {
        GeoPosition read;
        ASSERT_TRUE(read.readExifGps(jpegFile("camera.jpg", withGps(c.gps)))) << c.what;
        // Nothing was rounded to four decimals on the way in, so the tolerance can be far tighter
        // than kMinuteStep.
        EXPECT_NEAR(read.longitude, c.lon, 1e-12) << c.what;
        EXPECT_NEAR(read.latitude, c.lat, 1e-12) << c.what;
        EXPECT_NEAR(read.altitude, c.alt, 1e-12) << c.what;
    }
}

TEST(GeoPositionExif, ReadingFailsOnMissingOrBrokenTags) {
    const TiffEntry lat = rationalEntry(2, {{55, 1}, {45, 1}, {0, 1}});
    const TiffEntry lon = rationalEntry(4, {{37, 1}, {30, 1}, {0, 1}});
    const TiffEntry alt = rationalEntry(6, {{150, 1}});
    // The flags record how far a read gets: longitude is stored first, then latitude, then
    // altitude. A missing latitude entry still stops it before the longitude is stored, whereas a
    // zero denominator in the latitude leaves the new longitude behind.
    const struct {
        const char* what;
        QByteArray bytes;
        bool longitudeWritten, latitudeWritten;
    } cases[] = {
        {"not a photograph", QByteArray("plain text"), false, false},
        {"no EXIF block", plainJpeg(), false, false},
        {"no latitude", withGps({lon, alt}), false, false},
        {"zero denominator in the longitude",
         withGps({lat, rationalEntry(4, {{37, 1}, {30, 0}, {0, 1}}), alt}), false, false},
        {"longitude of one entry", withGps({lat, rationalEntry(4, {{37, 1}}), alt}), false, false},
        {"zero denominator in the latitude",
         withGps({rationalEntry(2, {{55, 1}, {45, 1}, {1, 0}}), lon, alt}), true, false},
        {"no altitude", withGps({lat, lon}), true, true},
        {"zero denominator in the altitude", withGps({lat, lon, rationalEntry(6, {{150, 0}})}),
         true, true},
    };
    for (const auto& c : cases) {
        // The values 1, 2 and 3 differ from everything in the files, so an untouched member can be
        // recognised.
        GeoPosition read(1, 2, 3);
        EXPECT_FALSE(read.readExifGps(jpegFile("broken.jpg", c.bytes))) << c.what;
        EXPECT_EQ(read.longitude, c.longitudeWritten ? 37.5 : 1) << c.what;
        EXPECT_EQ(read.latitude, c.latitudeWritten ? 55.75 : 2) << c.what;
        EXPECT_EQ(read.altitude, 3) << c.what;
    }
    GeoPosition read;
    EXPECT_FALSE(read.readExifGps(scratchPath("missing.jpg")));
}

TEST(GeoPositionExif, WritingFailsWithoutTouchingTheFile) {
    const GeoPosition moscow(37.6173, 55.7558, 150);
    // The explicit length of 10 is needed because the text contains zero bytes, which would
    // otherwise end it after "Exif".
    const QByteArray brokenBlock = withApp1(plainJpeg(), QByteArray("Exif\0\0XXXX", 10));
    // An altitude of 5e7 metres is 5e9 hundredths, more than the 4294967295 an unsigned 32-bit
    // numerator can hold.
    const struct {
        const char* what;
        QByteArray bytes;
        GeoPosition position;
    } cases[] = {
        {"not a photograph", QByteArray("plain text"), moscow},
        {"unreadable EXIF block", brokenBlock, moscow},
        {"altitude beyond 32-bit hundredths", plainJpeg(), GeoPosition(37, 55, 5e7)},
        {"longitude not a number", plainJpeg(), GeoPosition(std::nan(""), 55, 0)},
    };
    for (const auto& c : cases) {
        const QString path = jpegFile("unwritable.jpg", c.bytes);
        EXPECT_FALSE(c.position.writeExifGps(path)) << c.what;
        EXPECT_EQ(readFile(path), c.bytes) << c.what;
    }

    const QString readOnly = jpegFile("read_only.jpg", plainJpeg());
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    // Opening the file first shows whether the permission really binds this user; if it does not,
    // the check would fail for no good reason.
    if (!QFile(readOnly).open(QIODevice::ReadWrite)) {  // root may write anyway
        EXPECT_FALSE(moscow.writeExifGps(readOnly));
    }
    // Write permission is given back so that the file can be written again under the same name.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner);

    const QString missing = scratchPath("missing.jpg");
    EXPECT_FALSE(moscow.writeExifGps(missing));
    // A failed write must not leave a new, empty file behind.
    EXPECT_FALSE(QFile::exists(missing));
}
