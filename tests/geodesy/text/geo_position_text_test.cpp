/*
 * Checks how GeoPosition, which holds longitude and latitude in degrees, is read from and written
 * to text. parse() searches loose text and sets the validity and altitude flags, while fromText()
 * takes one text for each axis and leaves the flags alone. The helpers parseDms(), formatDms() and
 * valueBeforeMark() are tested by themselves. The last test passes the output of CCoordinateFormat
 * to fromText(), so a change to the forms on either side shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geodesy/coordinates/geo_position.h"
#include "geodesy/text/coordinate_format.h"
#include "geodesy/text/dms_text.h"
#include "geometry/math/angles.h"

namespace {

const QString kDegreeSign = QStringLiteral("\u00b0");

// Gives degrees and takes no sign: a western value is written -dms(70, 39, 0), so that the minus
// covers the minutes too and gives -70.65.
double dms(double degrees, double minutes, double seconds) {
    return degrees + minutes / 60 + seconds / 3600;
}

}  // namespace

TEST(GeoPositionText, ParsesFreeText) {
    // In "5N 37 140" the letter claims 5 as the latitude, so the plain numbers fill longitude and
    // then altitude. "42" sets the longitude but stays invalid for want of a latitude. "37,5 55,75
    // 150" has no point, so its commas are decimal; in "37.5,55.25" the comma separates.
    const struct {
        QString text;
        bool valid, hasAltitude;
        double lon, lat, alt;  // fields not found keep 1, 2, 3
    } cases[] = {
        {"55°45'N 37°37'E", true, false, dms(37, 37, 0), 55.75, 3},
        {"55°45'N 37°37'E 150", true, true, dms(37, 37, 0), 55.75, 150},
        {"37°37'E 55°45'N 150.5", true, true, dms(37, 37, 0), 55.75, 150.5},
        // The letter of a number gives its sign; a later word cannot.
        {"55°45'N 37°37'E Wien", true, false, dms(37, 37, 0), 55.75, 3},
        {"33°27'S 70°39'W", true, false, -dms(70, 39, 0), -33.45, 3},
        {"12°30'15.5\"E 45°N", true, false, dms(12, 30, 15.5), 45, 3},
        {"37.5E 55.25N", true, false, 37.5, 55.25, 3},
        // One digit is a number too, and the latitude is never read out of the
        // longitude's digits, nor a plain number out of a lettered one.
        {"12W 5N", true, false, -12, 5, 3},
        {"5W 5N", true, false, -5, 5, 3},
        {"55N37E", true, false, 37, 55, 3},
        {"55.75N,37.61E", true, false, 37.61, 55.75, 3},
        {"12W 5", true, false, -12, 5, 3},
        {"5N 37 140", true, true, 37, 5, 140},
        // A decimal comma where the text has no point; with a point a comma
        // separates.
        {"55,75N 37,5E", true, false, 37.5, 55.75, 3},
        {"55°45'30,5\"N 37°37'E", true, false, dms(37, 37, 0), dms(55, 45, 30.5), 3},
        {"37,5 55,75 150", true, true, 37.5, 55.75, 150},
        {"37.5,55.25", true, false, 37.5, 55.25, 3},
        // Plain numbers: longitude, latitude, altitude; the longest number wins.
        {"55.75 37.61 150.5", true, true, 55.75, 37.61, 150.5},
        {"55° 37° 200m", true, true, 55, 37, 200},
        {"-70.65 -33.45 -12", true, true, -70.65, -33.45, -12},
        {"42", false, false, 42, 2, 3},
        {"no digits here", false, false, 1, 2, 3},
    };
    for (const auto& c : cases) {
        // The start values 1, 2 and 3 show which fields parse() left untouched.
        GeoPosition p(1, 2, 3);
        p.locked = false;
        // parse() returns the object itself, so a call can be chained.
        EXPECT_EQ(&p.parse(c.text), &p);
        EXPECT_EQ(p.valid, c.valid) << qPrintable(c.text);
        EXPECT_EQ(p.hasAltitude, c.hasAltitude) << qPrintable(c.text);
        EXPECT_FALSE(p.locked) << qPrintable(c.text);
        EXPECT_NEAR(p.longitude, c.lon, 1e-12) << qPrintable(c.text);
        EXPECT_NEAR(p.latitude, c.lat, 1e-12) << qPrintable(c.text);
        EXPECT_NEAR(p.altitude, c.alt, 1e-12) << qPrintable(c.text);
    }
}

TEST(GeoPositionText, ReadsAndWritesDegreesMinutesAndSeconds) {
    // A fourth number holds the decimals of the seconds: "12 30 15 5" is 12°30'15.5". Five numbers
    // give 0, as does a text without digits, so a result of 0 does not prove that anything was
    // read.
    const struct {
        QString text;
        double degrees;
    } reads[] = {
        {"12 30 15 5", dms(12, 30, 15.5)},
        {"12°30'15.5\"", dms(12, 30, 15.5)},
        {"12°30'15\"", dms(12, 30, 15)},
        {"12 30", 12.5},
        {"12.", 12},
        {"no digits", 0},
        {"1 2 3 4 5", 0},
    };
    for (const auto& r : reads) {
        EXPECT_DOUBLE_EQ(parseDms(r.text), r.degrees) << qPrintable(r.text);
    }

    // 10.999999999° is 0.0000036" short of 11°, less than half of the 0.0001" step, so the carry
    // runs through to the degrees. 359.99999999° becomes 360 and is not wrapped to 0.
    const struct {
        double degrees;
        QString text;
    } writes[] = {
        {37.5, "37" + kDegreeSign + "30'0\""},
        {-37.5, "-37" + kDegreeSign + "30'0\""},  // not -38° and 30'
        {55.75, "55" + kDegreeSign + "45'0\""},
        {dms(12, 30, 15.5), "12" + kDegreeSign + "30'15.5\""},
        {0, "0" + kDegreeSign + "0'0\""},
        // Rounded first, then carried: never 60 seconds or minutes, never an
        // exponent form, no sign on what rounds to 0.
        {10.999999999, "11" + kDegreeSign + "0'0\""},
        {359.99999999, "360" + kDegreeSign + "0'0\""},
        {dms(10, 59, 59.99964), "10" + kDegreeSign + "59'59.9996\""},
        {1e-12, "0" + kDegreeSign + "0'0\""},
        {-1e-12, "0" + kDegreeSign + "0'0\""},
        {dms(0, 0, 0.25), "0" + kDegreeSign + "0'0.25\""},
    };
    // formatDms() writes a minus sign but parseDms() does not apply it, which is why the round
    // trip is compared with the absolute value.
    for (const auto& w : writes) {
        EXPECT_EQ(formatDms(w.degrees), w.text) << w.degrees;
        // The seconds are written to 0.0001".
        EXPECT_NEAR(parseDms(formatDms(w.degrees)), std::fabs(w.degrees), 0.5e-4 / 3600 + 1e-12)
            << w.degrees;
    }
    // An infinite value cannot be split into minutes, so the text ends after the degree sign.
    EXPECT_EQ(formatDms(HUGE_VAL), "inf" + kDegreeSign);

    const QString token = "55" + kDegreeSign + "45'30.5\"";
    EXPECT_EQ(valueBeforeMark(token, kDegreeSign), 55);
    EXPECT_EQ(valueBeforeMark(token, "'"), 45);
    EXPECT_EQ(valueBeforeMark(token, "\""), 30.5);
    // An absent mark gives 0, the same result as a real zero before the mark.
    EXPECT_EQ(valueBeforeMark("55 45", "'"), 0);
    EXPECT_EQ(valueBeforeMark("1+2", "+"), 1);  // the mark is text, not a pattern
}

TEST(GeoPositionText, FormatterTextRoundTrips) {
    GeoPosition moscow(dms(37, 37, 2.28), dms(55, 45, 20.88), 150);
    moscow.locked = false;
    QString lon, lat;
    // Longitude comes first. The seconds keep four decimals with their trailing zeros, 2.2800,
    // where formatDms() drops them.
    moscow.toText(lon, lat);
    EXPECT_EQ(lon, "37" + kDegreeSign + "37'2.2800\"E");
    EXPECT_EQ(lat, "55" + kDegreeSign + "45'20.8800\"N");

    const GeoPosition cases[] = {moscow, GeoPosition(-70.65, -33.45, 0),
                                 GeoPosition(179.999, 0.0001, 0), GeoPosition(-0.5, 89.9, 0)};
    for (const GeoPosition& position : cases) {
        position.toText(lon, lat);
        GeoPosition read;
        read.fromText(lon, lat);
        // The tolerance is one unit of the fourth decimal of a second, twice the largest rounding
        // error.
        EXPECT_NEAR(read.longitude, position.longitude, 1e-4 / 3600) << qPrintable(lon);
        EXPECT_NEAR(read.latitude, position.latitude, 1e-4 / 3600) << qPrintable(lat);
        // A new GeoPosition is not valid, and a successful fromText() does not change that, unlike
        // parse().
        EXPECT_FALSE(read.valid);  // text never touches the flags
    }
}

TEST(GeoPositionText, ReadsEveryFormTheFormatterWrites) {
    using GeoMath::CCoordinateFormat;
    const struct {
        const char* what;
        void (*configure)(CCoordinateFormat&);
        double tolerance;  // degrees, from the decimals written
    } forms[] = {
        {"degrees", [](CCoordinateFormat& f) { f.setPrecisionDegrees(6); }, 1e-6},
        {"padded degrees",
         [](CCoordinateFormat& f) {
             f.setPrecisionDegrees(6);
             f.setPadding(true);
         },
         1e-6},
        {"degrees and minutes", [](CCoordinateFormat& f) { f.setPrecisionDm(4); }, 1e-4 / 60},
        {"seconds, padded",
         [](CCoordinateFormat& f) {
             f.setPrecisionDms(3);
             f.setPadding(true);
         },
         1e-3 / 3600},
        {"seconds, blank marks",
         [](CCoordinateFormat& f) {
             f.setPrecisionDms(2);
             // The first longitude becomes "37 37 2.28E", so fromText() has only the blanks to
             // tell the parts by.
             f.setMarks(" ", " ", "");
         },
         1e-2 / 3600},
    };
    // The formatter takes radians, while GeoPosition holds degrees.
    const double k = Angle::kRadiansPerDegree;
    // The second position needs the letters W and S; the third has one-digit degrees, which
    // padding widens to 005 and 00.
    const GeoPosition positions[] = {GeoPosition(dms(37, 37, 2.28), dms(55, 45, 20.88), 0),
                                     GeoPosition(-dms(70, 39, 0), -dms(33, 27, 0), 0),
                                     GeoPosition(5.25, 0.5, 0)};
    for (const auto& form : forms) {
        CCoordinateFormat format;
        form.configure(format);
        for (const GeoPosition& position : positions) {
            // The formatter writes the degree sign as the single byte 0xB0. That is not valid
            // UTF-8, so the text has to be decoded as Latin-1.
            const QString lon =
                QString::fromLatin1(format.formatLongitude(position.longitude * k).c_str());
            const QString lat =
                QString::fromLatin1(format.formatLatitude(position.latitude * k).c_str());
            GeoPosition read;
            read.fromText(lon, lat);
            EXPECT_NEAR(read.longitude, position.longitude, form.tolerance)
                << form.what << " " << qPrintable(lon);
            EXPECT_NEAR(read.latitude, position.latitude, form.tolerance)
                << form.what << " " << qPrintable(lat);
        }
    }

    GeoPosition unreadable(1, 2, 3);
    unreadable.fromText("east", "55" + kDegreeSign + "30'N");
    // The axes are read independently: "east" makes the longitude HUGE_VAL, yet the latitude is
    // set and valid is still true. After fromText() a caller has to test the coordinates
    // themselves.
    EXPECT_EQ(unreadable.longitude, HUGE_VAL);
    EXPECT_DOUBLE_EQ(unreadable.latitude, 55.5);
    EXPECT_TRUE(unreadable.valid);
}
