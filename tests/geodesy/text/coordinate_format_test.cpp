/*
 * Checks the conversion between coordinates in radians and their text, in both directions. Tables
 * pair a configure function, applied to a fresh CCoordinateFormat, with a value and its text.
 * HUGE_VAL stands for a text that could not be read, and "wrong coordinate" is the default text
 * for a value that could not be written. Round-trip tests allow little more than the rounding
 * error of the decimals written. The stream operators of points are tested without a format
 * object, and the locale test changes process-wide state that it has to put back at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/coordinates/polar_vector.h"
#include "geodesy/text/coordinate_format.h"

namespace {

using namespace GeoMath;

// A separate string joined with +, because inside one literal the digits that follow \xB0 would be
// read as part of the hex escape.
const std::string kLatin1DegreeSign = "\xB0";

// Gives radians. The sign is an argument of its own because zero degrees could not show it:
// dms(-1, 0, 0, 0.5) is half a second south or west.
double dms(int sign, double degrees, double minutes, double seconds) {
    return sign * (degrees + minutes / 60.0 + seconds / 3600.0) * kStoredDegToRad;
}

// Fills the configure slot of table rows that test the default format.
void noChange(CCoordinateFormat&) {}

TEST(CoordinateFormat, DefaultsAndPrecision) {
    CCoordinateFormat format;
    EXPECT_EQ(format.flags(), 15);
    EXPECT_EQ(format.digits(), 2);
    EXPECT_EQ(format.scale(), 100);
    EXPECT_EQ(format.degreeMark(), kLatin1DegreeSign);
    EXPECT_EQ(format.minuteMark(), "'");
    EXPECT_EQ(format.secondMark(), "\"");
    // Digits stop at 18, because a scale of 10^18 still fits a signed 64-bit integer, whose limit
    // is about 9.2 × 10^18, and 10^19 would not.
    format.setPrecision(25);
    EXPECT_EQ(format.digits(), 18);
    EXPECT_EQ(format.scale(), 1000000000000000000LL);
    // Choosing degrees clears bit 0x02 and leaves the other low bits, so 15 becomes 13.
    format.setPrecisionDegrees(0);
    EXPECT_EQ(format.scale(), 1);
    EXPECT_EQ(format.flags(), 13);
    // setCompact() leaves both 0x10 and 0x20 set; keepDecimalPoint() then takes back 0x10 alone.
    format.setCompact();
    EXPECT_EQ(format.flags() & 0x30, 0x30);
    format.keepDecimalPoint();
    EXPECT_EQ(format.flags() & 0x30, 0x20);
    format.hideMarks();
    EXPECT_EQ(format.flags() & 0x60, 0x60);
    // After marks are shown again and padding is off, neither 0x20 nor 0x40 may remain.
    format.showMarks();
    format.setPadding(false);
    EXPECT_EQ(format.flags() & 0x60, 0);
}

// Rounding has to carry into the degrees: 10°59'59.999" at two decimals becomes 11°00'00.00", not
// 10°59'60.00". Padding gives a latitude two degree digits and a longitude three, 05.25 against
// 005.25. A finite value a little past the range is written as the limit, so 95° gives 90.00 and
// 2.0 radians gives 1.571, which is π/2. Compact text without marks also loses the decimal point:
// 55°30'12.30" becomes 55301230.
TEST(CoordinateFormat, WritesEachMode) {
    struct Row {
        void (*configure)(CCoordinateFormat&);
        bool latitude;
        double radians;
        std::string expected;
    } rows[] = {
        {noChange, true, dms(1, 55, 30, 12.3), "55" + kLatin1DegreeSign + "30'12.30\"N"},
        {noChange, true, dms(-1, 55, 30, 12.3), "55" + kLatin1DegreeSign + "30'12.30\"S"},
        {noChange, false, dms(-1, 37, 16, 45.67), "37" + kLatin1DegreeSign + "16'45.67\"W"},
        {[](CCoordinateFormat& f) { f.setLetterAfter(false); }, true, dms(1, 5, 3, 2.5),
         "N5" + kLatin1DegreeSign + "3'2.50\""},
        {[](CCoordinateFormat& f) { f.setPadding(true); }, true, dms(1, 10, 59, 59.999),
         "11" + kLatin1DegreeSign + "00'00.00\"N"},
        {[](CCoordinateFormat& f) { f.setPadding(true); }, false, dms(1, 5, 3, 2.5),
         "005" + kLatin1DegreeSign + "03'02.50\"E"},
        {[](CCoordinateFormat& f) { f.setPrecisionDegrees(2), f.setPadding(true); }, true,
         5.25 * kStoredDegToRad, "05.25" + kLatin1DegreeSign + "N"},
        {[](CCoordinateFormat& f) { f.setPrecisionDegrees(2), f.setPadding(true); }, false,
         5.25 * kStoredDegToRad, "005.25" + kLatin1DegreeSign + "E"},
        {[](CCoordinateFormat& f) { f.setPrecisionDegrees(2), f.setPadding(true); }, false,
         120.0 * kStoredDegToRad, "120.00" + kLatin1DegreeSign + "E"},
        {[](CCoordinateFormat& f) { f.setPrecisionDegrees(2); }, true, 95.0 * kStoredDegToRad,
         "90.00" + kLatin1DegreeSign + "N"},
        {[](CCoordinateFormat& f) { f.setPrecisionDegrees(3); }, false, -12.5 * kStoredDegToRad,
         "12.500" + kLatin1DegreeSign + "W"},
        {[](CCoordinateFormat& f) { f.setPrecisionDm(3); }, true, dms(1, 55, 30.201, 0),
         "55" + kLatin1DegreeSign + "30.201'N"},
        {[](CCoordinateFormat& f) { f.setPrecisionDm(1), f.setPadding(true); }, false,
         dms(1, 7, 59.96, 0), "008" + kLatin1DegreeSign + "00.0'E"},
        {[](CCoordinateFormat& f) { f.setPrecisionRadians(3); }, true, 0.5, "0.500N"},
        {[](CCoordinateFormat& f) { f.setPrecisionRadians(3); }, true, -0.25, "0.250S"},
        {[](CCoordinateFormat& f) { f.setPrecisionRadians(3); }, true, 2.0, "1.571N"},
        {[](CCoordinateFormat& f) { f.setPrecisionRadians(3); }, false, 4.0, "3.142E"},
        {[](CCoordinateFormat& f) { f.setCompact(), f.hideMarks(); }, true, dms(1, 55, 30, 12.3),
         "55301230N"},
        {[](CCoordinateFormat& f) { f.setCompact(), f.hideMarks(); }, false, dms(1, 37, 16, 45.67),
         "037164567E"},
        {[](CCoordinateFormat& f) { f.setMarks("d", "m", "s"), f.setPrecisionDms(0); }, true,
         dms(1, 1, 2, 3.4), "1d2m3sN"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        // A new object for each row, so no setting carries over from one configure function to the
        // next.
        CCoordinateFormat format;
        row.configure(format);
        EXPECT_EQ(
            row.latitude ? format.formatLatitude(row.radians) : format.formatLongitude(row.radians),
            row.expected);
    }
}

TEST(CoordinateFormat, ValuesThatCannotBeWrittenGiveTheInvalidText) {
    // 1e20 and -1e12 are finite, so a check for infinity and NaN alone would let them through.
    // They are refused, whereas a small overshoot such as 95° is clamped.
    const double bad[] = {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN(), 1e20,
                          -1e12};
    for (int mode = 0; mode < 4; ++mode) {
        CCoordinateFormat format;
        // Mode 3 keeps this form; the other modes replace it below.
        format.setPrecisionDms(2);
        if (mode == 0)
            format.setPrecisionRadians(2);
        if (mode == 1)
            format.setPrecisionDegrees(2);
        if (mode == 2)
            format.setPrecisionDm(2);
        for (double x : bad) {
            SCOPED_TRACE(testing::Message() << mode << " " << x);
            EXPECT_EQ(format.formatLatitude(x), "wrong coordinate");
            EXPECT_EQ(format.formatLongitude(x), "wrong coordinate");
        }
    }
}

TEST(CoordinateFormat, PointsJoinBothCoordinates) {
    CCoordinateFormat format;
    format.setPrecisionDm(1);
    const CGeoPoint point(dms(1, 55, 30, 0), dms(-1, 37, 15, 0));
    EXPECT_EQ(format.formatPoint(point),
              "55" + kLatin1DegreeSign + "30.0'N 37" + kLatin1DegreeSign + "15.0'W");
    format.setLatitudeFirst(false);
    EXPECT_EQ(format.formatPoint(point),
              "37" + kLatin1DegreeSign + "15.0'W 55" + kLatin1DegreeSign + "30.0'N");
    // Without marks the blank between the coordinates goes too, and the longitude is padded to
    // three degree digits: 037 and 15.0 W, then 55 and 30.0 N. Longitude is still first from the
    // call above.
    format.hideMarks();
    EXPECT_EQ(format.formatPoint(point), "03715.0W5530.0N");
    format.setInvalidText("n/a");
    // A point just past the pole gives the invalid text, although formatLatitude() alone clamps an
    // overshoot to the limit. Longitude 10.5, an unset point and a NaN latitude end the same way.
    EXPECT_EQ(format.formatPoint(CGeoPoint(kHalfPi + 1e-13, 0.0)), "n/a");
    EXPECT_EQ(format.formatPoint(CGeoPoint(0.0, 10.5)), "n/a");
    EXPECT_EQ(format.formatPoint(CGeoPoint()), "n/a");
    EXPECT_EQ(format.formatPoint(CGeoPoint(std::nan(""), 0.0)), "n/a");
}

// The hemisphere letter alone gives the sign, so "-55.5N" reads as plus 55.5°. A text without a
// letter, or with one of the other axis, gives HUGE_VAL. The last number present may have
// decimals, after a point or a comma: "37 16.761E" is 37° and 16.761 minutes.
TEST(CoordinateFormat, ReadsCoordinates) {
    struct Row {
        void (*configure)(CCoordinateFormat&);
        bool latitude;
        std::string text;
        double expected;
    } rows[] = {
        {noChange, true, "55" + kLatin1DegreeSign + "30'12.30\"S", dms(-1, 55, 30, 12.3)},
        {noChange, true, "  55 30 12,3 N", dms(1, 55, 30, 12.3)},
        {noChange, true, "N55 30", dms(1, 55, 30, 0)},
        // Blanks after a leading letter do not end the degrees.
        {noChange, true, "N 55 30.5", dms(1, 55, 30.5, 0)},
        {noChange, true, "S  55 30 12,3", dms(-1, 55, 30, 12.3)},
        {noChange, true, "55.5N", 55.5 * kStoredDegToRad},
        {noChange, true, "55" + kLatin1DegreeSign + "30'", HUGE_VAL},
        {noChange, true, "", HUGE_VAL},
        {noChange, true, "-55.5N", 55.5 * kStoredDegToRad},
        {noChange, false, "37 16.761E", dms(1, 37, 16.761, 0)},
        {noChange, false, "37 16 45.67 W", dms(-1, 37, 16, 45.67)},
        // A longitude's letter must follow its number: before it, it ends the number.
        {noChange, false, "E37 16.761", 0.0},
        {noChange, false, "37 16.761N", HUGE_VAL},
        {[](CCoordinateFormat& f) { f.setHemisphereLetters("Nord", "Sud", "Ost", "West"); }, false,
         "37 16.761 West", dms(-1, 37, 16.761, 0)},
        {[](CCoordinateFormat& f) { f.setPrecisionRadians(3); }, true, "0.5N", 0.5},
        {[](CCoordinateFormat& f) { f.setPrecisionRadians(3); }, true, "0.25S", -0.25},
        {[](CCoordinateFormat& f) { f.setPrecisionRadians(3); }, true, "0.25X", HUGE_VAL},
        {[](CCoordinateFormat& f) { f.setPrecisionRadians(3); }, false, "1.5W", -1.5},
        {[](CCoordinateFormat& f) { f.setPrecisionRadians(3); }, false, "1.5", HUGE_VAL},
        {[](CCoordinateFormat& f) { f.setPrecisionRadians(3), f.setLetterAfter(false); }, false,
         "W1.5", -1.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        CCoordinateFormat format;
        row.configure(format);
        const double read =
            row.latitude ? format.parseLatitude(row.text) : format.parseLongitude(row.text);
        // Infinity needs an exact comparison: the difference of two infinities is NaN, which lies
        // within no tolerance.
        if (row.expected == HUGE_VAL) {
            EXPECT_EQ(read, HUGE_VAL);
        } else {
            EXPECT_NEAR(read, row.expected, 1e-15);
        }
    }
}

TEST(CoordinateFormat, WrittenPointsReadBack) {
    // step is half a unit of the last decimal, the most that rounding can move a value. Four
    // decimals of a second give 0.00005", which is 0.5e-4 / 3600 degrees, then converted to
    // radians.
    struct Config {
        const char* name;
        void (*configure)(CCoordinateFormat&);
        double step;  // the rounding step of the text, in radians
    } configs[] = {
        {"dms", [](CCoordinateFormat& f) { f.setPrecisionDms(4); },
         0.5e-4 / 3600 * kStoredDegToRad},
        {"dms padded", [](CCoordinateFormat& f) { f.setPrecisionDms(3), f.setPadding(true); },
         0.5e-3 / 3600 * kStoredDegToRad},
        {"dm", [](CCoordinateFormat& f) { f.setPrecisionDm(6); }, 0.5e-6 / 60 * kStoredDegToRad},
        {"degrees", [](CCoordinateFormat& f) { f.setPrecisionDegrees(8); },
         0.5e-8 * kStoredDegToRad},
        {"radians", [](CCoordinateFormat& f) { f.setPrecisionRadians(10); }, 0.5e-10},
        {"radians first",
         [](CCoordinateFormat& f) { f.setPrecisionRadians(10), f.setLetterAfter(false); }, 0.5e-10},
        {"radians no marks", [](CCoordinateFormat& f) { f.setPrecisionRadians(10), f.hideMarks(); },
         0.5e-10},
        {"longitude first",
         [](CCoordinateFormat& f) { f.setPrecisionDms(4), f.setLatitudeFirst(false); },
         0.5e-4 / 3600 * kStoredDegToRad},
    };
    // The third point has zero degrees on both axes, so only the letters carry its signs. The
    // fourth rounds up to 90° and 180° in the degree-based forms; its longitude has to come back
    // near -π, since a wrap to +π would fail the plain difference below.
    const CGeoPoint points[] = {
        CGeoPoint(dms(1, 55, 30, 12.3456), dms(1, 37, 16, 45.6789)),
        CGeoPoint(dms(-1, 33, 52, 4.1), dms(1, 151, 12, 36.2)),
        CGeoPoint(dms(-1, 0, 0, 0.5), dms(-1, 0, 0, 0.25)),
        CGeoPoint(dms(1, 89, 59, 59.99999), dms(-1, 179, 59, 59.99999)),
        CGeoPoint(0.0, 0.0),
    };
    for (const Config& config : configs) {
        CCoordinateFormat format;
        config.configure(format);
        for (const CGeoPoint& point : points) {
            const std::string text = format.formatPoint(point);
            SCOPED_TRACE(std::string(config.name) + ": " + text);
            // The same object reads the text back, so letter side and coordinate order agree.
            const CGeoPoint read = format.parsePoint(text);
            // The factor 1.0001 and the added 1e-15 leave room for floating-point error on values
            // that round by almost half a unit.
            EXPECT_NEAR(read.latitude(), point.latitude(), config.step * 1.0001 + 1e-15);
            EXPECT_NEAR(read.longitude(), point.longitude(), config.step * 1.0001 + 1e-15);
        }
    }
}

// The fixed form has 19 characters: a letter, DDMMSS and hundredths, a letter, DDDMMSS and
// hundredths. "E037164567" is thus 37°16'45.67".
TEST(CoordinateFormat, FixedColumnText) {
    const CGeoPoint read = CCoordinateFormat::parseFixedText("N55301234E037164567");
    // Compared exactly, so the parser's arithmetic has to round just as dms() does.
    EXPECT_EQ(read.latitude(), dms(1, 55, 30, 12.34));
    EXPECT_EQ(read.longitude(), dms(1, 37, 16, 45.67));
    // Small letters are accepted, and text after the 19th character is ignored.
    const CGeoPoint south = CCoordinateFormat::parseFixedText("s01020304w001020304 and more");
    EXPECT_EQ(south.latitude(), dms(-1, 1, 2, 3.04));
    EXPECT_EQ(south.longitude(), dms(-1, 1, 2, 3.04));

    // One digit missing, a wrong letter on either axis, and an empty text.
    for (const char* text :
         {"N55301234E03716456", "X55301234E037164567", "N55301234X037164567", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CCoordinateFormat::parseFixedText(text), CGeoPoint());
    }
    const CGeoPoint outOfRange = CCoordinateFormat::parseFixedText("N95301234E037614567");
    // An out-of-range latitude of 95° leaves neither coordinate usable: both become HUGE_VAL.
    EXPECT_EQ(outOfRange.latitude(), HUGE_VAL);
    EXPECT_EQ(outOfRange.longitude(), HUGE_VAL);
    const CGeoPoint farEast = CCoordinateFormat::parseFixedText("N00000000E180000000");
    // 180 times the degree literal lies just above π and wraps to just above −π.
    EXPECT_NEAR(farEast.longitude(), -kPi, 1e-15);
}

TEST(CoordinateFormat, MarksAndLettersWithoutBlanks) {
    CCoordinateFormat format;
    // The single setters trim blanks and ignore a mark that is then empty, so the minute and
    // second marks keep their values. setMarks() takes its three texts as given, even blank or
    // empty.
    format.setDegreeMark(" deg ");
    format.setMinuteMark("");
    format.setSecondMark(" ");
    EXPECT_EQ(format.degreeMark(), "deg");
    EXPECT_EQ(format.minuteMark(), "'");
    EXPECT_EQ(format.secondMark(), "\"");
    format.setMarks(" ", "", "");
    EXPECT_EQ(format.degreeMark(), " ");
    EXPECT_EQ(format.minuteMark(), "");

    // Equal letters could not tell two hemispheres apart, so the X pair is not used and latitude
    // keeps N and S. " O " is trimmed, and an empty west letter leaves W.
    format.setHemisphereLetters("X", "X", " O ", "");
    EXPECT_EQ(format.formatLatitude(-0.1).back(), 'S');
    EXPECT_EQ(format.formatLongitude(0.1).back(), 'O');
    EXPECT_EQ(format.formatLongitude(-0.1).back(), 'W');
    // An unusable pair brings back the defaults, not the letters set last: east was O and is E
    // again.
    format.setHemisphereLetters("", "", "Q", "Q");
    EXPECT_EQ(format.formatLatitude(0.1).back(), 'N');
    EXPECT_EQ(format.formatLongitude(0.1).back(), 'E');
}

TEST(GeoPointText, WritesDegreesAndMinutesInParentheses) {
    std::ostringstream out;
    out << CGeoPoint(dms(1, 55, 30.201, 0), dms(1, 37, 16.761, 0));
    EXPECT_EQ(out.str(), "(55 30.201000N 37 16.761000E)");
    std::ostringstream invalid;
    invalid << CGeoPoint();
    EXPECT_EQ(invalid.str(), "(wrong coordinate)");
}

TEST(GeoPointText, ReadsBackWhatItWrites) {
    // The last point lies at the ends of both ranges. Its longitude has to come back as -π, as +π
    // would fail the check below.
    const CGeoPoint points[] = {CGeoPoint(dms(1, 55, 30, 12.3456), dms(-1, 37, 16, 45.6789)),
                                CGeoPoint(dms(-1, 0, 0, 0.001), dms(1, 179, 59, 59.9)),
                                CGeoPoint(kHalfPi, -kPi)};
    for (const CGeoPoint& point : points) {
        std::stringstream text;
        // Two points in one stream show that reading stops after the closing parenthesis and
        // leaves the rest for the next extraction.
        text << point << " " << point;
        SCOPED_TRACE(text.str());
        CGeoPoint first, second;
        text >> first >> second;
        ASSERT_FALSE(text.fail());
        // Six decimals of minutes.
        const double tolerance = 0.5e-6 / 60.0 * kStoredDegToRad * 1.0001;
        EXPECT_NEAR(first.latitude(), point.latitude(), tolerance);
        EXPECT_NEAR(first.longitude(), point.longitude(), tolerance);
        // Both were read from the same text, so they must agree exactly, whatever the rounding.
        EXPECT_EQ(second, first);
    }
}

TEST(GeoPointText, FailedReadsKeepThePoint) {
    const CGeoPoint kept(0.25, 0.5);
    // The text written for an invalid point, a missing closing parenthesis, an empty stream and a
    // missing longitude.
    for (const char* text : {"(wrong coordinate)", "(55 30N 37 16E", "", "(55 30N"}) {
        SCOPED_TRACE(text);
        std::istringstream in(text);
        CGeoPoint point = kept;
        in >> point;
        EXPECT_FALSE(in.good());
        // The target is assigned only after a complete read, so a caller keeps the old point.
        EXPECT_EQ(point, kept);
    }
}

// A locale whose numbers use a decimal comma and digit grouping.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Digit groups of three: 1234.5 written plainly under this locale would be 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

TEST(CoordinateText, NumbersIgnoreTheProcessAndStreamLocale) {
    // The locale owns the facet and deletes it with its last copy.
    const std::locale comma(std::locale::classic(), new CommaNumbers);
    // Installed before the format and the stream are created, so that code relying on the global
    // locale would show commas below.
    const std::locale previous = std::locale::global(comma);

    CCoordinateFormat format;
    format.setPrecisionDegrees(2);
    EXPECT_EQ(format.formatLatitude(12.5 * kStoredDegToRad), "12.50" + kLatin1DegreeSign + "N");
    EXPECT_NEAR(format.parseLatitude("12.5N"), 12.5 * kStoredDegToRad, 1e-15);

    std::stringstream plane;
    plane.imbue(comma);
    plane << CPlanePoint(1234.5, -2.25);
    EXPECT_EQ(plane.str(), "(1234.5 -2.25)");
    CPlanePoint read;
    // Read with the stream's own number rules, the point would count as a group separator.
    plane >> read;
    EXPECT_EQ(read, CPlanePoint(1234.5, -2.25));
    // The stream still has its own locale after both operators.
    EXPECT_EQ(plane.getloc().name(), comma.name());

    // Later tests would inherit the global locale. The checks above use EXPECT, which carries on
    // after a failure; an ASSERT would return early and skip this line.
    std::locale::global(previous);
}

}  // namespace
