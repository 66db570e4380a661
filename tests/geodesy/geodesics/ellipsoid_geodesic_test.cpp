/*
 * Checks the direct and inverse geodesic problems on an ellipsoid, and their great-circle
 * counterparts on the sphere of radius a, mostly against GeodSolve output. Inverse results are
 * compared by distance and azimuth. Direct results are compared by how far they land from the
 * expected point, measured with greatCircleDistance(), which has its own reference test below. The
 * remaining tests cover round trips, coincident, polar and nearly antipodal points, and positions
 * off the globe. Where a problem has no usable answer, the expected result is HUGE_VAL or a
 * default-constructed point.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <random>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/ellipsoid/ellipsoid.h"

namespace {

using namespace GeoMath;

// The CGeoPoint constructor takes radians, so table values must come through here. Latitude is
// first in both.
CGeoPoint degrees(double latitude, double longitude) {
    CGeoPoint point;
    point.setDegrees(latitude, longitude);
    return point;
}

// Azimuths compared on the circle, in radians.
double azimuthError(double azimuth, double expectedDegrees) {
    // GeodSolve gives directions west of north as negative degrees, while the inverse returns [0,
    // 2π). Normalizing the expected value lets −39.892° match 320.108°.
    return angleDifference(azimuth, normalizeAngle(expectedDegrees * kStoredDegToRad));
}

// Shared by the geodesic and great-circle tables; for the latter the ellipsoid supplies just its a
// as the radius. The azimuth is the one at the first point.
struct GeodesicRow {
    const char* ellipsoid;
    double lat1, lon1, lat2, lon2;
    double azimuth1;  // degrees
    double distance;  // metres
};

// GeodSolve -i -e 6378245 1/298.3 -p 6   (krass)
// GeodSolve -i -p 6                     (WGS84)
// fed "lat1 lon1 lat2 lon2"
const GeodesicRow kGeodesics[] = {
    {"krass", 55.75, 37.6167, 59.9333, 30.3167, -39.89240667568, 635747.414699},
    {"krass", 0, 0, 0, 90, 90.00000000000, 10018923.817398},
    {"krass", 10, 20, -30, 150, 120.82441592844, 14400841.479977},
    {"krass", 45, 10, 45.0001, 10.0001, 35.35523046925, 13.626341},
    {"krass", 89.9, 0, 89.9, 180, 0.00000000000, 22339.163165},
    {"krass", -33.87, 151.21, 51.47, -0.45, -40.55973317918, 17011214.344211},
    {"krass", -60, -70, -58, -65, 54.37774282893, 363467.249152},
    // An arc of about a quarter circle, where σ must not come from its sine (-p 9).
    {"krass", -54.412256225, 0, 35.768119728478, 0.680518982828, 0.55417580245494,
     9992007.389615024},
    // Nearly antipodal points that settle (-p 9).
    {"krass", 0, 0, 0.5, 179.5, 25.67371862928828, 19936630.019230120},
    {"krass", -45, 20, 44, -160.5, 164.44202390277960, 19887789.296304498},
    {"WGS84", 55.75, 37.6167, 59.9333, 30.3167, -39.89241449333, 635736.775261},
    {"WGS84", 0, 0, 0, 90, 90.00000000000, 10018754.171395},
    {"WGS84", 10, 20, -30, 150, 120.82441715622, 14400596.681977},
    {"WGS84", 45, 10, 45.0001, 10.0001, 35.35524355911, 13.626109},
    {"WGS84", 89.9, 0, 89.9, 180, 0.00000000000, 22338.795683},
    {"WGS84", -33.87, 151.21, 51.47, -0.45, -40.55971514019, 17010922.908708},
    {"WGS84", -60, -70, -58, -65, 54.37774995733, 363461.188165},
};

// Some rows can be checked by hand. A quarter of the equator is a·π/2 = 10018923.8 m for krass,
// and the pair at latitude 89.9 on opposite meridians runs straight over the pole, so its azimuth
// is 0 and its length about 0.2° of meridian.
TEST(EllipsoidGeodesic, InverseMatchesReference) {
    for (const GeodesicRow& row : kGeodesics) {
        SCOPED_TRACE(testing::Message() << row.ellipsoid << " " << row.lat1 << " " << row.lon1
                                        << " -> " << row.lat2 << " " << row.lon2);
        const CEllipsoid e(row.ellipsoid);
        const PolarVector v =
            e.geodesicInverse(degrees(row.lat1, row.lon1), degrees(row.lat2, row.lon2));
        EXPECT_NEAR(v.distance(), row.distance, 0.002);
        EXPECT_LT(azimuthError(v.azimuth(), row.azimuth1), 1e-8);
        // The circular comparison above is about direction, so the range [0, 2π) needs checks of
        // its own.
        EXPECT_GE(v.azimuth(), 0.0);
        EXPECT_LT(v.azimuth(), kTwoPi);
    }
}

// Results of the direct problem are compared by their great-circle distance from
// the expected point: a sphere is close enough at millimetres, and longitudes a
// whole turn apart give the same answer.
TEST(EllipsoidGeodesic, DirectMatchesReference) {
    // The reference inverse solutions, solved forward from the first point.
    for (const GeodesicRow& row : kGeodesics) {
        SCOPED_TRACE(testing::Message() << row.ellipsoid << " " << row.lat1 << " " << row.lon1
                                        << " -> " << row.lat2 << " " << row.lon2);
        const CEllipsoid e(row.ellipsoid);
        // The table's azimuth goes in unnormalized, so the direct problem also has to accept
        // negative angles.
        const CGeoPoint end = e.geodesicDirect(
            degrees(row.lat1, row.lon1), PolarVector(row.azimuth1 * kStoredDegToRad, row.distance));
        EXPECT_LT(e.greatCircleDistance(end, degrees(row.lat2, row.lon2)), 0.002);
    }
    // GeodSolve -e 6378245 1/298.3 -p 6 and GeodSolve -p 6, fed "lat1 lon1 azi1 s12"
    const struct {
        // Unlike the rows above, these fix the path in round numbers and take the end point from
        // the reference. Going 1000 km due west along the equator on krass gives 1e6/6378245 rad,
        // which is 8.983° west.
        const char* ellipsoid;
        double lat1, lon1, azimuth, distance, lat2, lon2;
    } rows[] = {
        {"krass", 55.75, 37.6167, -39.89, 635000, 59.92881831194, 30.32665751751},
        {"krass", 10, 20, 120.8, 14400000, -29.98328416412, 149.98676509195},
        {"krass", -60, -70, 54.4, 363000, -58.00366216565, -65.00453268702},
        {"krass", 0, 0, 270, 1000000, 0.0, -8.98300073344},
        {"WGS84", 55.75, 37.6167, -39.89, 635000, 59.92888504981, 30.32652173124},
        {"WGS84", 10, 20, 120.8, 14400000, -29.98280126472, 149.98924023776},
        {"WGS84", 0, 0, 270, 1000000, 0.0, -8.98315284120},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.ellipsoid << " " << row.lat1 << " " << row.lon1);
        const CEllipsoid e(row.ellipsoid);
        const CGeoPoint end = e.geodesicDirect(
            degrees(row.lat1, row.lon1), PolarVector(row.azimuth * kStoredDegToRad, row.distance));
        EXPECT_LT(e.greatCircleDistance(end, degrees(row.lat2, row.lon2)), 0.002);
    }
}

TEST(EllipsoidGeodesic, RandomPairsRoundTrip) {
    // A fixed seed makes a failure repeatable with the same build. The distributions are not
    // specified bit for bit by the standard, so another library may draw other pairs.
    std::mt19937 random(20240611);
    // The limits keep the starts away from the poles and the paths far shorter than the roughly
    // 20000 km to the antipode, where the inverse may refuse to answer.
    std::uniform_real_distribution<double> latitude(-80.0, 80.0), longitude(-180.0, 180.0),
        azimuth(0.0, 360.0), distance(1.0, 6.0e6);
    for (const char* id : {"krass", "WGS84", "bessel"}) {
        const CEllipsoid e(id);
        for (int i = 0; i < 300; ++i) {
            const CGeoPoint p1 = degrees(latitude(random), longitude(random));
            CGeoPoint p2 = e.geodesicDirect(
                p1, PolarVector(azimuth(random) * kStoredDegToRad, distance(random)));
            // The direct problem does not wrap the longitude, so a path across the 180° meridian
            // can end outside the usual range.
            p2.normalizeLongitude();
            SCOPED_TRACE(testing::Message() << id << " " << p1.latitude() << " " << p1.longitude()
                                            << " -> " << p2.latitude() << " " << p2.longitude());
            // The trip is judged by where it ends, not by comparing azimuths. Over a path of 1 m,
            // a harmless 10 µm sideways already turns the azimuth by 1e-5 rad.
            const PolarVector v = e.geodesicInverse(p1, p2);
            const CGeoPoint back = e.geodesicDirect(p1, v);
            // The direct problem stops at 1e-12 rad of arc, about 6 µm.
            ASSERT_LT(e.greatCircleDistance(back, p2), 1e-5);
        }
    }
}

TEST(EllipsoidGeodesic, DegenerateProblems) {
    const CEllipsoid e("WGS84");
    const CGeoPoint p = degrees(50.0, 10.0);
    // Between coincident points no direction exists; azimuth 0 is the agreed answer. The next
    // check extends this to 1e-13 rad, about 0.6 µm on the ground.
    EXPECT_EQ(e.geodesicInverse(p, p), PolarVector(0.0, 0.0));
    EXPECT_EQ(e.geodesicInverse(p, CGeoPoint(p.latitude() + 1e-13, p.longitude())),
              PolarVector(0.0, 0.0));
    // The same place written with longitudes a whole turn apart.
    EXPECT_EQ(e.geodesicInverse(degrees(30.0, -180.0), CGeoPoint(30.0 * kStoredDegToRad, kPi)),
              PolarVector(0.0, 0.0));

    const PolarVector fromPole = e.geodesicInverse(CGeoPoint(kHalfPi, 0.0), degrees(80.0, 45.0));
    // At a pole the azimuth is 0 by convention, whatever the longitude of the target. The south
    // pole below follows the same rule.
    EXPECT_EQ(fromPole.azimuth(), 0.0);
    // GeodSolve -i -p 6, fed "90 0 80 45"
    EXPECT_NEAR(fromPole.distance(), 1116825.857376, 0.002);
    // A quarter meridian, from the pole: GeodSolve -i -e 6378245 1/298.3 -p 9,
    // fed "-90 0 0 0"
    const PolarVector quarter =
        CEllipsoid("krass").geodesicInverse(CGeoPoint(-kHalfPi, 0.0), degrees(0.0, 0.0));
    EXPECT_EQ(quarter.azimuth(), 0.0);
    EXPECT_NEAR(quarter.distance(), 10002137.497542851, 0.002);

    const CGeoPoint start(0.5, 1.0);
    // A path this short returns the start itself.
    EXPECT_EQ(e.geodesicDirect(start, PolarVector(1.0, 1e-16)), start);
    // The longitude is not wrapped.
    const CGeoPoint across = e.geodesicDirect(CGeoPoint(0.0, 3.1), PolarVector(kHalfPi, 1e6));
    // The path adds about 1e6/6378137 ≈ 0.157 rad to 3.1, giving about 3.257, which is past π.
    // Callers that need the usual range have to normalize it themselves.
    EXPECT_GT(across.longitude(), kPi);
}

// A position counts as off the globe when its latitude is beyond a pole or a coordinate is
// infinite. One such end is enough for the inverse to refuse, and both parts of its result are
// then HUGE_VAL.
TEST(EllipsoidGeodesic, PositionsOffTheGlobeAreRefused) {
    const CEllipsoid e("krass");
    const double inf = HUGE_VAL;
    const struct {
        CGeoPoint p1, p2;
    } rows[] = {
        {degrees(100, 0), degrees(10, 20)},     {degrees(10, 20), degrees(-90.001, 0)},
        {CGeoPoint(inf, 0.0), degrees(10, 20)}, {CGeoPoint(-inf, 0.0), degrees(10, 20)},
        {CGeoPoint(0.2, inf), degrees(10, 20)}, {degrees(10, 20), CGeoPoint(0.2, -inf)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.p1.latitude() << " " << row.p1.longitude() << " -> "
                                        << row.p2.latitude() << " " << row.p2.longitude());
        const PolarVector v = e.geodesicInverse(row.p1, row.p2);
        EXPECT_EQ(v.distance(), HUGE_VAL);
        EXPECT_EQ(v.azimuth(), HUGE_VAL);
        const CGeoPoint end = e.geodesicDirect(row.p1, PolarVector(0.5, 1000.0));
        // The direct problem sees just p1. In the rows where p2 is the bad point it must still
        // give a real position, so the expected outcome is worked out from p1 alone.
        const bool startOff =
            std::fabs(row.p1.latitude()) > kHalfPi || std::isinf(row.p1.longitude());
        // Comparing the two flags tests both ways: a bad start must be refused, and a good one
        // must not be.
        EXPECT_EQ(startOff, end.latitude() == HUGE_VAL && end.longitude() == HUGE_VAL);
    }
    // A pole written in degrees is a position (a quarter meridian, as in
    // DegenerateProblems).
    EXPECT_NEAR(e.geodesicInverse(degrees(90, 0), degrees(0, 0)).distance(), 10002137.497542851,
                0.002);
}

TEST(EllipsoidGeodesic, NearlyAntipodalPointsAreRightOrRefused) {
    // GeodSolve -i -e 6378245 1/298.3 -p 9, fed "lat1 lon1 lat2 lon2". Where the
    // iteration does not settle the answer is (HUGE_VAL, HUGE_VAL), never the
    // last of two values it swings between; the last rows are far enough from
    // the antipode to settle, and must.
    const struct {
        GeodesicRow line;
        // True means an answer is required. False means a refusal is tolerated, not that it is
        // demanded.
        bool settles;
    } rows[] = {
        {{"krass", 0, 0, 0, 180, 0.0, 20004274.995085701}, false},
        {{"krass", 0, 0, 0, 179.9, 9.54705336628980, 20003351.810067371}, false},
        {{"krass", 0, 0, 0, 179.5, 55.97864731256733, 19981201.749730021}, false},
        {{"krass", 0, 0, 0.1, 179.8, 16.44395719201335, 19990056.378676292}, false},
        {{"krass", 10, 0, -10, 179.5, 57.30206016221875, 19981201.749730021}, false},
        {{"krass", 5, 0, -5, 179.95, 4.77510491531260, 20004044.196837336}, false},
        {{"krass", 30, 0, -29.5, 179.7, 15.59523854441597, 19944920.296241295}, true},
        {{"krass", 0, 0, 1, 179, 33.78438875791479, 19860848.769494671}, true},
        {{"krass", 20, 0, -20.2, 178.9, 110.51279578971440, 19914759.781000048}, true},
    };
    for (const auto& r : rows) {
        const GeodesicRow& row = r.line;
        SCOPED_TRACE(testing::Message()
                     << row.lat1 << " " << row.lon1 << " -> " << row.lat2 << " " << row.lon2);
        const PolarVector v =
            CEllipsoid(row.ellipsoid)
                .geodesicInverse(degrees(row.lat1, row.lon1), degrees(row.lat2, row.lon2));
        // A refusal has to be complete, with the azimuth at HUGE_VAL as well, and is accepted just
        // for rows that may fail to settle.
        if (v.distance() == HUGE_VAL) {
            EXPECT_FALSE(r.settles);
            EXPECT_EQ(v.azimuth(), HUGE_VAL);
            continue;
        }
        // Reached whenever a number came back, even in a row marked false, so an unsettled value
        // cannot pass as an answer.
        EXPECT_NEAR(v.distance(), row.distance, 0.002);
        EXPECT_LT(azimuthError(v.azimuth(), row.azimuth1), 1e-8);
    }
}

// GeodSolve -i -e 6378245 0 -p 6 (the sphere of krass's a), fed "lat1 lon1 lat2 lon2"
const GeodesicRow kGreatCircles[] = {
    {"krass", 55.75, 37.6167, 59.9333, 30.3167, -39.83812400329, 634872.739720},
    {"krass", 0, 0, 0, 90, 90.00000000000, 10018923.817398},
    {"krass", 10, 20, -30, 150, 120.81688263043, 14407519.633917},
    {"krass", 45, 10, 45.0001, 10.0001, 35.26433075508, 13.634024},
    {"krass", 89.9, 0, 89.9, 180, 0.00000000000, 22264.275150},
    {"krass", -33.87, 151.21, 51.47, -0.45, -40.68425930448, 17034893.528812},
};

// Each pair goes through both inverse forms and through the separate distance and azimuth
// functions, so all of them are tied to the same reference.
TEST(GreatCircle, InverseFormsMatchReference) {
    for (const GeodesicRow& row : kGreatCircles) {
        SCOPED_TRACE(testing::Message()
                     << row.lat1 << " " << row.lon1 << " -> " << row.lat2 << " " << row.lon2);
        const CEllipsoid e(row.ellipsoid);
        const CGeoPoint p1 = degrees(row.lat1, row.lon1), p2 = degrees(row.lat2, row.lon2);
        const PolarVector haversine = e.greatCircleInverse(p1, p2);
        EXPECT_NEAR(haversine.distance(), row.distance, 0.001);
        EXPECT_LT(azimuthError(haversine.azimuth(), row.azimuth1), 1e-9);
        const PolarVector cosines = e.greatCircleInverseByCosines(p1, p2);
        // The limit is ten times wider than for the haversine because a cosine near 1 says little
        // about a small angle. For the 13.6 m row the arc is about 2.1e-6 rad, and a single
        // rounding of 1.1e-16 in the cosine already moves the distance by about 0.3 mm.
        EXPECT_NEAR(cosines.distance(), row.distance, 0.01);
        EXPECT_LT(azimuthError(cosines.azimuth(), row.azimuth1), 1e-9);
        EXPECT_NEAR(e.greatCircleDistance(p1, p2), row.distance, 0.001);
        EXPECT_LT(azimuthError(e.greatCircleAzimuth(p1, p2), row.azimuth1), 1e-9);
    }
}

// The last row crosses the 180° meridian, from 170° east to about 162.7° west, so it exercises the
// wrapping of the longitude in both forms.
TEST(GreatCircle, DirectFormsMatchReference) {
    const CEllipsoid e("krass");
    // GeodSolve -e 6378245 0 -p 6, fed "lat1 lon1 azi1 s12"
    const struct {
        double lat1, lon1, azimuth, distance, lat2, lon2;
    } rows[] = {
        {55.75, 37.6167, -39.89, 635000, 59.93038133313, 30.30791620721},
        {10, 20, 120.8, 14400000, -30.00175404713, 149.92058460400},
        {-60, -70, 54.4, 363000, -58.00207033903, -64.99266848662},
        {0, 0, 270, 1000000, 0.0, -8.98300073344},
        {10, 170, 80, 3000000, 13.43211156473, -162.68617175822},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.lat1 << " " << row.lon1 << " " << row.azimuth);
        const CGeoPoint start = degrees(row.lat1, row.lon1);
        const PolarVector path(row.azimuth * kStoredDegToRad, row.distance);
        const CGeoPoint expected = degrees(row.lat2, row.lon2);
        const CGeoPoint direct = e.greatCircleDirect(start, path);
        const CGeoPoint destination = e.greatCircleDestination(start, path);
        EXPECT_LT(e.greatCircleDistance(direct, expected), 0.001);
        EXPECT_LT(e.greatCircleDistance(destination, expected), 0.001);
        // The two forms promise different ranges: this one is half-open, [−π, π), while the
        // destination form is held just to |longitude| ≤ π.
        EXPECT_GE(direct.longitude(), -kPi);
        EXPECT_LT(direct.longitude(), kPi);
        EXPECT_LE(std::fabs(destination.longitude()), kPi);
    }
}

TEST(GreatCircle, SpecialCases) {
    const CEllipsoid e("krass");
    const double r = e.a();

    const PolarVector fromPole = e.greatCircleInverse(CGeoPoint(kHalfPi, 0.0), degrees(60.0, 45.0));
    EXPECT_EQ(fromPole.azimuth(), 0.0);
    // From the pole to latitude 60° is 30° of arc, about 3339.6 km on this sphere.
    EXPECT_NEAR(fromPole.distance(), r * (kHalfPi - 60.0 * kStoredDegToRad), 1e-6);
    EXPECT_EQ(e.greatCircleInverse(degrees(12.0, 34.0), degrees(12.0, 34.0)),
              PolarVector(0.0, 0.0));
    // The cosine form must also give exactly zero here, although rounding could leave its cosine
    // slightly off 1.
    EXPECT_EQ(e.greatCircleInverseByCosines(degrees(12.0, 34.0), degrees(12.0, 34.0)),
              PolarVector(0.0, 0.0));

    // West of the start, both forms give an azimuth in (π, 2π).
    const CGeoPoint p1 = degrees(40.0, 10.0), west = degrees(45.0, -20.0);
    const double azimuth = e.greatCircleInverse(p1, west).azimuth();
    EXPECT_GT(azimuth, kPi);
    EXPECT_LT(azimuth, kTwoPi);
    // A cosine alone cannot tell east from west, so this confirms that the second form picks the
    // western side as well.
    EXPECT_NEAR(e.greatCircleInverseByCosines(p1, west).azimuth(), azimuth, 1e-12);

    // No distance: the start, its longitude brought into [−π, π).
    EXPECT_NEAR(e.greatCircleDirect(CGeoPoint(0.3, 0.2), PolarVector(1.0, 0.0)).longitude(), 0.2,
                1e-15);
    // The range is half-open, so a start at π comes back as −π.
    EXPECT_NEAR(e.greatCircleDirect(CGeoPoint(0.3, kPi), PolarVector(1.0, 0.0)).longitude(), -kPi,
                1e-15);
    // Unlike greatCircleDirect(), this form hands back the start for a negligible path without
    // wrapping it: longitude 7.0 stays 7.0.
    EXPECT_EQ(e.greatCircleDestination(CGeoPoint(0.3, 7.0), PolarVector(1.0, 1e-16)),
              CGeoPoint(0.3, 7.0));
    // Due north onto the equator keeps the start longitude.
    EXPECT_EQ(e.greatCircleDirect(CGeoPoint(-0.2, 0.7), PolarVector(0.0, 0.2 * r)),
              CGeoPoint(0.0, 0.7));
}

TEST(GreatCircle, IntersectionsAndIntermediatePoints) {
    const CEllipsoid e("krass");
    const CGeoPoint equatorA = degrees(0.0, 0.0), equatorB = degrees(0.0, 90.0);
    const CGeoPoint meridianA = degrees(10.0, 30.0), meridianB = degrees(20.0, 30.0);
    // The inputs stand for whole circles, not arcs: the crossing at latitude 0 lies outside the
    // stretch from 10° to 20° that defines the meridian. Two great circles meet at two opposite
    // points, here at longitudes 30° and −150°.
    const CGeoPoint crossing = e.greatCircleIntersection(equatorA, equatorB, meridianA, meridianB);
    EXPECT_NEAR(crossing.latitude(), 0.0, 1e-14);
    EXPECT_NEAR(crossing.longitude(), 30.0 * kStoredDegToRad, 1e-14);
    // The crossing near the second circle's points is the one returned.
    const CGeoPoint farSide =
        e.greatCircleIntersection(equatorA, equatorB, degrees(10.0, -150.0), degrees(20.0, -150.0));
    EXPECT_NEAR(farSide.longitude(), -150.0 * kStoredDegToRad, 1e-14);
    // Two close points still fix their circle.
    const CGeoPoint close = e.greatCircleIntersection(equatorA, equatorB, degrees(1.0, 30.0),
                                                      degrees(1.0 + 1e-9, 30.0));
    // The points are 1e-9 degrees apart, about 0.1 mm on the ground, so the direction of their
    // circle carries fewer digits and the tolerance is wider.
    EXPECT_NEAR(close.longitude(), 30.0 * kStoredDegToRad, 1e-9);

    // A default-constructed point is the answer when there is no single result.
    const CGeoPoint none;
    // No unique crossing exists in these three cases: the circles coincide, two equal points fix
    // no circle, and two antipodal points lie on infinitely many.
    EXPECT_EQ(e.greatCircleIntersection(equatorA, equatorB, equatorA, equatorB), none);
    EXPECT_EQ(e.greatCircleIntersection(equatorA, equatorA, meridianA, meridianB), none);
    EXPECT_EQ(e.greatCircleIntersection(equatorA, degrees(0.0, 180.0), meridianA, meridianB), none);

    const CGeoPoint middle = e.greatCircleIntermediate(equatorA, equatorB, 0.5);
    EXPECT_NEAR(middle.latitude(), 0.0, 1e-15);
    EXPECT_NEAR(middle.longitude(), 45.0 * kStoredDegToRad, 1e-15);
    const CGeoPoint a = degrees(50.0, 5.0), b = degrees(-20.0, 100.0);
    // Fractions 0 and 1 must reproduce the end points, up to rounding.
    EXPECT_TRUE(e.greatCircleIntermediate(a, b, 0.0).nearlyEqual(a, 1e-14));
    EXPECT_TRUE(e.greatCircleIntermediate(a, b, 1.0).nearlyEqual(b, 1e-14));
    const CGeoPoint third = e.greatCircleIntermediate(a, b, 1.0 / 3.0);
    // The fraction is measured along the arc, so one third splits the distance 1 : 2.
    EXPECT_NEAR(e.greatCircleDistance(a, third), e.greatCircleDistance(a, b) / 3.0, 1e-6);
    EXPECT_NEAR(e.greatCircleDistance(third, b), 2.0 * e.greatCircleDistance(a, b) / 3.0, 1e-6);
    // Equal ends give that point for a fraction in between, even though the arc has zero length.
    EXPECT_EQ(e.greatCircleIntermediate(a, a, 0.5), a);
    // Between antipodal points no path is singled out, so there is no midpoint to return.
    EXPECT_EQ(e.greatCircleIntermediate(equatorA, degrees(0.0, 180.0), 0.5), none);
}

TEST(GreatCircle, RoundingNeverLeavesNaNOrADomainError) {
    const CEllipsoid e("sphere");
    for (int i = 1; i < 2000; ++i) {
        // Runs from just above the equator to just below the pole, so that many different
        // roundings of the sines and cosines are met.
        const double phi = i * (kHalfPi / 2000.0);
        SCOPED_TRACE(phi);
        // Library functions set errno but do not clear it, so it is reset for each latitude. An
        // arc sine or arc cosine whose argument rounds to slightly above 1 can report a domain
        // error there.
        errno = 0;
        // Straight onto the pole.
        const CGeoPoint pole =
            e.greatCircleDirect(CGeoPoint(phi, 0.3), PolarVector(0.0, (kHalfPi - phi) * e.a()));
        const CGeoPoint destination = e.greatCircleDestination(
            CGeoPoint(phi, 0.3), PolarVector(0.0, (kHalfPi - phi) * e.a()));
        const CGeoPoint same(phi, 0.3);
        const double cosines = e.greatCircleInverseByCosines(same, same).distance();
        // The antipode has the opposite latitude and a longitude π away, which puts the haversine
        // at its upper limit of 1.
        const double antipode = e.greatCircleDistance(same, CGeoPoint(-phi, 0.3 - kPi));
        // A NaN fails this check too, since comparisons with it are false.
        ASSERT_NEAR(pole.latitude(), kHalfPi, 1e-7);
        ASSERT_NEAR(destination.latitude(), kHalfPi, 1e-7);
        // The cosine of a tiny angle keeps only about 1e-8 rad of it.
        ASSERT_LT(cosines, 0.2);
        // Near π the arc sine keeps only about 1e-8 rad as well.
        ASSERT_NEAR(antipode, kPi * e.a(), 0.5);
        ASSERT_EQ(errno, 0);
    }
    const CGeoPoint unset(std::nan(""), 0.0);
    // Keeping arguments within range must not turn an undefined input into a plausible distance;
    // NaN has to come through.
    EXPECT_TRUE(std::isnan(e.greatCircleDistance(unset, CGeoPoint(0.0, 0.0))));
}

}  // namespace
