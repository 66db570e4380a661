/*
 * Covers the coordinate types: geographic points with their setters, part splitting and
 * comparisons, polar vectors, plane points, and the rectangle and polygon regions. HUGE_VAL stands
 * for an unset or refused coordinate throughout, and most tests check that it survives later calls
 * instead of turning into an ordinary number. Angles are held in radians, while the sexagesimal
 * setters and the polar vector's text form use degrees. Exact comparisons repeat the order of
 * arithmetic that the setters use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/coordinates/geo_point.h"
#include "geodesy/coordinates/geo_region.h"
#include "geodesy/coordinates/polar_vector.h"

namespace {

using namespace GeoMath;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(GeoPoint, DefaultIsUnsetAndInvalid) {
    const CGeoPoint point;
    EXPECT_EQ(point.latitude(), HUGE_VAL);
    EXPECT_EQ(point.longitude(), HUGE_VAL);
    EXPECT_FALSE(point.isValid());
    // The pole has a tiny tolerance: an excess of 1e-15 rad is accepted and 1e-13 is not.
    EXPECT_FALSE(CGeoPoint(kHalfPi + 1e-13, 0.0).isValid());
    EXPECT_TRUE(CGeoPoint(kHalfPi + 1e-15, 10.0).isValid());
    // Longitudes may lie well outside ±π and still be valid: 10.0 passes above, −10.001 does not.
    EXPECT_FALSE(CGeoPoint(0.0, -10.001).isValid());
}

TEST(GeoPoint, PlainSettersReduceOnlyLongitudes) {
    CGeoPoint point;
    // Neither value is reduced here, although 2.0 is beyond the pole and 4.0 is beyond π.
    point.set(2.0, 4.0);
    EXPECT_EQ(point, CGeoPoint(2.0, 4.0));
    point.setDegrees(10.0, 200.0);
    EXPECT_EQ(point, CGeoPoint(10.0 * kStoredDegToRad, 200.0 * kStoredDegToRad));
    point.setLatitude(3.0);
    EXPECT_EQ(point.latitude(), 3.0);
    point.setLatitudeDegrees(-45.0);
    EXPECT_EQ(point.latitude(), -45.0 * kStoredDegToRad);
    // The single-coordinate setter does reduce: 4.0 becomes about −2.283.
    point.setLongitude(4.0);
    EXPECT_NEAR(point.longitude(), 4.0 - kTwoPi, 1e-15);
    point.setLongitudeDegrees(-190.0);
    EXPECT_NEAR(point.longitude(), 170.0 * kStoredDegToRad, 1e-14);
    // The unset marker must pass through the reduction untouched, since reducing an infinity would
    // give NaN.
    point.setLongitude(HUGE_VAL);
    EXPECT_EQ(point.longitude(), HUGE_VAL);
    point.set(0.0, 5.0);
    // set left the longitude at 5.0, so the reduction to about −1.283 has to be asked for.
    point.normalizeLongitude();
    EXPECT_NEAR(point.longitude(), 5.0 - kTwoPi, 1e-15);
}

TEST(GeoPoint, SexagesimalLatitudes) {
    struct Row {
        int sign;
        double degrees, minutes, seconds;
        double expected;
    } rows[] = {
        {+1, 90, 0, 0.00001, (0.0 / 60.0 + 90.0 + 0.00001 / 3600.0) * kStoredDegToRad},
        {-1, 55, 30, 12.3, -(30.0 / 60.0 + 55.0 + 12.3 / 3600.0) * kStoredDegToRad},
        {+1, 90, 1, 0, HUGE_VAL},
        {+1, 91, 0, 0, HUGE_VAL},
        {+1, -1, 0, 0, HUGE_VAL},
        {+1, 10, 61, 0, HUGE_VAL},
        {+1, 10, 0, 60.5, HUGE_VAL},
        {+1, kNaN, 0, 0, HUGE_VAL},
        {+1, 10, kNaN, 0, HUGE_VAL},
    };
    // Slightly past the pole is tolerated, as 90° 0′ 0.00001″ shows, but 90° 1′ is refused, as are
    // negative degrees, minutes or seconds above 60, and NaN. A refusal stores HUGE_VAL rather
    // than keeping the old latitude.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.degrees << " " << row.minutes << " " << row.seconds);
        // The longitude of 0.25 is there to show that setting a latitude never disturbs it.
        CGeoPoint point(0.0, 0.25);
        point.setLatitude(row.sign, row.degrees, row.minutes, row.seconds);
        EXPECT_EQ(point.latitude(), row.expected);
        EXPECT_EQ(point.longitude(), 0.25);
    }
}

TEST(GeoPoint, SexagesimalLongitudes) {
    CGeoPoint point(0.5, 0.0);
    point.setLongitude(-1, 180, 0, 0);
    // 180 times the degree literal lies just above π and is reduced to just below +π.
    EXPECT_EQ(point.longitude(), 3.1415926535897922);
    // The slack beyond π is 1e-8 rad, about 0.002″: 0.0001″ more is still taken
    // (and reduced to just above −π), 0.01″ more is not.
    point.setLongitude(+1, 180, 0, 0.0001);
    EXPECT_NEAR(point.longitude(), -kPi + 0.0001 / 3600.0 * kStoredDegToRad, 1e-15);
    // 0.01″ is about 4.8e-8 rad, which exceeds the slack of 1e-8.
    point.setLongitude(+1, 180, 0, 0.01);
    EXPECT_EQ(point.longitude(), HUGE_VAL);
    point.setLongitude(+1, 181, 0, 0);
    EXPECT_EQ(point.longitude(), HUGE_VAL);
    point.setLongitude(-1, 37, 16, 45.67);
    EXPECT_EQ(point.longitude(), -(16.0 / 60.0 + 37.0 + 45.67 / 3600.0) * kStoredDegToRad);
    EXPECT_EQ(point.latitude(), 0.5);
    // The two arguments are only the seconds: the point is 30° 20′ 5″ by 11° 21′ 6″.
    EXPECT_EQ(CGeoPoint::makeTestPoint(5.0, 6.0),
              CGeoPoint((20.0 / 60.0 + 30.0 + 5.0 / 3600.0) * kStoredDegToRad,
                        (21.0 / 60.0 + 11.0 + 6.0 / 3600.0) * kStoredDegToRad));
}

TEST(GeoPoint, PartsOfTheCoordinates) {
    CGeoPoint point;
    point.setLatitude(-1, 10, 59, 59.6);
    point.setLongitude(+1, 37, 16, 45.25);
    int sign = 0, degrees = 0, minutes = 0, wholeSeconds = 0;
    double seconds = 0.0, decimalMinutes = 0.0;

    // The type of the last argument picks the overload: a double receives fractional seconds, an
    // int receives rounded ones.
    ASSERT_TRUE(point.latitudeDms(sign, degrees, minutes, seconds));
    EXPECT_EQ(sign, -1);
    EXPECT_EQ(degrees, 10);
    EXPECT_EQ(minutes, 59);
    EXPECT_NEAR(seconds, 59.6, 1e-9);
    // Rounding to whole seconds carries into the minutes and the degrees.
    ASSERT_TRUE(point.latitudeDms(sign, degrees, minutes, wholeSeconds));
    // 10° 59′ 59.6″ would round to 60 seconds, so the carry runs through both parts and gives 11°
    // 0′ 0″. The sign is kept apart and is not affected.
    EXPECT_EQ(sign, -1);
    EXPECT_EQ(degrees, 11);
    EXPECT_EQ(minutes, 0);
    EXPECT_EQ(wholeSeconds, 0);

    ASSERT_TRUE(point.longitudeDms(sign, degrees, minutes, wholeSeconds));
    EXPECT_EQ(sign, 1);
    EXPECT_EQ(degrees, 37);
    EXPECT_EQ(minutes, 16);
    EXPECT_EQ(wholeSeconds, 45);
    ASSERT_TRUE(point.longitudeDm(sign, degrees, decimalMinutes));
    EXPECT_NEAR(decimalMinutes, 16.0 + 45.25 / 60.0, 1e-9);

    const CGeoPoint unset;
    // An unset coordinate cannot be split, and each form of the split reports that by returning
    // false.
    EXPECT_FALSE(unset.latitudeDm(sign, degrees, decimalMinutes));
    EXPECT_FALSE(unset.longitudeDms(sign, degrees, minutes, seconds));
    EXPECT_FALSE(unset.latitudeDms(sign, degrees, minutes, wholeSeconds));
}

TEST(GeoPoint, ComparisonsOfCoordinates) {
    const CGeoPoint p(0.5, 0.5);
    // The tolerance applies to each coordinate on its own: both are off by 0.9e-9 here, and the
    // combined distance of about 1.27e-9 does not matter.
    EXPECT_TRUE(p.nearlyEqual(CGeoPoint(0.5 + 0.9e-9, 0.5 - 0.9e-9), 1e-9));
    EXPECT_FALSE(p.nearlyEqual(CGeoPoint(0.5, 0.5 + 2e-9), 1e-9));
    EXPECT_NE(p, CGeoPoint(0.5, 0.50000001));
    // Longitudes 3.0 and −3.0 are 6 apart directly but only about 0.283 across ±π; the differing
    // latitudes play no part.
    EXPECT_NEAR(longitudeDifference(CGeoPoint(0.0, 3.0), CGeoPoint(1.0, -3.0)), kTwoPi - 6.0,
                1e-15);
}

TEST(PolarVector, AzimuthIsKeptInRange) {
    PolarVector v(-kHalfPi, 10.0);
    EXPECT_DOUBLE_EQ(v.azimuth(), 3.0 * kHalfPi);
    EXPECT_TRUE(v.isValid());
    // 3π/2 plus π is 5π/2, which is brought back to π/2.
    v.rotate(kPi);
    EXPECT_DOUBLE_EQ(v.azimuth(), kHalfPi);
    v.setAzimuth(7.0);
    EXPECT_DOUBLE_EQ(v.azimuth(), 7.0 - kTwoPi);
    // The setter replaces a negative distance with the unset marker, unlike the constructor
    // checked below.
    v.setDistance(-1.0);
    EXPECT_EQ(v.distance(), HUGE_VAL);
    EXPECT_FALSE(v.isValid());
    // The constructor keeps a negative distance as given; isValid rejects it.
    EXPECT_FALSE(PolarVector(0.0, -1.0).isValid());
    PolarVector unset;
    // Rotating an unset vector must leave the marker in place, or the vector could pass for a
    // usable one.
    unset.rotate(1.0);
    EXPECT_EQ(unset.azimuth(), HUGE_VAL);
    EXPECT_FALSE(unset.isValid());
}

TEST(PolarVector, PlaneConversions) {
    const PolarVector east(kHalfPi, 5.0);
    // Azimuth is measured from the y axis towards the x axis, so π/2 points along positive x.
    const CPlanePoint p = east.toPlane();
    EXPECT_NEAR(p.x, 5.0, 1e-12);
    EXPECT_NEAR(p.y, 0.0, 1e-12);
    const PolarVector back = PolarVector::fromPlane(CPlanePoint(-3.0, -4.0));
    EXPECT_DOUBLE_EQ(back.distance(), 5.0);
    // Both components are negative, so the azimuth falls in the third quadrant, at about 3.785
    // rad.
    EXPECT_DOUBLE_EQ(back.azimuth(), kPi + std::atan2(3.0, 4.0));
}

TEST(PolarVector, TextRoundTrip) {
    const PolarVector vector(1.2345, 6789.5);
    std::stringstream text;
    // The default of six digits would lose too much for the 1e-14 check after reading back.
    text.precision(17);
    text << vector;
    EXPECT_EQ(text.str().front(), '(');
    PolarVector read;
    text >> read;
    ASSERT_FALSE(text.fail());
    EXPECT_NEAR(read.azimuth(), 1.2345, 1e-14);
    EXPECT_EQ(read.distance(), 6789.5);

    // The text form holds the azimuth in degrees, and spaces inside the brackets are allowed.
    std::stringstream degrees("( 90 12 )");
    degrees >> read;
    EXPECT_DOUBLE_EQ(read.azimuth(), 90.0 * kStoredDegToRad);
    EXPECT_EQ(read.distance(), 12.0);

    std::stringstream broken("(90 x)");
    broken >> read;
    EXPECT_TRUE(broken.fail());
    // The distance is still 12 from the previous read, so a failed read does not overwrite it.
    EXPECT_EQ(read.distance(), 12.0);
}

TEST(PlanePoint, MeasuresScalesAndText) {
    const CPlanePoint a(0.0, 0.0), b(4.0, 0.0);
    EXPECT_EQ(CPlanePoint::distance(a, CPlanePoint(3.0, 4.0)), 5.0);
    EXPECT_TRUE(CPlanePoint::onSegment(a, b, CPlanePoint(1.0, 0.0)));
    EXPECT_TRUE(CPlanePoint::onSegment(a, b, b));
    // Being off the line by 1e-6 is enough to fail; the next point is on the line but past the end
    // b. Both checks are needed.
    EXPECT_FALSE(CPlanePoint::onSegment(a, b, CPlanePoint(1.0, 1e-6)));
    EXPECT_FALSE(CPlanePoint::onSegment(a, b, CPlanePoint(5.0, 0.0)));

    CPlanePoint p(2.0, 3.0);
    p.scale(2.0);
    EXPECT_EQ(p, CPlanePoint(4.0, 6.0));
    CPlanePoint half(HUGE_VAL, 3.0);
    half.scale(2.0);
    // With x unset, scaling skips the whole point: y stays 3.0 and does not become 6.0.
    EXPECT_EQ(half, CPlanePoint(HUGE_VAL, 3.0));
    EXPECT_TRUE(half.isValid());
    EXPECT_FALSE(CPlanePoint(1.0, HUGE_VAL).isValid());

    std::stringstream text;
    text << CPlanePoint(1.5, -2.25);
    EXPECT_EQ(text.str(), "(1.5 -2.25)");
    CPlanePoint read;
    text >> read;
    EXPECT_EQ(read, CPlanePoint(1.5, -2.25));
}

TEST(GeoRect, ExtendsAndContains) {
    CGeoRect rect;
    const CGeoPoint p(0.3, 0.2);
    // A rectangle that was never extended contains nothing; the first extend shrinks it to that
    // single point, whose borders count as inside.
    EXPECT_FALSE(rect.contains(p));
    rect.extend(p);
    EXPECT_TRUE(rect.contains(p));
    EXPECT_FALSE(rect.contains(CGeoPoint(0.3, 0.2000001)));
    rect.extend(CGeoPoint(-0.1, 0.5));
    EXPECT_TRUE(rect.contains(CGeoPoint(0.0, 0.4)));
    EXPECT_EQ(rect.east, 0.5);
    EXPECT_EQ(rect.west, 0.2);
    EXPECT_EQ(rect.south, -0.1);
    EXPECT_EQ(rect.north, 0.3);
}

TEST(GeoPolygon, CrossingCountAlongTheMeridian) {
    CGeoPolygon triangle;
    triangle.append(CGeoPoint(0.0, 0.0));
    triangle.append(CGeoPoint(0.0, 1.0));
    triangle.append(CGeoPoint(1.0, 0.5));
    ASSERT_EQ(triangle.size(), 3);
    EXPECT_EQ(triangle[2], CGeoPoint(1.0, 0.5));
    struct Row {
        double latitude, longitude;
        bool inside;
    } rows[] = {
        {0.2, 0.5, true},  {0.5, 0.4, true},   {0.1, 0.9, true},  {0.9, 0.2, false},
        {0.2, 1.1, false}, {-0.1, 0.5, false}, {0.2, 1.0, false}, {0.001, 0.999, true},
    };
    // At longitude 0.4 the slanted side is at latitude 0.8, so 0.5 is inside; at 0.2 it is at 0.4,
    // so 0.9 is outside. The point at longitude 1.0 lies on a corner's meridian and must not be
    // counted as inside.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.latitude << " " << row.longitude);
        EXPECT_EQ(triangle.contains(CGeoPoint(row.latitude, row.longitude)), row.inside);
    }
    EXPECT_FALSE(CGeoPolygon().contains(CGeoPoint(0.0, 0.0)));
}

}  // namespace
