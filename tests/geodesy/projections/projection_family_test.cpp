// Set-ups, texts, extents and refusals of the projection classes, and the points
// where their formulas need care (antipodes, poles, centres, standard parallels).
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <memory>
#include <string>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/projections/aitoff_prj.h"
#include "geodesy/projections/bonne_prj.h"
#include "geodesy/projections/gnom_prj.h"
#include "geodesy/projections/merc_prj.h"
#include "geodesy/projections/moll_prj.h"
#include "geodesy/projections/ortho_prj.h"
#include "geodesy/projections/projection_math.h"
#include "geodesy/projections/stere_prj.h"
#include "geodesy/projections/tmerc_prj.h"
#include "tests/geodesy/projections/projection_test_support.h"

using namespace GeoMath;
using namespace projection_test;

namespace {

// Returns the concrete class, so tests can reach members such as scaleFactor() that belong to one
// projection. The ellipsoid is set first because the set-ups depend on it: setupUtm, for instance,
// refuses a sphere. No set-up has run on the result yet, so the caller does that next.
template <class P>
std::unique_ptr<P> make(const CEllipsoid& ellipsoid = krass) {
    auto projection = std::make_unique<P>();
    projection->setEllipsoid(ellipsoid);
    return projection;
}

}  // namespace

TEST(ProjectionFamily, SetUpsStoreTheirTexts) {
    struct Row {
        Builder build;
        const char* id;
        const char* name;
        const char* description;
        const char* flags;
    };
    // One class can serve several projections, and the set-up called decides the texts: moll_prj
    // changes both id and name, while aitoff_prj keeps the id "aitoff" for Winkel Tripel as well.
    // The Mercator and orthographic rows call no set-up, so their texts and validity must be there
    // once the ellipsoid is set. The stereographic and gnomonic rows show the texts that remain
    // when a set-up stores none.
    const Row rows[] = {
        {on<aitoff_prj>(krass, [](aitoff_prj& p) { p.setupAitoff(0.0); }), "aitoff", "Aitoff",
         "Misc Sph", "SFI"},
        {on<aitoff_prj>(krass, [](aitoff_prj& p) { p.setupWinkelTripel(0.0, HUGE_VAL); }), "aitoff",
         "Winkel Tripel", "Misc Sph\tlat_1", "SFI"},
        {on<bonne_prj>(krass, [](bonne_prj& p) { p.setup(0.0, 1.0); }), "bonne", "Bonne",
         "Pseudoconic, Equal Area, Sph, Ell", "ESFI"},
        {on<moll_prj>(krass, [](moll_prj& p) { p.setupMollweide(0.0); }), "moll", "Mollweide",
         "PCyl., Sph", "SFI"},
        {on<moll_prj>(krass, [](moll_prj& p) { p.setupWagner4(0.0); }), "wag4", "Wagner IV",
         "PCyl., Sph", "SFI"},
        {on<moll_prj>(krass, [](moll_prj& p) { p.setupWagner5(0.0); }), "wag5", "Wagner V",
         "PCyl., Sph", "SFI"},
        {on<tmerc_prj>(krass, [](tmerc_prj& p) { p.setupTransverseMercator(0.0, 0.0); }), "tmerc",
         "Transverse Mercator", "Cyl, Sph&Ell", "SEI"},
        {on<tmerc_prj>(krass, [](tmerc_prj& p) { p.setupUtm(33, false); }), "utm",
         "Universal Transverse Mercator (UTM)", "Cyl, Sph tzone= south", "SEI"},
        {on<merc_prj>(krass, [](merc_prj&) {}), "merc", "Mercator", "Cyl, Sph&Ell lat_ts=", "SEFI"},
        {on<ortho_prj>(krass, [](ortho_prj&) {}), "ortho", "Orthographic", "Azi, Sph", "SFI"},
        {on<stere_prj>(krass, [](stere_prj& p) { p.setup(0.5, 0.0); }), "Not specified", "",
         "Not specified", "Not specified"},
        {on<gnom_prj>(krass, [](gnom_prj& p) { p.setup(0.5, 0.0); }), "Not specified", "",
         "Not specified", "Not specified"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto projection = row.build();
        EXPECT_EQ(projection->id(), row.id);
        EXPECT_EQ(projection->name(), row.name);
        EXPECT_EQ(projection->description(), row.description);
        EXPECT_EQ(projection->flags(), row.flags);
        EXPECT_TRUE(projection->isValid());
    }
}

TEST(ProjectionFamily, ExtentsOfEachClass) {
    struct Row {
        const char* name;  // with the PROJ command of projected extents, where they are
        // Calling it yields a projection with its ellipsoid and set-up applied, so each row starts
        // from a new object.
        Builder build;
        // Half-width and half-height in metres, measured from the central meridian and the origin.
        // HUGE_VAL marks a projection without bounds.
        double x;
        double y;
    };
    // printf '179.9999 0\n0 89.9999\n' | proj -f %.6f <command> (88.3 for Mercator)
    const Row rows[] = {
        {"+proj=moll +R=6378245",
         on<moll_prj>(krass, [](moll_prj& p) { p.setupMollweide(deg(30)); }), 18040391.143832,
         9020200.477419},
        {"+proj=wag5 +R=6378245", on<moll_prj>(krass, [](moll_prj& p) { p.setupWagner5(0.0); }),
         18229822.515023, 9382645.721867},
        {"+proj=aitoff +R=6378245",
         on<aitoff_prj>(krass, [](aitoff_prj& p) { p.setupAitoff(0.0); }), 20037836.502658,
         10018912.685260},
        {"+proj=wintri +R=6378245",
         on<aitoff_prj>(krass, [](aitoff_prj& p) { p.setupWinkelTripel(0.0, HUGE_VAL); }),
         16397159.707860, 10018912.685260},
        {"+proj=bonne +R=6378245 +lat_1=45",
         on<bonne_prj>(krass, [](bonne_prj& p) { p.setup(0.0, deg(45)); }), 11185336.165988,
         5009450.776561},
        {"+proj=merc +ellps=krass", on<merc_prj>(krass, [](merc_prj& p) { p.setup(0.0, 0.0); }),
         20037836.502658, 26813932.000369},
        {"gnomonic: fixed", on<gnom_prj>(krass, [](gnom_prj&) {}), 20000000.0, 20000000.0},
        {"orthographic: the radius", on<ortho_prj>(krass, [](ortho_prj& p) { p.setup(0.3, 0.0); }),
         krassA, krassA},
        {"transverse Mercator: unbounded",
         on<tmerc_prj>(krass, [](tmerc_prj& p) { p.setupTransverseMercator(0.0, 0.0); }), HUGE_VAL,
         HUGE_VAL},
        {"stereographic: unbounded", on<stere_prj>(krass, [](stere_prj& p) { p.setup(0.3, 0.0); }),
         HUGE_VAL, HUGE_VAL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CPlanePoint extent = row.build()->extent();
        // Infinity minus infinity is NaN, so unbounded rows are checked as failed points and not
        // against a tolerance.
        if (row.x == HUGE_VAL) {
            EXPECT_TRUE(failed(extent));
        } else {
            // A tenth of a millimetre, wide enough for the six decimals of the reference values.
            EXPECT_NEAR(extent.x, row.x, 1e-4);
            EXPECT_NEAR(extent.y, row.y, 1e-4);
        }
    }
}

TEST(ProjectionFamily, PointsThatCannotBeProjectedFailWithTheirCode) {
    struct Row {
        const char* name;
        Builder build;
        double latitude;  // degrees
        double longitude;
    };
    // The rows sit on a limit or just beyond it. With the gnomonic centre at 50 N, latitude -40 on
    // the same meridian is exactly 90 degrees away. At (10, 120) the cosine of the distance is
    // 0.133 - 0.317 = -0.18, so the point lies behind the plane. The orthographic point at -45 is
    // 95 degrees from its centre. A stereographic antipode has the opposite latitude and a
    // longitude of 10 - 180 = -170. The transverse Mercator rows around 39 E lie 141 degrees east
    // and 99 degrees west of it.
    const Row rows[] = {
        {"transverse Mercator sphere, 90 degrees off the central meridian",
         on<tmerc_prj>(krassSphere, [](tmerc_prj& p) { p.setupTransverseMercator(0.0, 0.0); }), 0,
         90},
        {"Mercator north pole", on<merc_prj>(krass, [](merc_prj& p) { p.setup(0.0, 0.0); }), 90, 0},
        {"Mercator south pole", on<merc_prj>(krass, [](merc_prj& p) { p.setup(0.0, 0.0); }), -90,
         0},
        {"gnomonic 90 degrees from the centre",
         on<gnom_prj>(krass, [](gnom_prj& p) { p.setup(deg(50), 0.0); }), -40, 0},
        {"gnomonic beyond 90 degrees",
         on<gnom_prj>(krass, [](gnom_prj& p) { p.setup(deg(50), 0.0); }), 10, 120},
        {"orthographic oblique, far side",
         on<ortho_prj>(krass, [](ortho_prj& p) { p.setup(deg(50), 0.0); }), -45, 0},
        {"orthographic equatorial, far side",
         on<ortho_prj>(krass, [](ortho_prj& p) { p.setup(0.0, 0.0); }), 0, 91},
        {"orthographic north pole, southern hemisphere",
         on<ortho_prj>(krass, [](ortho_prj& p) { p.setup(deg(90), 0.0); }), -1, 0},
        {"stereographic equatorial, antipode",
         on<stere_prj>(krass, [](stere_prj& p) { p.setup(0.0, deg(10)); }), 0, -170},
        {"stereographic oblique, antipode",
         on<stere_prj>(krass, [](stere_prj& p) { p.setup(deg(50), deg(10)); }), -50, -170},
        {"transverse Mercator ellipsoid, 90 degrees off the central meridian",
         on<tmerc_prj>(krass, [](tmerc_prj& p) { p.setupTransverseMercator(0.0, 0.0); }), 0, 90},
        {"transverse Mercator ellipsoid, 141 degrees off the central meridian",
         on<tmerc_prj>(krass, [](tmerc_prj& p) { p.setupTransverseMercator(0.0, deg(39)); }), 45,
         180},
        {"transverse Mercator ellipsoid, west of the central meridian",
         on<tmerc_prj>(krass, [](tmerc_prj& p) { p.setupTransverseMercator(0.0, deg(39)); }), -30,
         -60},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The failure has to be reported both ways: through errno and through a point that
        // failed() recognises.
        const CPlanePoint plane =
            row.build()->forward(CGeoPoint(deg(row.latitude), deg(row.longitude)));
        EXPECT_EQ(errno, errNotProjectable);
        EXPECT_TRUE(failed(plane));
    }
    // The ellipsoidal series has no such singularity, but is refused a quarter
    // turn from the central meridian and beyond, where it gives finite nonsense.
    auto ellipsoidal = make<tmerc_prj>();
    ellipsoidal->setupTransverseMercator(0.0, 0.0);
    // At 89.9 degrees the series still answers, while the row at 90 is refused, so the limit lies
    // between them. The loop above left errno at errNotProjectable, so the zero below also shows
    // that a good call does not keep an old code.
    EXPECT_FALSE(failed(ellipsoidal->forward(CGeoPoint(0.0, deg(89.9)))));
    EXPECT_EQ(errno, 0);
}

TEST(ProjectionFamily, InversesRefuseUnreachablePlanePoints) {
    struct Row {
        const char* name;
        Builder build;
        double x;  // metres
        double y;
        // Zero does not mean success here. Several inverses refuse a point through its value
        // alone, so a caller has to examine the point and not rely on errno.
        int code;  // errno afterwards
    };
    // Each point lies outside the map's image. Mercator's x stands for 1.01 * 180 = 181.8 degrees
    // of longitude. Mollweide reaches 2 * sqrt(2) * krassA = 18040401 m sideways, less than 1.9e7,
    // and sqrt(2) * krassA = 9020201 m upwards, so y = 1e7 asks for the arcsine of 1.109 and
    // leaves errArcArgument. On Bonne's central meridian y = 1.2e7 is 107.8 degrees of arc north
    // of the parallel at 45, well past the pole.
    const Row rows[] = {
        {"Aitoff has no inverse", on<aitoff_prj>(krass, [](aitoff_prj& p) { p.setupAitoff(0.0); }),
         0, 0, 0},
        {"Mercator beyond 180 degrees", on<merc_prj>(krass, [](merc_prj& p) { p.setup(0.0, 0.0); }),
         1.01 * kPi * krassA, 0, 0},
        {"Mollweide beyond 180 degrees",
         on<moll_prj>(krass, [](moll_prj& p) { p.setupMollweide(0.0); }), 1.9e7, 0, 0},
        {"Mollweide above the pole line",
         on<moll_prj>(krass, [](moll_prj& p) { p.setupMollweide(0.0); }), 0, 1e7, errArcArgument},
        {"Bonne beyond the pole", on<bonne_prj>(krass, [](bonne_prj& p) { p.setup(0.0, deg(45)); }),
         0, 1.2e7, 0},
        // The equator's end at 180 degrees lies at (11185334, 8515573).
        {"Bonne beyond 180 degrees",
         on<bonne_prj>(krass, [](bonne_prj& p) { p.setup(0.0, deg(45)); }), 1.15e7, 8.6e6, 0},
        // Far from the central meridian the series answers a latitude beyond the pole.
        {"transverse Mercator series beyond the pole",
         on<tmerc_prj>(krass, [](tmerc_prj& p) { p.setupTransverseMercator(0.0, 0.0); }), 2e7, 3e6,
         errNotProjectable},
        {"orthographic outside the disc",
         on<ortho_prj>(krass, [](ortho_prj& p) { p.setup(0.0, 0.0); }), 1.01 * krassA, 0,
         errNotProjectable},
        // A conformal latitude that does not settle in 8 passes on a very flat ellipsoid.
        {"stereographic not converging",
         on<stere_prj>(CEllipsoid(krassA, 0.9, "flat"),
                       [](stere_prj& p) { p.setup(deg(50), 0.0); }),
         1783770, 491568, errNotProjectable},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CGeoPoint point = row.build()->inverse(CPlanePoint(row.x, row.y));
        EXPECT_EQ(errno, row.code);
        EXPECT_TRUE(failed(point));
    }
}

TEST(ProjectionFamily, UtmSetUp) {
    auto zone31 = make<tmerc_prj>(wgs84);
    zone31->setupUtm(31, false);
    // Zones are 6 degrees wide and zone 31 is centred on 3 E: (31 - 30.5) * 6 degrees, which is
    // 0.5 * pi / 30 radians.
    EXPECT_NEAR(zone31->centralMeridian(), 0.5 * kPi / 30.0, 1e-15);
    EXPECT_EQ(zone31->scaleFactor(), 0.9996);
    // The false easting keeps x positive west of the central meridian. In the south 10000000 m is
    // added to y, which would otherwise be negative below the equator.
    EXPECT_EQ(zone31->falseOrigin(), CPlanePoint(500000.0, 0.0));
    auto south = make<tmerc_prj>(wgs84);
    south->setupUtm(31, true);
    EXPECT_EQ(south->falseOrigin(), CPlanePoint(500000.0, 10000000.0));

    struct Row {
        const char* name;
        // Held by reference, so the ellipsoids named in the table must outlive it.
        const CEllipsoid& ellipsoid;
        int zone;
        int code;
    };
    const Row rows[] = {
        {"zone 0", wgs84, 0, errUtmZone},
        {"zone 61", wgs84, 61, errUtmZone},
        {"sphere", krassSphere, 31, errUtmOnSphere},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto utm = make<tmerc_prj>(row.ellipsoid);
        // Cleared so that the code read next is the one setupUtm left.
        errno = 0;
        utm->setupUtm(row.zone, false);
        EXPECT_EQ(errno, row.code);
        // The failed set-up is not silently usable.
        EXPECT_TRUE(failed(utm->forward(CGeoPoint(deg(50), deg(3)))));
        // The refused set-up is remembered: a later forward reports the same code again, so a
        // caller who ignored errno after the set-up still learns the reason.
        EXPECT_EQ(errno, row.code);
        EXPECT_TRUE(failed(utm->inverse(CPlanePoint(500000.0, 0.0))));
        // A later good set-up recovers.
        utm->setEllipsoid(wgs84);
        utm->setupUtm(31, false);
        EXPECT_FALSE(failed(utm->forward(CGeoPoint(deg(50), deg(3)))));
    }
}

TEST(ProjectionFamily, StereographicIsContinuousAcrossTheEquatorialAspect) {
    // The equatorial aspect is the limit of the oblique one; both have scale 1 at the
    // centre (a small step east covers the same distance on the plane).
    auto equatorial = make<stere_prj>();
    equatorial->setup(0.0, 0.0);
    auto nearlyEquatorial = make<stere_prj>();
    // Small but not zero: 1e-9 radians times krassA is about 6.4 mm on the ground.
    nearlyEquatorial->setup(1e-9, 0.0);
    const double step = 1e-6;
    // Along the equator the ellipsoid curves with radius krassA, so a step of 1e-6 radians is
    // 6.378 m on the ground and must be the same on the plane. A scale that was off by a factor of
    // two would show at once.
    EXPECT_NEAR(equatorial->forward(CGeoPoint(0.0, step)).x, krassA * step, 1e-6);
    // Moving the centre by 6 mm moves these points by a few centimetres.
    for (const CGeoPoint& point : {CGeoPoint(deg(40), deg(30)), CGeoPoint(deg(-60), deg(-100))}) {
        const CPlanePoint a = equatorial->forward(point);
        const CPlanePoint b = nearlyEquatorial->forward(point);
        EXPECT_NEAR(a.x, b.x, 0.1);
        EXPECT_NEAR(a.y, b.y, 0.1);
    }
}

TEST(ProjectionFamily, InversesAtTheCentreAnswerTheCentre) {
    auto ortho = make<ortho_prj>();
    ortho->setup(deg(50), deg(10));
    auto gnom = make<gnom_prj>();
    gnom->setup(deg(50), deg(10));
    // Within 1e-10 of the centre the direction of the offset means nothing.
    for (const CPlanePoint& plane : {CPlanePoint(0.0, 0.0), CPlanePoint(1e-4, -1e-4)}) {
        // The two classes differ, so the casts give the list one element type, and inverse is
        // reached through the common base.
        for (const CAnaliticalProjection* projection :
             {static_cast<const CAnaliticalProjection*>(ortho.get()),
              static_cast<const CAnaliticalProjection*>(gnom.get())}) {
            const CGeoPoint centre = projection->inverse(plane);
            EXPECT_EQ(errno, 0);
            // Exact equality holds because the stored centre itself is answered, without a round
            // trip through trigonometry that could change the last digits.
            EXPECT_EQ(centre.latitude(), deg(50));
            EXPECT_EQ(centre.longitude(), deg(10));
        }
    }
}

TEST(ProjectionFamily, OrthographicInverseAtTheRimOfTheDisc) {
    auto ortho = make<ortho_prj>();
    ortho->setup(0.0, 0.0);
    // Rounding just past the rim is taken as the rim: a point on the horizon, due east.
    const CGeoPoint horizon = ortho->inverse(CPlanePoint(1.00000000005 * krassA, 0.0));
    EXPECT_EQ(errno, 0);
    EXPECT_NEAR(horizon.latitude(), 0.0, 1e-15);
    EXPECT_NEAR(horizon.longitude(), kHalfPi, 1e-15);
}

TEST(ProjectionFamily, OrthographicCentreFromText) {
    auto ortho = make<ortho_prj>();
    ortho->setup(0.0, deg(7));
    // Just lat_0 is taken from the text: lon_0=3 is ignored and the central meridian from setup
    // stays at 7 degrees.
    EXPECT_TRUE(ortho->setupFromText("+proj=ortho +lat_0=45.5 +lon_0=3"));
    // The expected value uses the conversion constant of the text reader and not deg(), since the
    // comparison is exact.
    EXPECT_EQ(ortho->originLatitude(), 45.5 * kStoredDegToRad);
    EXPECT_EQ(ortho->centralMeridian(), deg(7));
    // The north pole aspect follows from the text too.
    ortho->setupFromText("lat_0=90");
    // Longitude 7 is the central meridian, so x is zero. Latitude -1 is below the horizon of a map
    // centred on the north pole and has to fail.
    EXPECT_NEAR(ortho->forward(CGeoPoint(deg(60), deg(7))).x, 0.0, 1e-9);
    EXPECT_TRUE(failed(ortho->forward(CGeoPoint(deg(-1), 0.0))));
    // A text without lat_0 puts the origin on the equator. The 90 degrees from the call before is
    // not kept.
    ortho->setupFromText("no latitude here");
    EXPECT_EQ(ortho->originLatitude(), 0.0);
}

TEST(ProjectionFamily, WinkelTripelStandardParallel) {
    // Without one, the parallel whose cosine is 2/pi: x at the equator is the mean of
    // Aitoff's and the equirectangular 2/pi * lambda.
    auto aitoff = make<aitoff_prj>();
    aitoff->setupAitoff(0.0);
    auto winkel = make<aitoff_prj>();
    // HUGE_VAL stands for "no parallel given". A refused set-up would make the comparison below
    // meaningless, so it ends the test here.
    ASSERT_TRUE(winkel->setupWinkelTripel(0.0, HUGE_VAL));
    const CGeoPoint point(0.0, 1.0);
    // At longitude 1 on the equator Aitoff gives x = krassA and the equirectangular part 0.63662 *
    // krassA. Their mean is 0.81831 * krassA, about 5219381 m.
    EXPECT_NEAR(winkel->forward(point).x,
                0.5 * (aitoff->forward(point).x + krassA * 0.6366197723675814), 1e-6);
}

TEST(ProjectionFamily, MercatorLatitudeOfTrueScale) {
    // The sign of the latitude of true scale does not matter; a pole counts as the equator.
    auto north = make<merc_prj>();
    north->setup(0.0, deg(30));
    auto south = make<merc_prj>();
    south->setup(0.0, deg(-30));
    auto pole = make<merc_prj>();
    pole->setup(0.0, kHalfPi);
    auto equator = make<merc_prj>();
    equator->setup(0.0, 0.0);
    EXPECT_EQ(north->scaleFactor(), south->scaleFactor());
    // Scale is the cosine of the latitude over sqrt(1 - es * sin^2): 0.8660 / 0.9992 = 0.8668 at
    // 30 degrees, slightly more than on a sphere.
    EXPECT_LT(north->scaleFactor(), 0.87);
    // Taken literally, a pole would give a scale of cos(90 deg) = 0 and flatten the map to a
    // point, so it is replaced by the equator's 1.0.
    EXPECT_EQ(pole->scaleFactor(), 1.0);
    EXPECT_EQ(equator->scaleFactor(), 1.0);
}
