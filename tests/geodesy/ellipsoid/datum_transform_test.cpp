/*
 * Checks the seven-parameter shift between two ellipsoids, both on geocentric points and as a
 * direct shift of geodetic ones. Most tests start from one fixed transformation, built by
 * pulkovoToWgs84, and compare it with figures from an outside tool, with its own inverse or with
 * an untouched copy. Parameters and ellipsoids are set by separate calls, and the ellipsoid call
 * can refuse. Tolerances follow the accuracy of each formula, while properties that should hold
 * bit for bit are compared exactly.
 */
#include "geodesy/ellipsoid/datum_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "geodesy/coordinates/geo_angles.h"

using namespace GeoMath;

namespace {

const CEllipsoid krass("krass");
const CEllipsoid wgs84("WGS84");
// One second of arc in radians, π/648000, because the rotations are passed in radians.
constexpr double arcSecond = 4.84813681109536e-6;

double deg(double degrees) {
    return degToRad(degrees);
}

// Pulkovo-like parameters; in the reference tool's units: +x=23.92 +y=-141.27 +z=-80.9
// +rx=0.1 +ry=-0.35 +rz=-0.82 +s=-0.12 +convention=coordinate_frame
CDatumTransform pulkovoToWgs84() {
    CDatumTransform transform;
    // Scale is passed as a plain fraction, so the tool's −0.12 parts per million becomes −0.12e-6.
    transform.setParameters(23.92, -141.27, -80.9, 0.1 * arcSecond, -0.35 * arcSecond,
                            -0.82 * arcSecond, -0.12e-6);
    EXPECT_TRUE(transform.setEllipsoids(krass, wgs84));
    return transform;
}

// Compares the derived values (factor, means and differences) along with the parameters, so a
// change that updates only half of the record is noticed. All comparisons are exact.
void expectSameRecord(const CDatumTransform& a, const CDatumTransform& b) {
    EXPECT_EQ(a.dx(), b.dx());
    EXPECT_EQ(a.dy(), b.dy());
    EXPECT_EQ(a.dz(), b.dz());
    EXPECT_EQ(a.rx(), b.rx());
    EXPECT_EQ(a.ry(), b.ry());
    EXPECT_EQ(a.rz(), b.rz());
    EXPECT_EQ(a.scale(), b.scale());
    EXPECT_EQ(a.factor(), b.factor());
    EXPECT_EQ(a.source().a(), b.source().a());
    EXPECT_EQ(a.target().a(), b.target().a());
    EXPECT_EQ(a.meanA(), b.meanA());
    EXPECT_EQ(a.meanEs(), b.meanEs());
    EXPECT_EQ(a.deltaA(), b.deltaA());
    EXPECT_EQ(a.deltaEs(), b.deltaEs());
}

}  // namespace

TEST(DatumTransform, HelmertAgreesWithTheReferenceTool) {
    // echo 'x y z' | cct -d 6 +proj=helmert <parameters above>
    const CDatumTransform transform = pulkovoToWgs84();
    struct Row {
        CGeocentricPoint source;
        CGeocentricPoint target;
    };
    const Row rows[] = {
        {{2849914.450987, 2196314.798944, 5249043.073417},
         {2849938.204436, 2196187.139948, 5248955.642858}},
        {{2662069.051155, -4610838.849856, -3500382.625466},
         {2662105.042350, -4610970.680608, -3500465.387148}},
    };
    // In the first row x grows by 23.753 m and not by 23.92: the scale takes off about 0.342 and
    // the rotations add about 0.175. A wrong rotation sign would therefore show up far above the
    // tolerance.
    for (const Row& row : rows) {
        const CGeocentricPoint moved = transform.toTarget(row.source);
        EXPECT_NEAR(moved.x, row.target.x, 1e-5);
        EXPECT_NEAR(moved.y, row.target.y, 1e-5);
        EXPECT_NEAR(moved.z, row.target.z, 1e-5);
        // The reverse is first-order: back within a millimetre.
        const CGeocentricPoint back = transform.toSource(moved);
        EXPECT_NEAR(distance(back, row.source), 0.0, 1e-3);
    }
}

TEST(DatumTransform, ReverseEqualsTheInvertedTransformation) {
    const CDatumTransform forward = pulkovoToWgs84();
    CDatumTransform inverted = forward;
    ASSERT_TRUE(inverted.invert());
    const CGeocentricPoint p(2849938.2, 2196187.1, 5248955.6);
    const CGeocentricPoint a = forward.toSource(p);
    const CGeocentricPoint b = inverted.toTarget(p);
    // Exact equality means that toSource must do the same arithmetic as toTarget of the inverted
    // record, not merely come close to it.
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

TEST(DatumTransform, InvertExchangesAndTwiceRestores) {
    const CDatumTransform original = pulkovoToWgs84();
    CDatumTransform transform = original;
    ASSERT_TRUE(transform.invert());
    EXPECT_EQ(transform.source().name(), wgs84.name());
    EXPECT_EQ(transform.target().name(), krass.name());
    EXPECT_EQ(transform.deltaA(), -original.deltaA());
    EXPECT_EQ(transform.dx(), -23.92);
    // Inversion negates the scale and does not take the reciprocal of the factor; the two differ
    // by only about 1.4e-14.
    EXPECT_EQ(transform.factor(), 1.0 + 0.12e-6);
    ASSERT_TRUE(transform.invert());
    // Negating and exchanging lose no bits, so two inversions must give back the identical record.
    // True reciprocals could not promise that.
    expectSameRecord(transform, original);
}

TEST(DatumTransform, InvalidEllipsoidsChangeNothing) {
    CDatumTransform transform = pulkovoToWgs84();
    const CDatumTransform before = transform;
    // One call has a bad source and the other a bad target, so both arguments must be checked
    // before either is stored.
    EXPECT_FALSE(transform.setEllipsoids(CEllipsoid(0.0, 0.1, "flat"), wgs84));
    EXPECT_FALSE(transform.setEllipsoids(krass, CEllipsoid(6378137.0, 1.0, "open")));
    expectSameRecord(transform, before);
}

TEST(DatumTransform, MolodenskyFollowsTheHelmertRoute) {
    // echo 'lon lat h' | cct -d 9 +proj=pipeline +step +proj=cart +ellps=krass
    //   +step +proj=helmert <parameters above> +step +inv +proj=cart +ellps=WGS84
    struct Row {
        // Points are listed latitude first, while the tool takes longitude first.
        CGeodeticPoint source;  // degrees, metres
        CGeodeticPoint target;
    };
    const Row rows[] = {
        {{55.75, 37.62, 150.0}, {55.750019513, 37.618158887, 154.309498231}},
        {{-33.5, -60.0, -25.0}, {-33.499986958, -60.000373911, 239.711168961}},
    };
    const CDatumTransform transform = pulkovoToWgs84();
    for (const Row& row : rows) {
        // The rows are in degrees but shiftGeodetic works in radians, so angles are converted on
        // the way in and again before comparing; heights stay in metres.
        const CGeodeticPoint shifted = transform.shiftGeodetic(
            CGeodeticPoint(deg(row.source.latitude), deg(row.source.longitude), row.source.height));
        // The one-step formula reaches 1.4e-8 degrees (1.5 mm) and 1.1 mm of
        // height on these rows; every term counts at that level (the
        // rotations alone move the height by centimetres).
        EXPECT_NEAR(radToDeg(shifted.latitude), row.target.latitude, 1e-7);
        // 1e-7 degrees is about 11 mm along a meridian, and less along a parallel away from the
        // equator.
        EXPECT_NEAR(radToDeg(shifted.longitude), row.target.longitude, 1e-7);
        EXPECT_NEAR(shifted.height, row.target.height, 5e-3);
    }
}

TEST(DatumTransform, IdentityLeavesPointsUnchanged) {
    CDatumTransform identity;
    // No parameters are set, so this also relies on a new transformation starting with no shift,
    // rotation or scale. Equal ellipsoids make the differences between them zero.
    ASSERT_TRUE(identity.setEllipsoids(krass, krass));
    const CGeocentricPoint xyz(2849914.45, 2196314.79, 5249043.07);
    const CGeocentricPoint there = identity.toTarget(xyz);
    const CGeocentricPoint back = identity.toSource(xyz);
    EXPECT_EQ(there.x, xyz.x);
    EXPECT_EQ(there.z, xyz.z);
    EXPECT_EQ(back.y, xyz.y);
    const CGeodeticPoint point(deg(55.75), deg(37.62), 150.0);
    const CGeodeticPoint shifted = identity.shiftGeodetic(point);
    // Exact equality requires every correction to come out as exactly zero, not just as something
    // small.
    EXPECT_EQ(shifted.latitude, point.latitude);
    EXPECT_EQ(shifted.longitude, point.longitude);
    EXPECT_EQ(shifted.height, point.height);
}

TEST(DatumTransform, TextNamesBothEllipsoids) {
    std::ostringstream text;
    text << pulkovoToWgs84();
    // The expected text is built from name() and not from the constructor strings, so it does not
    // depend on how an ellipsoid spells its own name.
    EXPECT_EQ(text.str(), "from " + krass.name() + " to " + wgs84.name());
}
