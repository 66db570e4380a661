#include <gtest/gtest.h>

#include <cmath>

#include "airport/airport.h"
#include "geometry/math/angles.h"

namespace {

// A local -> geographic -> local round trip through the fixed-ellipsoid
// geodesics closes to within a millimetre.
constexpr double kRoundTrip = 1e-3;

// A document whose origin is (longitude, latitude) at 150 m.
struct AirportAt : Airport {
    AirportAt(double longitude, double latitude) {
        setOrigin(GeoPosition(longitude, latitude, 150.0));
    }
};

void expectFlagged(const GeoPosition& p) {
    EXPECT_TRUE(p.valid);
    EXPECT_TRUE(p.hasAltitude);
    EXPECT_TRUE(p.locked);
}

}  // namespace

TEST(AirportGeoreference, SetOriginCopiesThePositionAndMakesTheDocumentValid) {
    Airport airport;
    GeoPosition origin(37.5, 55.5, 120.0);
    origin.hasAltitude = false;
    origin.locked = false;
    airport.objects.push_back(newShape());
    airport.setOrigin(origin);
    EXPECT_TRUE(airport.valid);
    EXPECT_TRUE(airport.origin.valid);
    EXPECT_FALSE(airport.origin.hasAltitude);
    EXPECT_FALSE(airport.origin.locked);
    EXPECT_EQ(airport.origin.altitude, 120.0);
    EXPECT_EQ(airport.objects.size(), 1u);
}

TEST(AirportGeoreference, LocalAxesPointEastAndNorthInMetres) {
    Airport airport;
    airport.setOrigin(GeoPosition(37.0, 55.0, 0.0));
    const struct {
        const char* what;
        GeoPosition position;
        double x, y, tolerance;
    } cases[] = {
        // Reference: GeodSolve on the fixed ellipsoid (a = 6378138.12 m,
        // f = 0.003352814): azimuth 29.88516936879°, 1284.024326 m.
        {"north-east", GeoPosition(37.01, 55.01, 7.0), 639.7822398160403, 1113.282154431537, 1e-3},
        {"origin", GeoPosition(37.0, 55.0, 7.0), 0.0, 0.0, 1e-9},
    };
    for (const auto& c : cases) {
        const Point3d p = airport.geoToLocal(c.position);
        EXPECT_NEAR(p.x, c.x, c.tolerance) << c.what;
        EXPECT_NEAR(p.y, c.y, c.tolerance) << c.what;
        EXPECT_EQ(p.z, 7.0) << c.what;  // the altitude itself, not over the origin
    }

    const struct {
        const char* what;
        double dLon, dLat;
        int xSign, ySign;  // 0: within 0.1 m of 0
    } directions[] = {
        {"north", 0, 0.02, 0, 1},
        {"south", 0, -0.02, 0, -1},
        {"east", 0.01, 0, 1, 0},
        {"west", -0.01, 0, -1, 0},
    };
    for (const auto& d : directions) {
        const Point3d p = airport.geoToLocal(GeoPosition(37.0 + d.dLon, 55.0 + d.dLat, 0.0));
        for (const auto& [value, sign] : {std::pair{p.x, d.xSign}, std::pair{p.y, d.ySign}}) {
            if (sign == 0)
                EXPECT_NEAR(value, 0.0, 0.1) << d.what;
            else
                EXPECT_GT(value * sign, 500.0) << d.what;
        }
    }
}

TEST(AirportGeoreference, LocalToGeoInvertsGeoToLocal) {
    const AirportAt airport(-122.4, 37.6);
    const GeoPosition atOrigin = airport.localToGeo(Point3d(0, 0, 5));
    expectFlagged(atOrigin);
    EXPECT_EQ(atOrigin.longitude, -122.4);
    EXPECT_EQ(atOrigin.latitude, 37.6);
    EXPECT_EQ(atOrigin.altitude, 5.0);
    // Below 1e-8 m on both axes the origin itself.
    EXPECT_EQ(airport.localToGeo(Point3d(5e-9, -5e-9, 0)).longitude, -122.4);

    const Point3d points[] = {
        {1500, -2300, 12}, {-40000, 25000, 0}, {0.5, 0.25, -3}, {250000, 0, 0}, {0, -180000, 1}};
    for (const Point3d& p : points) {
        const GeoPosition g = airport.localToGeo(p);
        expectFlagged(g);
        EXPECT_EQ(g.altitude, p.z);
        const Point3d back = airport.geoToLocal(g);
        EXPECT_NEAR(back.x, p.x, kRoundTrip) << p.x << "," << p.y;
        EXPECT_NEAR(back.y, p.y, kRoundTrip) << p.x << "," << p.y;
        EXPECT_EQ(back.z, p.z);
    }
}

TEST(AirportGeoreference, LocalRoundTripsCloseToAMillimetre) {
    // Offsets from 1 m to 50 km in every direction at several latitudes, the
    // short ones included, where the geodesics' last pass matters most.
    for (const double latitude : {-80.0, -33.9, 0.0, 37.6, 55.0, 85.0}) {
        const AirportAt airport(37.0, latitude);
        for (const double distance : {1.0, 20.0, 45.0, 100.0, 150.0, 1000.0, 12000.0, 50000.0}) {
            for (double azimuth = 5.0; azimuth < 360.0; azimuth += 10.0) {
                const double a = azimuth * Angle::kPi / 180.0;
                const Point3d p(distance * std::sin(a), distance * std::cos(a), 0.0);
                const Point3d back = airport.geoToLocal(airport.localToGeo(p));
                ASSERT_LT(std::hypot(back.x - p.x, back.y - p.y), kRoundTrip)
                    << latitude << " " << distance << " " << azimuth;
            }
        }
    }
}

TEST(AirportGeoreference, GeocentricCoordinatesRoundTrip) {
    const AirportAt airport(30.3, 59.9);
    // On the equator at longitude 0 the geocentric point lies on the X axis,
    // a + height from the centre.
    const Point3d onAxis = geoToGeocentric(GeoPosition(0.0, 0.0, 100.0));
    EXPECT_NEAR(onAxis.x, 6378138.12 + 100.0, 1e-3);
    EXPECT_NEAR(onAxis.y, 0.0, 1e-6);
    EXPECT_NEAR(onAxis.z, 0.0, 1e-6);
    expectFlagged(geocentricToGeo(onAxis));

    const Point3d local(1200, -800, 45);
    const Point3d xyz = airport.localToGeocentric(local);
    EXPECT_NEAR((xyz - geoToGeocentric(airport.localToGeo(local))).length(), 0.0, 1e-6);
    // The geocentric model's inverse is itself approximate: it comes back
    // within 2e-9 m in x, 6e-7 m in y and 0.19 mm in height.
    const Point3d back = airport.geocentricToLocal(xyz);
    EXPECT_NEAR(back.x, local.x, 1e-8);
    EXPECT_NEAR(back.y, local.y, 2e-6);
    EXPECT_NEAR(back.z, local.z, 5e-4);
}

TEST(AirportGeoreference, GnomonicPlaneIsCentredAtOriginOneWayAndReferencePointTheOther) {
    AirportAt airport(37.0, 55.0);
    airport.kta = airport.origin;
    const Point3d atKta = airport.geoToGnomonic(airport.kta);
    EXPECT_NEAR(atKta.x, 0.0, 1e-6);
    EXPECT_NEAR(atKta.y, 0.0, 1e-6);
    EXPECT_EQ(atKta.z, 150.0);

    // With the two centres equal the local -> plane -> local trip closes.
    const Point3d start(900, -1400, 3);
    Point3d back = airport.gnomonicToLocal(airport.localToGnomonic(start));
    EXPECT_NEAR(back.x, start.x, kRoundTrip);
    EXPECT_NEAR(back.y, start.y, kRoundTrip);
    EXPECT_EQ(back.z, start.z);
    // The plane's axes point east and north.
    const Point3d plane = airport.localToGnomonic(start);
    EXPECT_GT(plane.x, 800.0);
    EXPECT_LT(plane.y, -1300.0);

    // With the reference point elsewhere the trip does not close.
    airport.kta = GeoPosition(37.1, 55.05, 0.0);
    back = airport.gnomonicToLocal(airport.localToGnomonic(start));
    EXPECT_GT((back - start).length(), 1000.0);

    // Each point on its own, centred at the origin again: 90 degrees of longitude away at the
    // origin's latitude is well within the hemisphere and projects (reference: echo 127 55 | proj
    // -f %.6f +proj=gnom +lat_0=55 +lon_0=37 +R=6378245), while a point a quarter circle away and
    // the antipode have no image.
    airport.kta = airport.origin;
    const Point3d far = airport.geoToGnomonic(GeoPosition(127.0, 55.0, 0.0));
    EXPECT_NEAR(far.x, 5452095.567221, 1e-3);
    EXPECT_NEAR(far.y, 4466095.229548, 1e-3);
    for (const GeoPosition& beyond :
         {GeoPosition(127.0, 0.0, 0.0), GeoPosition(-143.0, -55.0, 0.0)}) {
        SCOPED_TRACE(beyond.longitude);
        const Point3d none = airport.geoToGnomonic(beyond);
        EXPECT_EQ(none.x, HUGE_VAL);
        EXPECT_EQ(none.y, HUGE_VAL);
    }
}

TEST(AirportGeoreference, PointsAndFramesCarryIntoAnotherDocument) {
    const AirportAt source(37.0, 55.0);
    const AirportAt target(37.02, 55.01);
    Point3d p(500, 300, 17);
    const Point3d expected = target.geoToLocal(source.localToGeo(p));
    target.rebasePoint(source, p);
    EXPECT_EQ(p.x, expected.x);
    EXPECT_EQ(p.y, expected.y);
    EXPECT_EQ(p.z, 17.0);

    // A frame 2 m wide along local east: its axes keep their lengths and
    // stay nearly east, north and up (the meridians converge a little).
    Matrix3d frame(Point3d(2, 0, 0), Point3d(0, 3, 0), Point3d(0, 0, 1), Point3d(100, 200, 5));
    Point3d corner = frame.Row3;
    target.rebasePoint(source, corner);
    Matrix3d& result = target.rebaseFrame(source, frame);
    EXPECT_EQ(&result, &frame);
    EXPECT_NEAR(frame.Row0.length(), 2.0, 1e-9);
    EXPECT_NEAR(frame.Row1.length(), 3.0, 1e-9);
    EXPECT_NEAR(frame.Row2.length(), 1.0, 1e-9);
    EXPECT_NEAR(frame.Row0.x, 2.0, 1e-3);
    EXPECT_NEAR(frame.Row1.y, 3.0, 1e-3);
    EXPECT_EQ(frame.Row2, Point3d(0, 0, 1));
    EXPECT_EQ(frame.Row3, corner);
}

TEST(AirportGeoreference, DatumShiftsGoThroughTheTable) {
    const GeoPosition moscow(37.6173, 55.7558, 150.0);
    for (int type : {0, 4, 7, -1}) {
        const GeoPosition to = wgs84ToDatum(moscow, type);
        const GeoPosition from = datumToWgs84(moscow, type);
        EXPECT_EQ(to.longitude, moscow.longitude) << type;
        EXPECT_EQ(to.latitude, moscow.latitude) << type;
        EXPECT_EQ(from.altitude, moscow.altitude) << type;
    }
    // Reference: PROJ's cs2cs from WGS 84 to the Krassovsky ellipsoid with
    // the published SK-42 parameters (+towgs84=23.57,-140.95,-79.8,0,0.35,
    // 0.79,-0.22): 37.619174437, 55.755757309. The abridged shift agrees to
    // about a metre.
    const GeoPosition sk42 = wgs84ToDatum(moscow, 3);
    EXPECT_NEAR(sk42.longitude, 37.619174437, 2e-5);
    EXPECT_NEAR(sk42.latitude, 55.755757309, 1e-5);
    const struct {
        int type;
        double maxShift;  // metres, roughly the datum's offset from WGS-84
    } shifted[] = {{1, 5.0}, {2, 2.0}, {3, 200.0}};
    for (const auto& s : shifted) {
        const GeoPosition there = wgs84ToDatum(moscow, s.type);
        expectFlagged(there);
        const GeoPosition back = datumToWgs84(there, s.type);
        expectFlagged(back);
        // There and back agrees to well under the shifts' accuracy.
        EXPECT_NEAR(back.longitude, moscow.longitude, 1e-6) << s.type;
        EXPECT_NEAR(back.latitude, moscow.latitude, 1e-6) << s.type;
        EXPECT_NEAR(back.altitude, moscow.altitude, 0.1) << s.type;
        const AirportAt at(moscow.longitude, moscow.latitude);
        EXPECT_LT(at.geoToLocal(there).length(true), s.maxShift) << s.type;
        EXPECT_GT(at.geoToLocal(there).length(true), 0.01) << s.type;
    }
}
