/*
 * Checks what the projection base class adds around a kernel: range checks, longitude reduction,
 * scaling, shift, rotation and error reporting. PlateCarree supplies a kernel that passes angles
 * straight through, so expected plane coordinates are simply radians times the semi-major axis.
 * Failures travel through errno together with HUGE_VAL results, and forward and inverse must clear
 * errno themselves. The last tests combine both directions into polar vectors between grid and
 * globe.
 */
#include "geodesy/projections/analytical_projection.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/projections/projection_math.h"

using namespace GeoMath;

namespace {

// Plate carree on the unit sphere (x = lambda, y = phi), so that everything the base
// adds around a kernel can be read off directly. Between 2 and 2.5 radians east of
// the central meridian the forward kernel takes the logarithm of 0 (a math-library
// error) and the inverse kernel fails with errNotProjectable.
class PlateCarree : public CAnaliticalProjection {
  public:
    explicit PlateCarree(double centralMeridian = 0.0) { lon0 = centralMeridian; }
    CPlanePoint extent() const override { return extentFromProjectedPoints(); }
    // What the kernel was last given.
    mutable double lastLatitude = 0.0;
    // Both records are mutable because the kernel that writes them is const. This one holds the
    // reduced difference from the central meridian, not the caller's longitude.
    mutable double lastLongitude = 0.0;

  protected:
    static bool inFailingBand(double eastward) { return eastward > 2.0 && eastward < 2.5; }
    CPlanePoint forwardUnit(double phi, double lam) const override {
        lastLatitude = phi;
        lastLongitude = lam;
        // The logarithm of 0 returns minus infinity and, where the math library reports through
        // errno, sets ERANGE. Only x is spoilt; phi stays finite.
        return CPlanePoint(inFailingBand(lam) ? std::log(0.0) : lam, phi);
    }
    CGeoPoint inverseUnit(double x, double y) const override {
        if (inFailingBand(x)) {
            // The returned point still looks valid, so the caller can notice this failure only
            // through errno.
            errno = errNotProjectable;
        }
        return CGeoPoint(y, x);
    }
};

constexpr double krassA = 6378245.0;

}  // namespace

TEST(AnalyticalProjection, StartsOnKrassovskyWithDefaultTexts) {
    PlateCarree projection;
    EXPECT_EQ(projection.semiMajorAxis(), krassA);
    // The eccentricity squared is (2 − f) · f with f = 1 / 298.3, about 0.0066934.
    EXPECT_DOUBLE_EQ(projection.eccentricitySquared(), (2.0 - 1.0 / 298.3) / 298.3);
    EXPECT_EQ(projection.id(), "Not specified");
    EXPECT_EQ(projection.name(), "");
    EXPECT_EQ(projection.scaleFactor(), 1.0);
}

TEST(AnalyticalProjection, ForwardChecksRangeAndSnapsToThePole) {
    struct Row {
        double latitude;
        double longitude;
        bool projects;
    };
    // The rows bracket the limits: 5e-14 beyond a pole is accepted and 2e-13 is not, and a
    // longitude of 10 radians passes while 10.5 fails.
    const Row rows[] = {
        {kHalfPi + 5e-14, 0.0, true},
        {-kHalfPi - 5e-14, 0.0, true},
        {kHalfPi + 2e-13, 0.0, false},
        {0.0, 10.5, false},
        {0.0, -10.5, false},
        {NAN, 0.0, false},
        {0.0, NAN, false},
        {0.3, 10.0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.latitude << " " << row.longitude);
        PlateCarree projection;
        const CPlanePoint plane = projection.forward(CGeoPoint(row.latitude, row.longitude));
        if (row.projects) {
            // Nothing here resets errno between rows, so a success after a refused row also shows
            // that forward clears it.
            EXPECT_EQ(errno, 0);
            EXPECT_NE(plane.y, HUGE_VAL);
        } else {
            EXPECT_EQ(errno, errOutOfRange);
            EXPECT_EQ(plane.x, HUGE_VAL);
            EXPECT_EQ(plane.y, HUGE_VAL);
        }
    }
    PlateCarree projection;
    projection.forward(CGeoPoint(-kHalfPi - 5e-14, 0.0));
    // The kernel must see exactly −π/2, not the slightly larger angle that was passed in.
    EXPECT_EQ(projection.lastLatitude, -kHalfPi);
}

TEST(AnalyticalProjection, ForwardReducesTheLongitudeDifference) {
    PlateCarree projection(3.0);
    projection.forward(CGeoPoint(0.0, -3.0));
    // The raw difference is −3 − 3 = −6 radians; adding a full turn gives about 0.2832, the short
    // way round.
    EXPECT_DOUBLE_EQ(projection.lastLongitude, -6.0 + kTwoPi);
}

TEST(AnalyticalProjection, ScalesShiftsAndRotatesBothWays) {
    PlateCarree projection(0.1);
    projection.setFalseOrigin(CPlanePoint(500000.0, -2000.0));
    ASSERT_TRUE(projection.setPlaneUnit(1000.0));
    const CGeoPoint point(0.2, 0.4);
    // The false origin is in metres and is added before dividing by the plane unit: (6378245 · 0.3
    // + 500000) / 1000 = 2413.4735.
    const double x = (krassA * 0.3 + 500000.0) / 1000.0;
    const double y = (krassA * 0.2 - 2000.0) / 1000.0;
    CPlanePoint plane = projection.forward(point);
    EXPECT_DOUBLE_EQ(plane.x, x);
    EXPECT_DOUBLE_EQ(plane.y, y);

    projection.setRotation(kHalfPi);
    plane = projection.forward(point);
    // Rotation comes after the shift and the unit, so a quarter turn carries (2413.4735, 1273.649)
    // to (1273.649, −2413.4735).
    EXPECT_NEAR(plane.x, y, 1e-9);
    EXPECT_NEAR(plane.y, -x, 1e-9);
    const CGeoPoint back = projection.inverse(plane);
    EXPECT_EQ(errno, 0);
    EXPECT_NEAR(back.latitude(), 0.2, 1e-15);
    EXPECT_NEAR(back.longitude(), 0.4, 1e-15);
}

TEST(AnalyticalProjection, RejectsBadSettingsAndKeepsTheOldValues) {
    PlateCarree projection;
    errno = 0;
    projection.setEllipsoid(CEllipsoid(HUGE_VAL, 0.0, "broken"));
    EXPECT_EQ(errno, errInvalidEllipsoid);
    EXPECT_EQ(projection.semiMajorAxis(), krassA);

    errno = 0;
    projection.setScaleFactor(0.0);
    EXPECT_EQ(errno, errScaleFactor);
    projection.setScaleFactor(NAN);
    EXPECT_EQ(projection.scaleFactor(), 1.0);

    EXPECT_FALSE(projection.setPlaneUnit(0.0));
    EXPECT_FALSE(projection.setPlaneUnit(HUGE_VAL));
    // One radian still maps to krassA, which shows that the refused ellipsoid, scale factor and
    // units left no trace.
    EXPECT_DOUBLE_EQ(projection.forward(CGeoPoint(0.0, 1.0)).x, krassA);
}

TEST(AnalyticalProjection, KernelAndMathLibraryFailuresAnswerNoValue) {
    PlateCarree projection;
    // A stale error from before the call must not count.
    errno = errNotProjectable;
    EXPECT_DOUBLE_EQ(projection.forward(CGeoPoint(0.0, 1.0)).x, krassA);
    EXPECT_EQ(errno, 0);

    const CPlanePoint failed = projection.forward(CGeoPoint(0.0, 2.2));
    // Only a non-zero value is expected, because the code comes from the math library and not from
    // the projection's own errors.
    EXPECT_NE(errno, 0);
    EXPECT_EQ(failed.x, HUGE_VAL);
    EXPECT_EQ(failed.y, HUGE_VAL);

    const CGeoPoint notInverted = projection.inverse(CPlanePoint(2.2 * krassA, 0.0));
    EXPECT_EQ(errno, errNotProjectable);
    EXPECT_EQ(notInverted.latitude(), HUGE_VAL);

    for (const CPlanePoint& plane :
         {CPlanePoint(HUGE_VAL, 0.0), CPlanePoint(0.0, HUGE_VAL), CPlanePoint(NAN, 0.0)}) {
        const CGeoPoint none = projection.inverse(plane);
        // Unusable input has its own error code, distinct from a kernel failure. It includes
        // HUGE_VAL, which forward returns when it fails.
        EXPECT_EQ(errno, errNoPlanePoint);
        EXPECT_EQ(none.latitude(), HUGE_VAL);
        EXPECT_EQ(none.longitude(), HUGE_VAL);
    }
}

TEST(AnalyticalProjection, ExtentIsMeasuredFromTheCentralMeridian) {
    for (double centralMeridian : {0.0, 2.0, -2.5}) {
        PlateCarree projection(centralMeridian);
        // The extent must not depend on the central meridian. Measured from longitude 0 instead,
        // the sweep would cross the ±180° seam unevenly for 2.0 and −2.5.
        const CPlanePoint extent = projection.extent();
        EXPECT_NEAR(extent.x, krassA * degToRad(179.9999), 1e-6) << centralMeridian;
        EXPECT_NEAR(extent.y, krassA * degToRad(89.9999), 1e-6) << centralMeridian;
    }
}

TEST(AnalyticalProjection, GridPolarTravelsAlongGreatCircles) {
    PlateCarree projection;
    const CGeoPoint origin(0.0, 0.0);
    const double distance = 1000000.0;
    // Due east along the equator: the plate carree grid shows the same distance east.
    const PolarVector grid = projection.toGridPolar(origin, PolarVector(kHalfPi, distance));
    EXPECT_NEAR(grid.azimuth(), kHalfPi, 1e-12);
    EXPECT_NEAR(grid.distance(), distance, 1e-6);

    // On the equator grid and globe agree in this projection, so the opposite conversion has to
    // return the same vector.
    const PolarVector geographic = projection.fromGridPolar(origin, PolarVector(kHalfPi, distance));
    EXPECT_NEAR(geographic.azimuth(), kHalfPi, 1e-12);
    EXPECT_NEAR(geographic.distance(), distance, 1e-6);

    const PolarVector between =
        projection.geodesicBetween(CPlanePoint(0.0, 0.0), CPlanePoint(0.0, 0.1 * krassA));
    // The second plane point is latitude 0.1 due north. The distance is an arc on a sphere of
    // radius krassA; along the ellipsoid's meridian it would be about 4 km shorter.
    EXPECT_NEAR(between.azimuth(), 0.0, 1e-12);
    EXPECT_NEAR(between.distance(), 0.1 * krassA, 1e-6);
}

TEST(AnalyticalProjection, GridPolarAnswersNoValueWhenAPointDoesNotProject) {
    PlateCarree projection;
    const CGeoPoint origin(0.0, 0.0);
    // 2.2 radians east along the equator lies in the kernel's failing band.
    const PolarVector far(kHalfPi, 2.2 * krassA);
    // The origin projects without trouble. Both kernels share the failing band, so the far point
    // spoils the result in either direction.
    EXPECT_EQ(projection.toGridPolar(origin, far).distance(), HUGE_VAL);
    EXPECT_EQ(projection.fromGridPolar(origin, far).distance(), HUGE_VAL);
    EXPECT_EQ(
        projection.geodesicBetween(CPlanePoint(0.0, 0.0), CPlanePoint(2.2 * krassA, 0.0)).azimuth(),
        HUGE_VAL);
}
