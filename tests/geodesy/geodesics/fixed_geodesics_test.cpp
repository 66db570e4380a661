/*
 * Checks geodesic lines on an ellipsoid with semi-axes kA and kB, along with local offsets,
 * geocentric and spherical coordinates and the conversion of angles to seconds of time. Inverse
 * and direct solutions are held against reference tables, then against each other on random lines.
 * Near the antipode, plainInverse and solveInverse run on the same input and must agree exactly.
 * HUGE_VAL marks a refused answer and is kept apart from NaN. Geodetic points hold longitude in x,
 * latitude in y and height in z, in radians and metres, and lonLat builds them from degrees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "geodesy/geodesics/fixed_geodesics.h"
#include "geometry/math/angles.h"

namespace {

constexpr double kA = 6378138.12;
// The polar semi-axis, kA times 1 − 0.003352814, so it has to change together with kA and the
// flattening used in the reference runs.
constexpr double kB = 6356753.409217331;

// (longitude, latitude, height) from degrees.
Point3d lonLat(double latitude, double longitude, double height = 0.0) {
    // The arguments come latitude first, as in the tables, but the point stores longitude first.
    return {longitude * Angle::kRadiansPerDegree, latitude * Angle::kRadiansPerDegree, height};
}

double azimuthError(double azimuth, double expectedDegrees) {
    // The remainder folds the difference into −π to π, so a table value of −39.89° matches an
    // answer of 320.11°.
    const double d = std::fabs(
        std::remainder(azimuth - expectedDegrees * Angle::kRadiansPerDegree, Angle::kTwoPi));
    return d;
}

// Metres between two nearby positions.
double separation(const Point3d& p, const Point3d& q) {
    // Folding the longitude difference keeps two points on either side of the 180° meridian close
    // together.
    const double dLon = std::remainder(p.x - q.x, Angle::kTwoPi);
    // A flat approximation: a step in longitude shrinks with the cosine of the latitude, to half
    // at 60°. It holds only for short separations, which is enough for measuring errors.
    return std::hypot((p.y - q.y) * kA, dLon * kA * std::cos(q.y));
}

// Both problems are solved to about 0.1 mm on lines of every length.
constexpr double kSolution = 1e-4;

// GeodSolve -i -e 6378138.12 0.003352814 -p 6 (-p 9 for the rows with more
// digits), fed "lat1 lon1 lat2 lon2"
const struct InverseRow {
    double lat1, lon1, lat2, lon2;
    double azimuth;  // degrees
    // Metres, while the azimuth belongs to the first point of the line and lies between −180° and
    // 180°.
    double distance;
} kInverse[] = {
    {55.75, 37.6167, 59.9333, 30.3167, -39.89241454756, 635736.887766},
    {0, 0, 0, 90, 90.00000000000, 10018755.930687},
    {10, 20, -30, 150, 120.82441716474, 14400599.204095},
    {89.9, 0, 89.9, 180, 0.00000000000, 22338.799680},
    {-33.87, 151.21, 51.47, -0.45, -40.55971501506, 17010925.872292},
    {-60, -70, -58, -65, 54.37775000678, 363461.252637},
    {-10, -50, 12, -20, 54.44927755159, 4114776.845664},
    {29.551643686, 133.189161707, 31.573292957, 179.279230605, 75.04721091730968,
     4394704.621719349},
    {60, 30, 58.20716039402720, 74.32772988840689, 75.00000000000001, 2500000.0},
    // Short lines, where the iteration's last pass matters most.
    {47.4582, 8.5555, 47.4583, 8.5556, 34.14549085718, 13.433765},
    {47.4582, 8.5555, 47.4582, 8.5557, 89.99992632157, 15.080672},
    {-33.9, 151.2, -33.89983056479037, 151.20007395581638, 19.99999999803668, 19.999999998},
    {55, 37, 54.99963364542226, 37.00029717796500, 155.00000000008498, 45.0},
    {0, 37, -0.00089062992215, 36.99984400921532, -170.00000000006847, 100.0},
    {47.4582, 8.5555, 47.45887457002816, 8.55377719257667, -60.00000000007401, 149.999999999},
};

TEST(FixedGeodesics, InverseMatchesReference) {
    for (const InverseRow& row : kInverse) {
        SCOPED_TRACE(testing::Message()
                     << row.lat1 << " " << row.lon1 << " -> " << row.lat2 << " " << row.lon2);
        // Starts outside the valid range, so an azimuth that is never written fails the range
        // check below.
        double azimuth = -1.0;
        const double distance =
            vincentyInverse(lonLat(row.lat1, row.lon1), lonLat(row.lat2, row.lon2), &azimuth);
        EXPECT_NEAR(distance, row.distance, kSolution);
        // The azimuth to within 0.1 mm across the line, or 1e-8 rad on long lines.
        EXPECT_LT(azimuthError(azimuth, row.azimuth), std::max(kSolution / row.distance, 1e-8));
        EXPECT_GE(azimuth, 0.0);
        EXPECT_LT(azimuth, Angle::kTwoPi);
        // Leaving out the azimuth pointer must not change the distance by even one bit.
        EXPECT_EQ(vincentyInverse(lonLat(row.lat1, row.lon1), lonLat(row.lat2, row.lon2)),
                  distance);
    }
}

TEST(FixedGeodesics, NearlyAntipodalPointsAreRightOrRefused) {
    // GeodSolve -i -e 6378138.12 0.003352814 -p 9, fed "lat1 lon1 lat2 lon2".
    // The iteration may give up this close to the antipode, but where it
    // answers the answer is right; the first rows are far enough to settle.
    const struct {
        InverseRow line;
        // True means a refusal is a failure. False only permits one: an answer is still accepted
        // if it matches the reference.
        bool settles;
    } rows[] = {
        {{0, 0, 0.5, 179.5, 25.67186006515254, 19936292.052983090}, true},
        {{30, 0, -29.5, 179.7, 15.59420578792100, 19944581.528918836}, true},
        {{-45, 20, 44, -160.5, 164.44251710165705, 19887451.391550776}, true},
        {{0, 0, 1, 179, 33.78297813841927, 19860512.702609036}, true},
        {{20, 0, -20.2, 178.9, 110.51503819191791, 19914424.982949369}, true},
        {{0, 0, 0, 180, 0.0, 20003934.937926117}, false},
        {{0, 0, 0, 179.9, 9.54566311849688, 20003011.901565418}, false},
        {{0, 0, 0, 179.5, 55.96641086668316, 19980865.407063458}, false},
        {{0, 0, 0.1, 179.8, 16.44190372389071, 19989716.958082318}, false},
        {{10, 0, -10, 179.5, 57.28919144109611, 19980865.407063458}, false},
        {{5, 0, -5, 179.95, 4.77441437900186, 20003704.176842771}, false},
    };
    for (const auto& row : rows) {
        const InverseRow& line = row.line;
        SCOPED_TRACE(testing::Message()
                     << line.lat1 << " " << line.lon1 << " -> " << line.lat2 << " " << line.lon2);
        double azimuth = 0.0;
        const double distance =
            vincentyInverse(lonLat(line.lat1, line.lon1), lonLat(line.lat2, line.lon2), &azimuth);
        // A refusal has to show in the azimuth as well as in the distance. There is then nothing
        // to compare with the reference, so the row ends here.
        if (distance == HUGE_VAL) {
            EXPECT_FALSE(row.settles);
            EXPECT_EQ(azimuth, HUGE_VAL);
            continue;
        }
        EXPECT_NEAR(distance, line.distance, kSolution);
        EXPECT_LT(azimuthError(azimuth, line.azimuth), 1e-8);
    }
}

TEST(FixedGeodesics, DirectMatchesReference) {
    // GeodSolve -e 6378138.12 0.003352814 -p 6 (-p 9 for the rows with more
    // digits), fed "lat1 lon1 azi1 s12"
    const struct {
        double lat1, lon1, azimuth, distance, lat2, lon2;
    } rows[] = {
        {55.75, 37.6167, -39.89, 635000, 59.92888435389, 30.32652318591},
        {10, 20, 120.8, 14400000, -29.98280622455, 149.98921473221},
        {-60, -70, 54.4, 363000, -58.00362737392, -65.00445545744},
        {0, 0, 270, 1000000, 0.0, -8.98315126376},
        {47.4582, 8.5555, 33, 25, 47.45838858416, 8.55568057583},
        {60, 30, 75, 2500000, 58.20716039402720, 74.32772988840689},
        {-10, -50, 54.45, 4114776.85, 11.99964211708954, -19.99974536081344},
        {0, 37, 190, 100, -0.00089062992215, 36.99984400921532},
        {55, 37, 155, 45, 54.99963364542226, 37.00029717796500},
        {-33.9, 151.2, 20, 20, -33.89983056479037, 151.20007395581638},
        {47.4582, 8.5555, 300, 150, 47.45887457002816, 8.55377719257667},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.lat1 << " " << row.lon1 << " " << row.azimuth << " " << row.distance);
        const Point3d end = vincentyDirect(lonLat(row.lat1, row.lon1, 123.0), row.distance,
                                           row.azimuth * Angle::kRadiansPerDegree);
        // Comparing metres on the ground gives one bound for both coordinates, where equal errors
        // in degrees would mean different distances at different latitudes.
        EXPECT_LT(separation(end, lonLat(row.lat2, row.lon2)), kSolution);
        // The end point takes over the height of the start unchanged; the line itself is solved on
        // the ellipsoid.
        EXPECT_EQ(end.z, 123.0);
    }
}

TEST(FixedGeodesics, RandomPairsRoundTrip) {
    // The fixed seed repeats the same engine sequence on each run. How the distributions map it to
    // numbers is up to the standard library, so the pairs can differ between platforms.
    std::mt19937 random(7);
    // Lines of at most 6000 km stay far from the antipode, about 20000 km away, so the inverse has
    // to answer each time.
    std::uniform_real_distribution<double> latitude(-80.0, 80.0), longitude(-180.0, 180.0),
        azimuth(0.0, 360.0), distance(1.0, 6.0e6);
    for (int i = 0; i < 400; ++i) {
        const Point3d p1 = lonLat(latitude(random), longitude(random));
        const double s = distance(random);
        const double a = azimuth(random) * Angle::kRadiansPerDegree;
        const Point3d p2 = vincentyDirect(p1, s, a);
        SCOPED_TRACE(testing::Message() << p1.y << " " << p1.x << " " << a << " " << s);
        double back = 0.0;
        const double d = vincentyInverse(p1, p2, &back);
        // Each solution holds about 0.1 mm, a round trip twice that.
        ASSERT_NEAR(d, s, 2 * kSolution);
        // The azimuth error times the length is the sideways miss in metres. Folding the
        // difference first matters when one azimuth is just above 0 and the other just below 2π.
        ASSERT_LT(std::fabs(std::remainder(back - a, Angle::kTwoPi)) * s, 2 * kSolution);
        ASSERT_LT(separation(vincentyDirect(p1, d, back), p2), 2 * kSolution);
    }
}

TEST(FixedGeodesics, SpecialDirections) {
    const Point3d p = lonLat(50.0, 10.0);
    double azimuth = -1.0;
    // Coincident points have no direction, so the azimuth is defined as exactly 0 instead of
    // coming out of 0/0.
    EXPECT_EQ(vincentyInverse(p, p, &azimuth), 0.0);
    EXPECT_EQ(azimuth, 0.0);
    vincentyInverse(lonLat(0, 0), lonLat(0, 1), &azimuth);
    EXPECT_DOUBLE_EQ(azimuth, Angle::kHalfPi);
    vincentyInverse(lonLat(0, 0), lonLat(0, -1), &azimuth);
    // West is 3π/2 and not −π/2, because azimuths are returned in the range from 0 up to 2π.
    EXPECT_DOUBLE_EQ(azimuth, 3 * Angle::kPi / 2);

    const Point3d start = lonLat(50.0, 10.0, 55.5);
    // With zero distance the azimuth of 1 rad must have no effect. The position may differ in the
    // last few bits, the height not at all.
    const Point3d same = vincentyDirect(start, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(same.x, start.x);
    EXPECT_DOUBLE_EQ(same.y, start.y);
    EXPECT_EQ(same.z, 55.5);
}

TEST(FixedGeodesics, NearlyAntipodalInverseGivesUp) {
    // The iteration does not settle here; it must end and answer "no value".
    double azimuth = 0.0;
    EXPECT_EQ(vincentyInverse(lonLat(0, 0), lonLat(0, 179.9), &azimuth), HUGE_VAL);
    EXPECT_EQ(azimuth, HUGE_VAL);
    double x = 0.0, y = 0.0;
    // The refusal must reach the return value and both offsets. Rotating infinite offsets by 0.3
    // could subtract infinity from infinity, and the resulting NaN would fail these comparisons.
    EXPECT_EQ(lonLatToOffset(0.3, 0.0, 0.0, 179.9 * Angle::kRadiansPerDegree, 0.0, x, y), HUGE_VAL);
    EXPECT_EQ(x, HUGE_VAL);
    EXPECT_EQ(y, HUGE_VAL);
}

// The inverse iteration as it stood before it learnt to give up early: 200
// passes at most, then the same answer from the final longitude difference.
// Kept here so the early refusal can be checked against it line by line.
struct PlainInverse {
    // When this is false the other three members are zero and hold no answer.
    bool settled;
    // The components p and q of the last evaluation, not scaled to unit length: their hypotenuse
    // is sy.
    double distance, east, north;
};

// Repeats a fixed-point step: terms evaluates the line at lambda, and the result gives the next
// lambda. The caller passes the longitude difference as it is, without folding it into −π to π.
PlainInverse plainInverse(const InverseLatitudes& r, double longitudeDifference) {
    constexpr double kA0 = 6378138.12, kR0 = 0.996647186, kF0 = 0.003352814;
    // Equals 1 / kR0² − 1, and kR0 is 1 − kF0. These literals and the order of the operations
    // below decide the last bits of the result, which the sweep compares exactly.
    constexpr double kEp2 = 0.006739503480328812;
    double sy = 0.0, cy = 0.0, y = 0.0, sa = 0.0, c2a = 0.0, cz = 0.0, e = 0.0, p = 0.0, q = 0.0;
    // Overwrites the shared locals above for one value of lambda, so they always describe the
    // lambda passed last.
    const auto terms = [&](double lambda) {
        const double sx = std::sin(lambda), cx = std::cos(lambda);
        p = r.cu2 * sx;
        q = r.baz - r.s * r.tu1 * cx;
        sy = std::sqrt(p * p + q * q);
        cy = r.s * cx + r.faz;
        // The two-argument arctangent stays accurate both for tiny arcs and for arcs close to π,
        // where an arcsine or arccosine would lose digits.
        y = std::atan2(sy, cy);
        // When both are zero the quotient would be 0/0. Taking 1 makes c2a zero, which also skips
        // the division below.
        sa = (r.s * sx == 0.0 && sy == 0.0) ? 1.0 : r.s * sx / sy;
        c2a = 1.0 - sa * sa;
        cz = 2.0 * r.faz;
        // Along the equator sa is 1 and c2a is 0, so dividing by it has to be avoided.
        if (c2a > 0.0)
            cz = cy - cz / c2a;
        e = 2.0 * cz * cz - 1.0;
    };
    double lambda = longitudeDifference;
    terms(lambda);
    bool settled = false;
    for (int pass = 0; pass < 200 && !settled; ++pass) {
        const double c = ((-3.0 * c2a + 4.0) * kF0 + 4.0) * c2a * kF0 / 16.0;
        // Along the equator c is 0 and this becomes y · kF0 plus the longitude difference. For 90°
        // it settles at 90 / 0.996647186, about 90.303°. For 179.9° the same quotient is about
        // 180.505°, past the half turn where sa changes sign, so the passes never settle.
        const double next =
            (1.0 - c) * ((e * cy * c + cz) * sy * c + y) * sa * kF0 + longitudeDifference;
        // A change of 1e-12 rad is about 6 micrometres at kA. Written as a negated comparison, the
        // test also ends the loop on NaN.
        settled = !(std::fabs(lambda - next) > 1e-12);
        lambda = next;
        // The terms are evaluated once more after the last step, so the distance, p and q below
        // belong to the settled lambda.
        terms(lambda);
    }
    if (!settled)
        return {false, 0.0, 0.0, 0.0};
    double x = std::sqrt(c2a * kEp2 + 1.0) + 1.0;
    // Turns √(1 + u) + 1 into (√(1 + u) − 1) / (√(1 + u) + 1), where u is c2a · kEp2. It is 0 on
    // the equator and at most about 0.00168, so the series in x needs few terms.
    x = (x - 2.0) / x;
    const double seriesC = (x * x / 4.0 + 1.0) / (1.0 - x), d = (0.375 * x * x - 1.0) * x;
    const double w = 1.0 - 2.0 * e;
    // On the equator x and d vanish and seriesC is 1, leaving y · kA0 · kR0. For the 90° line that
    // is kA0 · π/2, or 10018755.93 m, as in the reference table.
    const double distance =
        ((((4.0 * sy * sy - 3.0) * w * cz * d / 6.0 - e * cy) * d / 4.0 + cz) * sy * d + y) *
        seriesC * kA0 * kR0;
    return {true, distance, p, q};
}

TEST(FixedGeodesics, EarlyRefusalKeepsEveryAnswerThatSettles) {
    // Lines around the antipode of every latitude, on both sides of it and
    // across it: whatever the plain loop settles must come out bit for bit,
    // and whatever it refuses must still be refused.
    int settledLines = 0, refusedLines = 0;
    // The steps of 20 and 0.125 are exact in binary, so the loops reach their upper limits: 9 · 49
    // · 65 = 28665 lines.
    for (double lat1 = -80.0; lat1 <= 80.0; lat1 += 20.0) {
        for (double dLat = -3.0; dLat <= 3.0; dLat += 0.125) {
            for (double dLon = 176.0; dLon <= 184.0; dLon += 0.125) {
                // The second longitude runs up to 194° and is not folded, so differences beyond
                // 180° reach both solvers as they are.
                const Point3d p1 = lonLat(lat1, 10.0), p2 = lonLat(-lat1 + dLat, 10.0 + dLon);
                // Both solvers get the same reduced latitudes, so a mismatch can only come from
                // the iteration or the closing formulas.
                const InverseLatitudes r =
                    inverseLatitudes(reducedLatitude(p1.y), reducedLatitude(p2.y));
                const PlainInverse plain = plainInverse(r, p2.x - p1.x);
                const InverseGeodesic g = solveInverse(r, p2.x - p1.x);
                SCOPED_TRACE(testing::Message() << lat1 << " -> " << -lat1 + dLat << " " << dLon);
                if (!plain.settled) {
                    ++refusedLines;
                    ASSERT_EQ(g.distance, HUGE_VAL);
                    continue;
                }
                ++settledLines;
                ASSERT_EQ(g.distance, plain.distance);
                ASSERT_EQ(g.east, plain.east);
                ASSERT_EQ(g.north, plain.north);
            }
        }
    }
    // The sweep reaches both kinds of line.
    EXPECT_GT(settledLines, 1000);
    EXPECT_GT(refusedLines, 100);
}

TEST(FixedGeodesics, PositionsOffTheGlobeAreRefused) {
    const double inf = HUGE_VAL;
    const struct {
        // Exactly one point of each pair is off the globe or infinite, sometimes the first and
        // sometimes the second.
        Point3d p1, p2;
    } rows[] = {
        {lonLat(100, 0), lonLat(10, 20)},  {lonLat(10, 20), lonLat(-90.001, 0)},
        {{0.0, inf, 0.0}, lonLat(10, 20)}, {{0.0, -inf, 0.0}, lonLat(10, 20)},
        {{inf, 0.2, 0.0}, lonLat(10, 20)}, {lonLat(10, 20), {-inf, 0.2, 0.0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.p1.x << " " << row.p1.y << " -> " << row.p2.x << " " << row.p2.y);
        double azimuth = 0.0;
        EXPECT_EQ(vincentyInverse(row.p1, row.p2, &azimuth), HUGE_VAL);
        EXPECT_EQ(azimuth, HUGE_VAL);
        const Point3d end = vincentyDirect(row.p1, 1000.0, 0.5);
        // The direct problem sees only the first point, so it must refuse when that one is bad and
        // must answer in the two rows where only the second is.
        const bool startOff = std::fabs(row.p1.y) > Angle::kHalfPi || std::isinf(row.p1.x);
        EXPECT_EQ(startOff, end.x == HUGE_VAL && end.y == HUGE_VAL);
    }
    // The poles themselves are positions, also when written in degrees with
    // the library's conversion, which lands just past π/2.
    EXPECT_NEAR(vincentyInverse(lonLat(90, 0), lonLat(-90, 0)), 2 * 10001966.0, 1e3);
    EXPECT_NEAR(vincentyInverse({0.0, 90 * 0.0174532925199433, 0.0}, lonLat(89, 0)), 111700.0,
                100.0);
    // One degree away from the south pole. Every direction from there leads north, so only the
    // latitude is checked.
    EXPECT_NEAR(vincentyDirect(lonLat(-90, 0), 111700.0, 0.0).y, -89.0 * Angle::kRadiansPerDegree,
                1e-3);
}

TEST(FixedGeodesics, NotANumberRunsThrough) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // std::isnan is false for HUGE_VAL, so these checks fail if a NaN is mistaken for a position
    // off the globe.
    EXPECT_TRUE(std::isnan(vincentyInverse(lonLat(0, 0), {nan, 0.0, 0.0})));
    EXPECT_TRUE(std::isnan(vincentyDirect(lonLat(0, 0), nan, 0.0).y));
    EXPECT_TRUE(std::isnan(vincentyInverse({0.0, nan, 0.0}, lonLat(0, 0))));
    EXPECT_TRUE(std::isnan(vincentyDirect({0.0, nan, 0.0}, 1000.0, 0.0).y));
}

TEST(LocalOffsets, OriginAndRoundTrips) {
    const double lon0 = 8.5555 * Angle::kRadiansPerDegree,
                 lat0 = 47.4582 * Angle::kRadiansPerDegree;
    for (double rotation : {0.0, 0.7, -2.0}) {
        double lon = 1.0, lat = 1.0;
        offsetToLonLat(rotation, lon0, lat0, 0.0, 0.0, lon, lat);
        EXPECT_EQ(lon, lon0);
        EXPECT_EQ(lat, lat0);
        // Offsets this small count as zero. Otherwise 9e-9 m would shift the latitude by about
        // 1.4e-15 rad, several units in its last place, and the exact comparison would fail.
        offsetToLonLat(rotation, lon0, lat0, 9e-9, -9e-9, lon, lat);
        EXPECT_EQ(lon, lon0);
        EXPECT_EQ(lat, lat0);
    }
    const struct {
        double rotation, x, y;
    } rows[] = {{0.0, 1200.0, -350.0}, {0.5, -20.0, 4000.0}, {-1.2, 25000.0, 18000.0},
                {0.0, 0.0, 500.0},     {0.0, 300.0, 0.0},    {3.0, -1.0, -1.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.rotation << " " << row.x << " " << row.y);
        double lon = 0.0, lat = 0.0, x = 0.0, y = 0.0;
        offsetToLonLat(row.rotation, lon0, lat0, row.x, row.y, lon, lat);
        // The return value repeats the y offset. The macro holds y by reference, so it is read
        // after the call has filled it.
        EXPECT_EQ(lonLatToOffset(row.rotation, lon0, lat0, lon, lat, x, y), y);
        EXPECT_NEAR(x, row.x, 1e-3);
        EXPECT_NEAR(y, row.y, 1e-3);
    }
    // Due north in an unrotated grid.
    double lon = 0.0, lat = 0.0;
    offsetToLonLat(0.0, lon0, lat0, 0.0, 1000.0, lon, lat);
    EXPECT_NEAR(lon, lon0, 1e-15);
    EXPECT_GT(lat, lat0);
}

TEST(GeocentricModel, FixedPoints) {
    const Point3d origin = geodeticToGeocentric({0.0, 0.0, 0.0});
    EXPECT_NEAR(origin.x, kA, 1e-6);
    EXPECT_NEAR(origin.y, 0.0, 1e-9);
    EXPECT_NEAR(origin.z, 0.0, 1e-9);
    const Point3d east = geodeticToGeocentric({Angle::kHalfPi, 0.0, 100.0});
    EXPECT_NEAR(east.y, kA + 100.0, 1e-6);

    // On the axis the height is measured from the pole, here 6400000 − 6356753.409, about
    // 43246.591 m. The longitude has no meaning there and is not checked.
    const Point3d north = geocentricToGeodetic({0.0, 0.0, 6400000.0});
    EXPECT_DOUBLE_EQ(north.y, Angle::kHalfPi);
    EXPECT_DOUBLE_EQ(north.z, 6400000.0 - kB);
    const Point3d south = geocentricToGeodetic({0.0, 0.0, -6400000.0});
    EXPECT_DOUBLE_EQ(south.y, -Angle::kHalfPi);
    EXPECT_DOUBLE_EQ(south.z, 6400000.0 - kB);

    double seaLevel = 0.0, psi = 0.0;
    // The sea level output is the ellipsoid's radius from the centre at that latitude: kA on the
    // equator, falling to kB at the pole.
    EXPECT_EQ(geodeticToGeocentricLatitude(0.0, 500.0, seaLevel, psi), 0.0);
    EXPECT_EQ(psi, 0.0);
    EXPECT_DOUBLE_EQ(seaLevel, kA);
    geodeticToGeocentricLatitude(Angle::kHalfPi - 1e-9, 0.0, seaLevel, psi);
    EXPECT_NEAR(seaLevel, kB, 1e-3);
}

TEST(GeocentricModel, GeodeticRoundTripAtAnyHeight) {
    // geocentricToGeodetic undoes geodeticToGeocentric: the latitude to within a
    // millimetre at every height (which needs the meridian radius a·(1 − e²)),
    // the height to within about 5.6e-6 of itself, as the model's definition of
    // the geocentric point departs from the standard one.
    for (double latitude = -89.5; latitude <= 89.5; latitude += 4.75) {
        for (double height : {-400.0, 0.0, 2500.0, 10000.0, 40000.0}) {
            SCOPED_TRACE(testing::Message() << latitude << " " << height);
            const Point3d geodetic = lonLat(latitude, 33.0, height);
            const Point3d back = geocentricToGeodetic(geodeticToGeocentric(geodetic));
            ASSERT_NEAR(back.x, geodetic.x, 1e-15);
            ASSERT_LT(std::fabs(back.y - geodetic.y) * kA, 0.001);
            // Allows 1 mm at height 0 and about 0.241 m at 40000 m.
            ASSERT_NEAR(back.z, height, 0.001 + 6e-6 * std::fabs(height));
        }
    }
}

TEST(GeocentricModel, StaleDomainErrorsAreNotRead) {
    const Point3d geocentric = geodeticToGeocentric(lonLat(45.0, 10.0, 800.0));
    // If the conversion read this leftover error as its own, the height would come out as 0, as in
    // the last case below, instead of 800.
    errno = EDOM;
    double latitude = 0.0, height = 0.0, seaLevel = 0.0;
    const Point3d spherical = cartesianToSpherical(geocentric);
    geocentricToGeodeticLatitude(spherical.y, spherical.z, latitude, height, seaLevel);
    EXPECT_NEAR(height, 800.0, 0.01);
    EXPECT_GT(seaLevel, kB);
    EXPECT_LT(seaLevel, kA);
    // An infinite geocentric latitude is a domain error of the steps themselves.
    geocentricToGeodeticLatitude(HUGE_VAL, kA, latitude, height, seaLevel);
    EXPECT_EQ(height, 0.0);
}

TEST(SphericalCoordinates, RoundTrips) {
    const Point3d rows[] = {
        {0.0, 0.0, 1.0}, {1.0, 0.5, 6.4e6}, {-2.5, -1.2, 3.0}, {3.0, 1.5, 10.0}};
    for (const Point3d& spherical : rows) {
        SCOPED_TRACE(spherical.x);
        const Point3d c = sphericalToCartesian(spherical);
        // The tolerance grows with the radius, since the rounding error of a double is relative:
        // 6.4e-9 for a radius of 6.4e6.
        EXPECT_NEAR(std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z), spherical.z, spherical.z * 1e-15);
        const Point3d back = cartesianToSpherical(c);
        EXPECT_NEAR(back.x, spherical.x, 1e-14);
        EXPECT_NEAR(back.y, spherical.y, 1e-14);
        EXPECT_NEAR(back.z, spherical.z, spherical.z * 1e-15);
    }
    // The cosine of kHalfPi is not exactly zero in floating point, so only z is compared.
    const Point3d z = sphericalToCartesian({0.3, Angle::kHalfPi, 2.0});
    EXPECT_NEAR(z.z, 2.0, 1e-15);
}

TEST(ReducedLatitudes, SineProduct) {
    const double r = 0.996647186;
    // Computes the sine the long way, through the angle itself. For 30° and −60° the product is
    // about 0.4987 · −0.8653 = −0.4316; the longitudes play no part.
    const auto sinU = [r](double phi) { return std::sin(std::atan(r * std::tan(phi))); };
    const Point3d a = lonLat(30.0, 0.0), b = lonLat(-60.0, 100.0);
    EXPECT_NEAR(reducedLatitudeSineProduct(a, b), sinU(a.y) * sinU(b.y), 1e-15);
    EXPECT_EQ(reducedLatitudeSineProduct(lonLat(0.0, 0.0), b), 0.0);
}

// Half a turn is 43200 seconds, so 0.0001 rad is 1.375 seconds and gives 1, while −0.0001 gives −1
// where rounding down would give −2. Converting a NaN or an out-of-range double to an integer is
// undefined in C++, so those inputs need fixed answers before the cast.
TEST(TimeSeconds, TruncatesTowardZeroAndSaturates) {
    const struct {
        double angle;
        int32_t seconds;
    } rows[] = {
        {Angle::kPi, 43200},
        {-Angle::kHalfPi, -21600},
        {0.0001, 1},
        {-0.0001, -1},
        {-1e-6, 0},
        {1e10, std::numeric_limits<int32_t>::max()},
        {HUGE_VAL, std::numeric_limits<int32_t>::max()},
        {-HUGE_VAL, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.angle);
        EXPECT_EQ(radiansToTimeSeconds(row.angle), row.seconds);
    }
}

}  // namespace
