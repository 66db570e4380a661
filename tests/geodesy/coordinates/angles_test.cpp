/*
 * Checks the angle helpers in two groups: reduction and difference of radians, then the split of
 * radians into signed degrees, minutes and seconds and the way back. Results that depend on a
 * particular literal or order of arithmetic are compared exactly, the rest within a small
 * tolerance. The split functions return a success flag and fill output arguments, so the tests
 * look at those arguments after refusals as well as after successes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geodesy/coordinates/geo_angles.h"
#include "geometry/math/angles.h"

namespace {

using namespace GeoMath;

TEST(Angles, ConversionLiterals) {
    EXPECT_EQ(degToRad(180.0), 180.0 * 0.0174532925199433);
    EXPECT_GT(degToRad(180.0), Angle::kPi);  // the literal is one unit above π/180
    EXPECT_EQ(radToDeg(1.0), 57.29577951308232);
}

TEST(Angles, Reductions) {
    struct Row {
        double (*function)(double);
        double in;
        double out;
    } rows[] = {
        {normalizeAngle, -kHalfPi, 3.0 * kHalfPi},
        {normalizeAngle, kTwoPi, 0.0},
        {normalizeAngle, -7.0, -7.0 + 2.0 * kTwoPi},
        {normalizeAngle, 1.0, 1.0},
        {normalizeAngle, 0.0, 0.0},
        {normalizeAngle, 20.0, 20.0 - 3.0 * kTwoPi},
        {adjustLongitude, kPi, kPi},
        {adjustLongitude, -kPi, -kPi},
        {adjustLongitude, 3.0 * kHalfPi, -kHalfPi},
        {adjustLongitude, -3.0 * kHalfPi, kHalfPi},
        {adjustLongitude, 7.0, 7.0 - kTwoPi},
    };
    // normalizeAngle reduces to zero up to but not including 2π, so 2π gives 0; adjustLongitude
    // keeps both π and −π as they are.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.in);
        EXPECT_NEAR(row.function(row.in), row.out, 1e-15);
    }
    // An infinite angle has no remainder by 2π, and the result is NaN rather than an endless
    // reduction.
    EXPECT_TRUE(std::isnan(normalizeAngle(HUGE_VAL)));
}

TEST(Angles, Differences) {
    EXPECT_NEAR(angleDifference(0.1, 0.3), 0.2, 1e-15);
    // The two angles lie on either side of zero, so the short way is 0.2 and not 2π − 0.2.
    EXPECT_NEAR(angleDifference(0.1, kTwoPi - 0.1), 0.2, 1e-15);
    EXPECT_DOUBLE_EQ(angleDifference(kPi, 0.0), kPi);
}

TEST(Sexagesimal, PartsToRadians) {
    const double k = kStoredDegToRad;
    EXPECT_EQ(dmToRadians(1, 55, 30.5), 55 * k + (30.5 / 60.0) * k);
    EXPECT_EQ(dmToRadians(-1, 55, 30.5), -(55 * k + (30.5 / 60.0) * k));
    // With integer degrees and minutes each part is turned into radians before the sum; with
    // doubles, as in the last check, the sum is made in degrees and converted once. The two can
    // differ in the last bit, so the expected values repeat each order exactly.
    EXPECT_EQ(dmsToRadians(1, 37, 16, 45.5), (16 / 60.0) * k + (45.5 / 3600.0) * k + 37 * k);
    EXPECT_EQ(dmsToRadians(-1, 37, 16, 45.5), -dmsToRadians(1, 37, 16, 45.5));
    EXPECT_EQ(dmsToRadians(-1, 37.0, 16.0, 45.5), (16.0 / 60.0 + 37.0 + 45.5 / 3600.0) * -1 * k);
}

TEST(Sexagesimal, RadiansToPartsAndBack) {
    const double angles[] = {0.0,
                             1e-12,
                             0.5,
                             -0.5,
                             1.2345678,
                             -3.14159,
                             10.0 * kStoredDegToRad,
                             -89.99999 * kStoredDegToRad};
    for (double x : angles) {
        SCOPED_TRACE(x);
        int sign = 0, degrees = 0, minutes = 0;
        double decimalMinutes = 0.0, seconds = 0.0;
        ASSERT_TRUE(radiansToDm(x, sign, degrees, decimalMinutes));
        // Zero counts as positive, so the sign is never 0 and can be used as a factor.
        EXPECT_EQ(sign, x < 0 ? -1 : 1);
        EXPECT_GE(decimalMinutes, 0.0);
        EXPECT_LT(decimalMinutes, 60.0);
        EXPECT_NEAR(dmToRadians(sign, degrees, decimalMinutes), x, 1e-15);
        ASSERT_TRUE(radiansToDms(x, sign, degrees, minutes, seconds));
        EXPECT_LT(minutes, 60);
        EXPECT_LT(seconds, 60.0);
        EXPECT_NEAR(dmsToRadians(sign, degrees, minutes, seconds), x, 1e-14);
    }
}

TEST(Sexagesimal, HairBelowAWholeDegreeNeverShowsSixty) {
    for (int whole = 1; whole <= 180; ++whole) {
        double x = whole * kStoredDegToRad;
        for (int step = 0; step < 8; ++step) {
            // Each step moves to the next representable double towards zero, so the eight values
            // are the closest ones below the whole degree.
            x = std::nextafter(x, 0.0);
            int sign = 0, degrees = 0, minutes = 0;
            double seconds = 0.0;
            ASSERT_TRUE(radiansToDms(x, sign, degrees, minutes, seconds));
            ASSERT_LT(minutes, 60);
            ASSERT_LT(static_cast<int>(seconds), 60);
            // Just below 1° the parts may be 0° 59′ 59.99…″, or 1° 0′ 0″ if rounded up; both pass,
            // 60 seconds does not.
            ASSERT_NEAR(degrees + minutes / 60.0 + seconds / 3600.0, whole, 1e-9);
        }
    }
}

TEST(Sexagesimal, UnsplittableAnglesAreRefused) {
    // The last value is a finite angle whose degree count equals the largest 32-bit int, and it is
    // refused too.
    const double bad[] = {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN(), 1e30,
                          -2147483647.0 * kStoredDegToRad};
    for (double x : bad) {
        SCOPED_TRACE(x);
        // Degrees and minutes start at 7 so that the zeros below prove a refusal overwrites them.
        int sign = 0, degrees = 7, minutes = 7;
        double decimalMinutes = 0.0, seconds = 0.0;
        EXPECT_FALSE(radiansToDm(x, sign, degrees, decimalMinutes));
        EXPECT_EQ(degrees, 0);
        EXPECT_EQ(decimalMinutes, HUGE_VAL);
        EXPECT_FALSE(radiansToDms(x, sign, degrees, minutes, seconds));
        EXPECT_EQ(minutes, 0);
        EXPECT_EQ(seconds, HUGE_VAL);
    }
}

}  // namespace
