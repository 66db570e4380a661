/*
 * Drives the CGeoProjection holder through its public calls: a setter builds one projection inside
 * it, and forward, inverse, convergence and the grid conversions then go through that projection
 * and the holder's rotation. An empty holder, or one given an invalid ellipsoid, must answer fixed
 * values instead. Copying is checked as a rebuild from type, ellipsoid and rotation, including
 * what is left behind when the type code is unknown. Error codes travel through errno, so some
 * tests clear it before the call they examine.
 */
#include "geodesy/projections/geo_projection.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <functional>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/projections/projection_math.h"
#include "tests/geodesy/projections/projection_test_support.h"

using namespace GeoMath;
using namespace projection_test;

namespace {

// An infinite major axis is what makes the holder and its setters treat this ellipsoid as invalid.
const CEllipsoid invalid(HUGE_VAL, 0.0, "invalid");

// Compares with exact equality, because both points come from the same arithmetic on the same
// parameters. A tolerance could hide a copy built on a slightly different ellipsoid.
void expectSamePlanePoint(const CPlanePoint& a, const CPlanePoint& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
}

// A holder whose type code can be damaged, as only memory corruption could do otherwise.
class DamagedProjection : public CGeoProjection {
  public:
    // Changes the code alone. The projection already built stays as it was, so the mismatch shows
    // up when a copy is made from the code.
    void damageType(int code) { type_ = code; }
};

}  // namespace

TEST(GeoProjection, DefaultHolderAnswersTheFixedValues) {
    const CGeoProjection holder;
    EXPECT_FALSE(holder.isValid());
    EXPECT_EQ(holder.type(), CGeoProjection::NoProjection);
    EXPECT_TRUE(failed(holder.forward(CGeoPoint(0.5, 0.5))));
    EXPECT_TRUE(failed(holder.extent()));
    EXPECT_EQ(holder.inverse(CPlanePoint(0.0, 0.0)).latitude(), HUGE_VAL);
    // Both texts are compared letter for letter, spelling included, so a change to the holder's
    // string has to be made here too.
    EXPECT_EQ(holder.projectionName(), "Not itialized");
    EXPECT_EQ(holder.projectionId(), "Not itialized");
    EXPECT_EQ(holder.toGridPolar(CGeoPoint(0.0, 0.0), PolarVector(0.0, 1000.0)).distance(),
              HUGE_VAL);
    EXPECT_EQ(holder.fromGridPolar(CGeoPoint(0.0, 0.0), PolarVector(0.0, 1000.0)).distance(),
              HUGE_VAL);
    // Convergence answers 0.0 here, not HUGE_VAL. That is also a true value on a central meridian,
    // so a caller has to ask isValid() to tell the two apart.
    EXPECT_EQ(holder.meridianConvergence(CGeoPoint(0.5, 0.5)), 0.0);
}

TEST(GeoProjection, EachSetterBuildsItsProjection) {
    struct Row {
        std::function<void(CGeoProjection&)> set;
        int type;
        const char* name;
    };
    // Argument order differs between the setters. Those with an origin take latitude first, as in
    // (0.5, 0.1), while Mercator and Bonne take the central meridian first, as in (0.1, 0.5).
    // Swapping a pair would centre the projection on longitude 0.5, and x at longitude 0.1 would
    // no longer be zero.
    const Row rows[] = {
        {[](CGeoProjection& h) { h.setOrthographic(0.5, 0.1, krass); },
         CGeoProjection::Orthographic, "Orthographic"},
        {[](CGeoProjection& h) { h.setTransverseMercator(0.5, 0.1, krass); },
         CGeoProjection::TransverseMercator, "Transverse Mercator"},
        {[](CGeoProjection& h) { h.setGnomonic(0.5, 0.1, krass); }, CGeoProjection::Gnomonic, ""},
        {[](CGeoProjection& h) { h.setAitoff(0.1, krass); }, CGeoProjection::Aitoff, "Aitoff"},
        {[](CGeoProjection& h) { h.setWinkelTripel(0.1, HUGE_VAL, krass); },
         CGeoProjection::WinkelTripel, "Winkel Tripel"},
        {[](CGeoProjection& h) { h.setWagner4(0.1, krass); }, CGeoProjection::Wagner4, "Wagner IV"},
        {[](CGeoProjection& h) { h.setWagner5(0.1, krass); }, CGeoProjection::Wagner5, "Wagner V"},
        {[](CGeoProjection& h) { h.setMollweide(0.1, krass); }, CGeoProjection::Mollweide,
         "Mollweide"},
        {[](CGeoProjection& h) { h.setMercator(0.1, 0.5, krass); }, CGeoProjection::Mercator,
         "Mercator"},
        {[](CGeoProjection& h) { h.setBonne(0.1, 0.5, krass); }, CGeoProjection::Bonne, "Bonne"},
        {[](CGeoProjection& h) { h.setStereographic(0.5, 0.1, krass); },
         CGeoProjection::Stereographic, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        // A new holder for each row keeps the type and rotation of one setter from reaching the
        // next.
        CGeoProjection holder;
        row.set(holder);
        EXPECT_TRUE(holder.isValid());
        EXPECT_EQ(holder.type(), row.type);
        EXPECT_EQ(holder.projectionName(), row.name);
        // Each projection is centred on longitude 0.1.
        const CPlanePoint onCentralMeridian = holder.forward(CGeoPoint(0.5, 0.1));
        EXPECT_EQ(errno, 0);
        EXPECT_NEAR(onCentralMeridian.x, 0.0, 1e-6);
    }
}

TEST(GeoProjection, GnomonicAroundItsCentre) {
    CGeoProjection holder;
    const CGeoPoint centre(deg(55.5), deg(37.3));
    holder.setGnomonic(centre.latitude(), centre.longitude(), krass);
    const CPlanePoint origin = holder.forward(centre);
    EXPECT_NEAR(origin.x, 0.0, 1e-9);
    EXPECT_NEAR(origin.y, 0.0, 1e-9);
    EXPECT_EQ(holder.inverse(CPlanePoint(0.0, 0.0)), centre);
    // A built projection without an id of its own answers this text, which differs from the one an
    // empty holder gives.
    EXPECT_EQ(holder.projectionId(), "Not specified");
}

TEST(GeoProjection, RotationTurnsThePlane) {
    CGeoProjection holder;
    holder.setTransverseMercator(0.0, deg(9), krass);
    const CGeoPoint east(deg(50), deg(10));
    const CPlanePoint plain = holder.forward(east);
    EXPECT_EQ(holder.meridianConvergence(CGeoPoint(deg(50), deg(9))), 0.0);

    // The plane turns clockwise, so at a quarter turn (x, y) becomes (y, -x). The point at 50 N,
    // 10 E goes from about (71696, 5541424) to (5541424, -71696), and the convergence on the
    // central meridian grows from 0 to the rotation itself.
    holder.setRotation(kHalfPi);
    EXPECT_EQ(holder.rotation(), kHalfPi);
    const CPlanePoint turned = holder.forward(east);
    EXPECT_NEAR(turned.x, plain.y, 1e-6);
    EXPECT_NEAR(turned.y, -plain.x, 1e-6);
    EXPECT_NEAR(holder.meridianConvergence(CGeoPoint(deg(50), deg(9))), kHalfPi, 1e-9);

    // A later setter keeps the holder's rotation.
    holder.setTransverseMercator(0.0, deg(9), krass);
    EXPECT_NEAR(holder.forward(east).y, -plain.x, 1e-6);
}

TEST(GeoProjection, MeridianConvergenceIsZeroWhereItCannotBeFormed) {
    CGeoProjection holder;
    holder.setMercator(0.0, 0.0, krass);
    // The pole, a longitude of 11 radians (more than the 6.28 of a full turn) and a NaN latitude
    // are answered with a plain 0.0, as an empty holder does.
    EXPECT_EQ(holder.meridianConvergence(CGeoPoint(kHalfPi, 0.0)), 0.0);
    EXPECT_EQ(holder.meridianConvergence(CGeoPoint(0.0, 11.0)), 0.0);
    EXPECT_EQ(holder.meridianConvergence(CGeoPoint(NAN, 0.0)), 0.0);
    // Mercator fails 1e-10 short of the pole, so the difference cannot be formed there.
    EXPECT_EQ(holder.meridianConvergence(CGeoPoint(kHalfPi - 5e-11, 0.0)), 0.0);

    CGeoProjection transverse;
    transverse.setTransverseMercator(0.0, 0.0, krass);
    // East of the central meridian the meridians lean towards it: negative convergence.
    EXPECT_LT(transverse.meridianConvergence(CGeoPoint(deg(50), deg(3))), -0.03);
}

TEST(GeoProjection, InvalidOwnEllipsoidBlocksEveryGuardedCall) {
    CGeoProjection holder;
    holder.setGnomonic(0.5, 0.5, krass);
    // The holder's own ellipsoid is checked apart from the one the projection was built on. Making
    // it invalid afterwards is enough to block a gnomonic projection that was built correctly on
    // krass.
    holder.setEllipsoid(invalid);
    EXPECT_FALSE(holder.isValid());
    EXPECT_TRUE(failed(holder.forward(CGeoPoint(0.5, 0.5))));
    EXPECT_EQ(holder.projectionName(), "Not itialized");
}

TEST(GeoProjection, InvalidSetterEllipsoidFallsBackToKrassovsky) {
    CGeoProjection onInvalid;
    // Cleared first so that the code read below can only come from the setter.
    errno = 0;
    onInvalid.setMercator(0.0, 0.0, invalid);
    EXPECT_EQ(errno, errInvalidEllipsoid);
    CGeoProjection onKrass;
    onKrass.setMercator(0.0, 0.0, krass);
    const CGeoPoint point(0.7, 0.2);
    // The setter reports the bad ellipsoid but still builds a projection, and its results equal
    // those on krass to the last bit.
    expectSamePlanePoint(onInvalid.forward(point), onKrass.forward(point));
}

TEST(GeoProjection, CopiesProjectTheSameAsTheirSource) {
    CGeoProjection source;
    // The rotation is set before the projection here and after it in other tests. Both orders have
    // to work.
    source.setRotation(0.3);
    source.setTransverseMercator(deg(10), deg(9), wgs84);
    const CGeoPoint point(deg(50), deg(11));
    const CPlanePoint expected = source.forward(point);

    const CGeoProjection copy(source);
    EXPECT_EQ(copy.type(), CGeoProjection::TransverseMercator);
    EXPECT_EQ(copy.rotation(), 0.3);
    // Built again on WGS84, not on the holder's own krass.
    expectSamePlanePoint(copy.forward(point), expected);

    CGeoProjection assigned;
    // The target starts with another projection and ellipsoid, so the assignment has to replace
    // both and take over the rotation.
    assigned.setMollweide(0.0, krass);
    assigned = source;
    expectSamePlanePoint(assigned.forward(point), expected);

    // Copies are independent of their source.
    source.setGnomonic(0.0, 0.0, krass);
    expectSamePlanePoint(copy.forward(point), expected);

    // Self-assignment goes through a reference. An assignment that dropped its own projection
    // before reading the source would lose it here.
    CGeoProjection& alias = assigned;
    assigned = alias;
    expectSamePlanePoint(assigned.forward(point), expected);

    CGeoProjection empty;
    // Copying NoProjection is a normal case that leaves an empty holder, unlike an unknown code,
    // which throws.
    empty = CGeoProjection();
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.type(), CGeoProjection::NoProjection);
}

TEST(GeoProjection, CopyingABadTypeCodeThrowsZero) {
    DamagedProjection damaged;
    damaged.setRotation(0.25);
    damaged.setGnomonic(0.5, 0.5, krass);
    damaged.damageType(12);

    CGeoProjection target;
    target.setMercator(0.0, 0.0, krass);
    try {
        // Only the CGeoProjection part is assigned. Type and rotation are taken over before the
        // projection is rebuilt, so when the rebuild throws, the target holds code 12 and rotation
        // 0.25, and its former Mercator is gone.
        target = damaged;
        FAIL() << "no exception";
    } catch (int code) {
        EXPECT_EQ(code, 0);
    }
    EXPECT_EQ(target.type(), 12);
    EXPECT_EQ(target.rotation(), 0.25);
    EXPECT_FALSE(target.isValid());

    // The braces matter: with parentheses the statement would declare a new empty holder named
    // damaged, and nothing would be copied or thrown.
    EXPECT_THROW(CGeoProjection{damaged}, int);
}

TEST(GeoProjection, GridPolarAndGridGreatCircles) {
    CGeoProjection holder;
    holder.setGnomonic(deg(50), deg(10), krass);
    holder.setRotation(0.2);
    const CGeoPoint start(deg(50), deg(10));
    const CGeoPoint target(deg(51), deg(12));

    // Grid azimuth is the geographic azimuth plus the rotation, and the distance passes through
    // unchanged. gridDirect takes the rotation off again, so the pair returns to the target.
    const PolarVector grid = holder.gridInverse(start, target);
    const PolarVector geographic = krass.greatCircleInverse(start, target);
    EXPECT_NEAR(grid.azimuth(), geographic.azimuth() + 0.2, 1e-12);
    EXPECT_EQ(grid.distance(), geographic.distance());
    const CGeoPoint reached = holder.gridDirect(start, grid);
    EXPECT_NEAR(reached.latitude(), target.latitude(), 1e-12);
    EXPECT_NEAR(reached.longitude(), target.longitude(), 1e-12);

    // From the centre of a gnomonic projection great circles are straight grid lines,
    // turned by the rotation.
    const PolarVector onGrid = holder.toGridPolar(start, PolarVector(0.5, 100000.0));
    EXPECT_NEAR(onGrid.azimuth(), 0.5 + 0.2, 1e-9);
    const PolarVector back = holder.fromGridPolar(start, onGrid);
    EXPECT_NEAR(back.azimuth(), 0.5, 1e-9);
    EXPECT_NEAR(back.distance(), 100000.0, 1e-6);
}
