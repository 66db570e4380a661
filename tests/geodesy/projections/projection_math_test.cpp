/*
 * Checks the numeric helpers beneath the projections: arc functions, square root and atan2 that
 * tolerate rounding, and two pairs of latitude conversions that must invert each other. Failure is
 * reported through errno, so the tests clear it before each call whose code they read. The
 * inverses are also given NaN, which has to end in an error code and not pass unnoticed.
 */
#include "geodesy/projections/projection_math.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/ellipsoid/ellipsoid.h"

using namespace GeoMath;

TEST(ProjectionMath, ArcFunctionsAcceptRoundingPastOneButRejectMore) {
    struct Row {
        double v;
        double asinAnswer;
        double acosAnswer;
        int errnoAfter;
    };
    // An excess of 1e-15 is treated as rounding and clamped without an error. An excess of 1e-4 is
    // clamped to the same answer but sets errno.
    const Row rows[] = {
        {0.5, std::asin(0.5), std::acos(0.5), 0}, {1.0, kHalfPi, 0.0, 0},
        {1.000000000000001, kHalfPi, 0.0, 0},     {-1.000000000000001, -kHalfPi, kPi, 0},
        {1.0001, kHalfPi, 0.0, errArcArgument},   {-2.0, -kHalfPi, kPi, errArcArgument},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.v);
        errno = 0;
        EXPECT_EQ(safeAsin(row.v), row.asinAnswer);
        EXPECT_EQ(errno, row.errnoAfter);
        errno = 0;
        EXPECT_EQ(safeAcos(row.v), row.acosAnswer);
        EXPECT_EQ(errno, row.errnoAfter);
    }
    errno = 0;
    // NaN compares false with everything, so a test such as v > 1 would let it through.
    safeAsin(NAN);
    EXPECT_EQ(errno, errArcArgument);
}

TEST(ProjectionMath, SafeSqrtAndAtan2AnswerZeroAtTheirSingularPoints) {
    EXPECT_EQ(safeSqrt(-1e-20), 0.0);
    EXPECT_EQ(safeSqrt(4.0), 2.0);
    // With both arguments near zero the direction means nothing and 0 is answered, where
    // std::atan2 would give 135 degrees. One argument of ordinary size restores the normal result.
    EXPECT_EQ(safeAtan2(1e-60, -1e-60), 0.0);
    EXPECT_EQ(safeAtan2(1e-40, -1.0), std::atan2(1e-40, -1.0));
}

TEST(ProjectionMath, MeridianDistanceInvertsAndMatchesTheQuarterMeridian) {
    const CEllipsoid wgs84("WGS84");
    const double es = wgs84.es();
    const MeridianCoefficients c = meridianCoefficients(es);
    // Quarter meridian of WGS84, 10001965.729 m (published value).
    EXPECT_NEAR(meridianDistance(kHalfPi, 1.0, 0.0, c) * wgs84.a(), 10001965.729, 1e-3);
    for (double degrees = -89.0; degrees <= 89.0; degrees += 8.9) {
        const double phi = degToRad(degrees);
        errno = 0;
        const double m = meridianDistance(phi, std::sin(phi), std::cos(phi), c);
        EXPECT_NEAR(latitudeFromMeridianDistance(m, es, c), phi, 1e-12) << degrees;
        EXPECT_EQ(errno, 0);
    }
    errno = 0;
    latitudeFromMeridianDistance(NAN, es, c);
    EXPECT_EQ(errno, errMeridianDistance);
}

TEST(ProjectionMath, ConformalTangentInverts) {
    // These functions take the eccentricity itself, while the meridian functions take its square.
    const double e = std::sqrt(CEllipsoid("krass").es());
    for (double degrees = -85.0; degrees <= 85.0; degrees += 8.5) {
        const double phi = degToRad(degrees);
        errno = 0;
        const double t = conformalTangent(phi, std::sin(phi), e);
        EXPECT_NEAR(latitudeFromConformalTangent(t, e), phi, 1e-10) << degrees;
        EXPECT_EQ(errno, 0);
    }
    errno = 0;
    latitudeFromConformalTangent(NAN, e);
    EXPECT_EQ(errno, errConformalLatitude);
}
