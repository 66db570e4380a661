// Every projection class against independent reference values, and forward then
// inverse over each class's working range.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <vector>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/projections/aitoff_prj.h"
#include "geodesy/projections/bonne_prj.h"
#include "geodesy/projections/gnom_prj.h"
#include "geodesy/projections/merc_prj.h"
#include "geodesy/projections/moll_prj.h"
#include "geodesy/projections/ortho_prj.h"
#include "geodesy/projections/stere_prj.h"
#include "geodesy/projections/tmerc_prj.h"
#include "tests/geodesy/projections/projection_test_support.h"

using namespace GeoMath;
using namespace projection_test;

namespace {

// One expected result. Latitude comes first here, while the PROJ command line takes longitude
// first, so the pair has to be swapped when a value is regenerated.
struct Projected {
    double latitude;  // degrees
    double longitude;
    double x;  // metres
    double y;
};

// Ties a reference command to the set-up that must reproduce it. The two have to be changed
// together: +lat_0=50 +lon_0=10 in the command is setup(deg(50), deg(10)) in the builder, and the
// ellipsoid or radius must agree as well.
struct ReferenceCase {
    const char* command;  // PROJ 9.1.1: echo 'lon lat' | proj -f %.6f <command>
    // Runs inside the test, so ellipsoid and set-up are applied there and not while the table is
    // being filled.
    Builder build;
    // Points must be projectable, because the test expects errno to be zero after each of them.
    // Points that have to be refused belong in the projection family tests.
    std::vector<Projected> points;
};

// The table is a local static, built on the first call from a running test. By then
// namespace-scope ellipsoids such as krass have been initialised, which a table at namespace scope
// could not rely on. Callers receive a reference to a table that lives until the program ends.
const std::vector<ReferenceCase>& referenceCases() {
    // Orthographic, gnomonic, Aitoff, Mollweide, Wagner and Bonne are built on krass but compared
    // with +R=6378245: they compute on a sphere with the major axis as radius. Transverse
    // Mercator, Mercator and stereographic are compared on the ellipsoid itself. Some values can
    // be checked by hand: on the north polar orthographic map (60, 30) has x = R * cos 60 * sin 30
    // = R / 4 = 1594561.25, and on the gnomonic one y = -R * cot 60 * cos 30 = -R / 2 =
    // -3189122.5.
    static const std::vector<ReferenceCase> cases = {
        {"+proj=ortho +R=6378245 +lat_0=50 +lon_0=10",
         on<ortho_prj>(krass, [](ortho_prj& p) { p.setup(deg(50), deg(10)); }),
         {{55, 15, 318851.531230, 566565.059722},
          {40, -5, -1264594.807935, -980034.130045},
          {50, 10, 0.0, 0.0},
          {10, 60, 4811789.529553, -2381026.018008},
          {88, -170, 0.0, 4267878.944355}}},
        {"+proj=ortho +R=6378245 +lat_0=0 +lon_0=-30",
         on<ortho_prj>(krass, [](ortho_prj& p) { p.setup(0.0, deg(-30)); }),
         {{20, -10, 2049928.428773, 2181488.269066},
          {-45, -80, -3454937.266266, -4510100.291569},
          {70, 50, 2148346.560482, 5993589.760065}}},
        {"+proj=ortho +R=6378245 +lat_0=90 +lon_0=0",
         on<ortho_prj>(krass, [](ortho_prj& p) { p.setup(deg(90), 0.0); }),
         {{60, 30, 1594561.250000, -2761861.100781}, {10, -120, -5439804.449583, 3140672.563306}}},
        {"+proj=ortho +R=6378245 +lat_0=-90 +lon_0=0",
         on<ortho_prj>(krass, [](ortho_prj& p) { p.setup(deg(-90), 0.0); }),
         {{-60, 30, 1594561.250000, 2761861.100781},
          {-10, -120, -5439804.449583, -3140672.563306}}},
        // Also far from the central meridian, where only the forward series is checked.
        {"+proj=tmerc +approx +ellps=krass +lat_0=0 +lon_0=9 +k=1",
         on<tmerc_prj>(krass, [](tmerc_prj& p) { p.setupTransverseMercator(0.0, deg(9)); }),
         {{50, 10, 71696.319315, 5541423.779738},
          {60, 12.5, 195242.503866, 6659355.913293},
          {-30, 6, -289530.331100, -3323964.539102},
          {0, 9, 0.0, 0.0},
          {45, 20, 867308.559019, 5044268.947210},
          {-70, -1, -380383.751251, -7800406.520660},
          {30, 3, -579460.175641, 3335377.763124}}},
        {"+proj=tmerc +approx +ellps=krass +lat_0=45 +lon_0=9 +k=1",
         on<tmerc_prj>(krass, [](tmerc_prj& p) { p.setupTransverseMercator(deg(45), deg(9)); }),
         {{50, 10, 71696.319315, 556391.489260}, {40, 7, -170796.669900, -553508.369620}}},
        {"+proj=tmerc +approx +R=6378245 +lat_0=0 +lon_0=9",
         on<tmerc_prj>(krassSphere, [](tmerc_prj& p) { p.setupTransverseMercator(0.0, deg(9)); }),
         {{50, 10, 71555.370009, 5566547.157189},
          {-30, 40, 3059904.798269, -3780749.763467},
          {70, 100, 2272693.157468, 10059438.882655}}},
        {"+proj=utm +zone=32 +ellps=WGS84 +approx",
         on<tmerc_prj>(wgs84, [](tmerc_prj& p) { p.setupUtm(32, false); }),
         {{50, 10, 571666.447503, 5539109.815300}, {60, 7, 388455.958023, 6653097.435298}}},
        {"+proj=utm +zone=32 +south +ellps=WGS84 +approx",
         on<tmerc_prj>(wgs84, [](tmerc_prj& p) { p.setupUtm(32, true); }),
         {{-30, 10, 596450.152567, 6680793.777243}}},
        {"+proj=gnom +R=6378245 +lat_0=50 +lon_0=10",
         on<gnom_prj>(krass, [](gnom_prj& p) { p.setup(deg(50), deg(10)); }),
         {{55, 15, 320520.890697, 569531.332904},
          {40, -5, -1306359.786375, -1012401.101706},
          {20, 40, 3817078.593817, -3278552.864640}}},
        {"+proj=gnom +R=6378245 +lat_0=0 +lon_0=0",
         on<gnom_prj>(krass, [](gnom_prj& p) { p.setup(0.0, 0.0); }),
         {{30, 40, 5351983.027058, 4807138.150776}, {-60, -20, -2321491.326857, -11756444.776466}}},
        {"+proj=gnom +R=6378245 +lat_0=90 +lon_0=0",
         on<gnom_prj>(krass, [](gnom_prj& p) { p.setup(deg(90), 0.0); }),
         {{60, 30, 1841240.733854, -3189122.500000},
          {10, -120, -31326585.298332, 18086412.454784}}},
        {"+proj=gnom +R=6378245 +lat_0=-90 +lon_0=0",
         on<gnom_prj>(krass, [](gnom_prj& p) { p.setup(deg(-90), 0.0); }),
         {{-60, 30, 1841240.733854, 3189122.500000}}},
        {"+proj=aitoff +R=6378245 +lon_0=20",
         on<aitoff_prj>(krass, [](aitoff_prj& p) { p.setupAitoff(deg(20)); }),
         {{50, 10, -814917.914915, 5571528.175610},
          {-30, 170, 14724293.619248, -4400480.168006},
          {80, -120, -3151558.615874, 9510225.304696},
          {0, -159, -19926526.259047, 0.0}}},
        {"+proj=wintri +R=6378245 +lon_0=20",
         on<aitoff_prj>(krass, [](aitoff_prj& p) { p.setupWinkelTripel(deg(20), HUGE_VAL); }),
         {{50, 10, -761805.901902, 5568798.481527},
          {-30, 170, 12677350.976291, -3870060.720236},
          {80, -120, -6536636.530159, 9207967.682302}}},
        {"+proj=wintri +R=6378245 +lon_0=0 +lat_1=40",
         on<aitoff_prj>(krass, [](aitoff_prj& p) { p.setupWinkelTripel(0.0, deg(40)); }),
         {{50, 10, 833844.563922, 5568798.481527}, {-30, 170, 15499984.392286, -4060901.822997}}},
        // 89.5 degrees needs more Newton passes than the pole line's neighbourhood allows
        // with 10.
        {"+proj=moll +R=6378245 +lon_0=10",
         on<moll_prj>(krass, [](moll_prj& p) { p.setupMollweide(deg(10)); }),
         {{50, 10, 0.0, 5873571.410796},
          {-30, 170, 14669187.673156, -3643915.264884},
          {80, -120, -4246651.362592, 8527630.436369},
          {89.5, 110, 448584.565284, 9011161.067763}}},
        {"+proj=wag4 +R=6378245 +lon_0=10",
         on<moll_prj>(krass, [](moll_prj& p) { p.setupWagner4(deg(10)); }),
         {{50, 10, 0.0, 6056153.149685},
          {-30, 170, 14223815.473551, -3787908.544801},
          {80, -120, -6692768.156649, 8430628.629743}}},
        {"+proj=wag5 +R=6378245 +lon_0=10",
         on<moll_prj>(krass, [](moll_prj& p) { p.setupWagner5(deg(10)); }),
         {{50, 10, 0.0, 6507422.609561},
          {-30, 170, 14948943.175190, -4061872.430053},
          {80, -120, -6550579.955754, 9129826.765060}}},
        {"+proj=merc +ellps=krass +lon_0=10 +lat_ts=30",
         on<merc_prj>(krass, [](merc_prj& p) { p.setup(deg(10), deg(30)); }),
         {{50, 20, 964879.024598, 5559026.402739},
          {-70, -100, -10613669.270580, -9559140.958447},
          {0, 10, 0.0, 0.0}}},
        {"+proj=merc +R=6378245 +lon_0=0",
         on<merc_prj>(krassSphere, [](merc_prj& p) { p.setup(0.0, 0.0); }),
         {{50, 20, 2226427.514977, 6446384.994802},
          {-70, -100, -11132137.574887, -11068903.084217}}},
        {"+proj=bonne +R=6378245 +lat_1=45 +lon_0=10",
         on<bonne_prj>(krass, [](bonne_prj& p) { p.setup(deg(10), deg(45)); }),
         {{50, 20, 713759.612524, 600527.662644},
          {-70, -100, -4154953.940440, -12346512.754712},
          {0, 170, 11387450.974606, 6301897.508982},
          {89, 10, 0.0, 4898140.532950}}},
        {"+proj=bonne +R=6378245 +lat_1=-40 +lon_0=10",
         on<bonne_prj>(krass, [](bonne_prj& p) { p.setup(deg(10), deg(-40)); }),
         {{50, 20, 715363.344620, 10004396.309876},
          {-70, -100, -3545816.493538, -5237213.111625},
          {-40, 30, 1691267.701850, -190539.318653}}},
        // Bonne on the equator is the sinusoidal projection.
        {"+proj=sinu +R=6378245 +lon_0=10",
         on<bonne_prj>(krass, [](bonne_prj& p) { p.setup(deg(10), 0.0); }),
         {{50, 20, 715560.010246, 5566068.787443}, {-70, -100, -4188156.817772, -7792496.302421}}},
        {"+proj=stere +ellps=krass +lat_0=50 +lon_0=10 +k=1",
         on<stere_prj>(krass, [](stere_prj& p) { p.setup(deg(50), deg(10)); }),
         {{55, 15, 320498.942234, 567911.217795},
          {40, -5, -1286243.564968, -994043.706352},
          {-20, 100, 16173869.120376, -3773433.463784}}},
        {"+proj=stere +ellps=krass +lat_0=0 +lon_0=10 +k=1",
         on<stere_prj>(krass, [](stere_prj& p) { p.setup(0.0, deg(10)); }),
         {{55, 15, 406981.097757, 6624253.504176},
          {-40, -5, -1455914.106407, -4688540.891675},
          {0, 10, 0.0, 0.0}}},
        {"+proj=stere +ellps=krass +lat_0=90 +lat_ts=90 +lon_0=0 +k=1",
         on<stere_prj>(krass, [](stere_prj& p) { p.setup(deg(90), 0.0); }),
         {{60, 30, 1713248.082502, -2967432.724863}, {10, -120, -9249645.441735, 5340285.285694}}},
        {"+proj=stere +ellps=krass +lat_0=-90 +lat_ts=-90 +lon_0=0 +k=1",
         on<stere_prj>(krass, [](stere_prj& p) { p.setup(deg(-90), 0.0); }),
         {{-60, 30, 1713248.082502, 2967432.724863},
          {-10, -120, -9249645.441735, -5340285.285694}}},
    };
    return cases;
}

}  // namespace

TEST(ProjectionReference, ForwardAgreesWithTheReferenceTool) {
    for (const ReferenceCase& reference : referenceCases()) {
        SCOPED_TRACE(reference.command);
        // Built once per case and used for all its points, so a call must not leave anything
        // behind that changes the next one.
        const auto projection = reference.build();
        for (const Projected& point : reference.points) {
            // Nested inside the trace of the command, so a failure names both the projection and
            // the point, as latitude then longitude.
            SCOPED_TRACE(testing::Message() << point.latitude << " " << point.longitude);
            const CPlanePoint plane =
                projection->forward(CGeoPoint(deg(point.latitude), deg(point.longitude)));
            // Not cleared beforehand, so forward must also leave no code behind on success.
            EXPECT_EQ(errno, 0);
            // Some points need their longitude difference wrapped. Aitoff centred on 20 E at
            // longitude -159 is 179 degrees west of its centre, giving x = -R * 179 degrees in
            // radians = -19926526.26. A point at 170 W on a map centred on 10 E sits right on the
            // seam.
            EXPECT_NEAR(plane.x, point.x, 1e-4);
            // Origin shifts show in y alone. Moving the transverse Mercator origin from latitude 0
            // to 45 lowers y at (50, 10) from 5541423.78 to 556391.49, the difference of
            // 4985032.29 m being the meridian arc up to 45 degrees, while x stays at 71696.32. In
            // the southern UTM case y = 6680793.78 is 10000000 minus the 3319206.22 m from the
            // equator.
            EXPECT_NEAR(plane.y, point.y, 1e-4);
        }
    }
}

namespace {

// A region where forward and inverse have to undo each other. No expected coordinates are needed,
// so a dense grid is cheap. An error made alike in both directions would cancel out, however, and
// that is what the reference values are for.
struct RoundTripCase {
    const char* name;
    Builder build;
    // Grid of tested points, degrees; longitudes absolute.
    double south, north, west, east;
};

// Aitoff and Winkel Tripel are absent because aitoff_prj has no inverse. The azimuthal classes
// appear in several aspects, since the polar, equatorial and oblique cases are separate set-ups
// that each have to be inverted.
const std::vector<RoundTripCase>& roundTripCases() {
    // UTM zone 60 is centred on 177 E, so its range up to 181 crosses the 180 degree line. Ranges
    // ending at 185 or 190 do the same for maps centred on 10 E.
    static const std::vector<RoundTripCase> cases = {
        {"orthographic oblique",
         on<ortho_prj>(krass, [](ortho_prj& p) { p.setup(deg(50), deg(10)); }), 10, 85, -30, 50},
        {"orthographic equatorial",
         on<ortho_prj>(krass, [](ortho_prj& p) { p.setup(0.0, deg(-30)); }), -60, 60, -90, 30},
        {"orthographic north", on<ortho_prj>(krass, [](ortho_prj& p) { p.setup(deg(90), 0.0); }),
         30, 85, -175, 175},
        {"orthographic south", on<ortho_prj>(krass, [](ortho_prj& p) { p.setup(deg(-90), 0.0); }),
         -85, -30, -175, 175},
        {"transverse Mercator",
         on<tmerc_prj>(krass, [](tmerc_prj& p) { p.setupTransverseMercator(deg(20), deg(9)); }),
         -85, 85, 5, 13},
        {"transverse Mercator sphere",
         on<tmerc_prj>(krassSphere,
                       [](tmerc_prj& p) { p.setupTransverseMercator(deg(20), deg(9)); }),
         -85, 85, -60, 75},
        {"UTM south", on<tmerc_prj>(wgs84, [](tmerc_prj& p) { p.setupUtm(60, true); }), -85, 0, 173,
         181},
        {"gnomonic oblique", on<gnom_prj>(krass, [](gnom_prj& p) { p.setup(deg(50), deg(10)); }), 0,
         85, -40, 60},
        {"gnomonic equatorial", on<gnom_prj>(krass, [](gnom_prj& p) { p.setup(0.0, deg(10)); }),
         -75, 75, -65, 85},
        {"gnomonic south", on<gnom_prj>(krass, [](gnom_prj& p) { p.setup(deg(-90), 0.0); }), -85,
         -15, -175, 175},
        // Up to the edges 180 degrees from the central meridian, whose images come
        // back a rounding error beyond it.
        {"Mollweide", on<moll_prj>(krass, [](moll_prj& p) { p.setupMollweide(deg(10)); }), -85, 85,
         -170, 190},
        {"Wagner IV", on<moll_prj>(krass, [](moll_prj& p) { p.setupWagner4(0.0); }), -85, 85, -180,
         180},
        {"Wagner V", on<moll_prj>(krass, [](moll_prj& p) { p.setupWagner5(0.0); }), -85, 85, -180,
         180},
        {"Mercator", on<merc_prj>(krass, [](merc_prj& p) { p.setup(deg(10), deg(30)); }), -85, 85,
         -165, 185},
        {"Mercator sphere", on<merc_prj>(krassSphere, [](merc_prj& p) { p.setup(0.0, 0.0); }), -85,
         85, -175, 175},
        {"Bonne", on<bonne_prj>(krass, [](bonne_prj& p) { p.setup(deg(10), deg(45)); }), -85, 85,
         -165, 185},
        {"Bonne south", on<bonne_prj>(krass, [](bonne_prj& p) { p.setup(deg(10), deg(-40)); }), -85,
         85, -165, 185},
        {"sinusoidal", on<bonne_prj>(krass, [](bonne_prj& p) { p.setup(deg(10), 0.0); }), -85, 85,
         -165, 185},
        {"stereographic oblique",
         on<stere_prj>(krass, [](stere_prj& p) { p.setup(deg(50), deg(10)); }), -30, 85, -90, 110},
        {"stereographic equatorial",
         on<stere_prj>(krass, [](stere_prj& p) { p.setup(0.0, deg(10)); }), -80, 80, -80, 100},
        {"stereographic north", on<stere_prj>(krass, [](stere_prj& p) { p.setup(deg(90), 0.0); }),
         -30, 85, -175, 175},
        {"stereographic south", on<stere_prj>(krass, [](stere_prj& p) { p.setup(deg(-90), 0.0); }),
         -85, 30, -175, 175},
    };
    return cases;
}

}  // namespace

TEST(ProjectionReference, ForwardThenInverseReturnsTheInput) {
    // 1e-9 degrees is 1.7e-11 radians, about 0.1 mm on the ground.
    const double tolerance = deg(1e-9);
    for (const RoundTripCase& range : roundTripCases()) {
        SCOPED_TRACE(range.name);
        const auto projection = range.build();
        // Limits are whole degrees and 2.5 is exact in binary, so the counter gathers no rounding
        // error. A range from -85 to 85 gives 69 latitudes and includes both ends.
        for (double latitude = range.south; latitude <= range.north; latitude += 2.5) {
            // An upper limit that is not a multiple of the step away is simply not reached: 5 to
            // 13 gives 5, 7.5, 10 and 12.5.
            for (double longitude = range.west; longitude <= range.east; longitude += 2.5) {
                SCOPED_TRACE(testing::Message() << latitude << " " << longitude);
                // Grid longitudes may pass 180, so they are brought into the normal range first:
                // 190 becomes -170.
                const CGeoPoint point(deg(latitude), adjustLongitude(deg(longitude)));
                const CGeoPoint back = projection->inverse(projection->forward(point));
                // Ends the whole test at the first failing point, because the comparisons below
                // would be meaningless for it and the grids hold thousands of points.
                ASSERT_EQ(errno, 0);
                EXPECT_NEAR(back.latitude(), point.latitude(), tolerance);
                // The difference is wrapped before it is compared. On the seam an input of -180
                // may come back as 180: the plain difference would be 360 degrees, the wrapped one
                // is zero.
                EXPECT_NEAR(adjustLongitude(back.longitude() - point.longitude()), 0.0, tolerance);
            }
        }
    }
}
