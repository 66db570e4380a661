/*
 * Checks the conversion between geodetic and geocentric Cartesian coordinates in both directions,
 * and the vector operations and text forms of the points. Ordinary positions are compared with
 * output of PROJ's cct, while the poles, the axis and the centre are checked against values that
 * follow from the geometry. The conversions work in radians, so table values in degrees pass
 * through deg() on the way in or radToDeg() on the way out. A latitude too far past a pole gives a
 * point with all coordinates at HUGE_VAL.
 */
#include "geodesy/ellipsoid/geocentric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "geodesy/coordinates/geo_angles.h"

using namespace GeoMath;

namespace {

// Must stay the ellipsoid named by +ellps=krass in the cct commands, or the reference numbers no
// longer apply.
const CEllipsoid krass("krass");

double deg(double degrees) {
    return degToRad(degrees);
}

bool isNoValue(const CGeocentricPoint& p) {
    return p.x == HUGE_VAL && p.y == HUGE_VAL && p.z == HUGE_VAL;
}

}  // namespace

// echo 'lon lat h' | cct -d 6 +proj=cart +ellps=krass  (and -I for the other way)
struct CartesianRow {
    // Latitude comes first here, while the cct command above takes longitude first; swap the two
    // when adding a row.
    double latitude;  // degrees
    double longitude;
    double height;  // metres
    double x, y, z;
};

const CartesianRow cartesianRows[] = {
    {55.75, 37.62, 150.0, 2849914.450987, 2196314.798944, 5249043.073417},
    {-33.5, -60.0, -25.0, 2662069.051155, -4610838.849856, -3500382.625466},
    {0.0, 0.0, 0.0, 6378245.0, 0.0, 0.0},
};

TEST(Geocentric, ConvertsBothWaysLikeTheReferenceTool) {
    for (const CartesianRow& row : cartesianRows) {
        SCOPED_TRACE(row.latitude);
        const CGeocentricPoint xyz =
            toGeocentric(krass, CGeodeticPoint(deg(row.latitude), deg(row.longitude), row.height));
        // One micrometre is the last digit of the reference output.
        EXPECT_NEAR(xyz.x, row.x, 1e-6);
        EXPECT_NEAR(xyz.y, row.y, 1e-6);
        EXPECT_NEAR(xyz.z, row.z, 1e-6);
        // The closed-form inverse holds about 6 mm (1e-9 rad of latitude).
        const CGeodeticPoint back = toGeodetic(krass, CGeocentricPoint(row.x, row.y, row.z));
        // The inverse starts from the table's x, y and z rather than from the result above, so an
        // error in one direction cannot cancel an error in the other. Longitude depends on x and y
        // alone and is held to a much tighter limit.
        EXPECT_NEAR(back.latitude, deg(row.latitude), 1e-9);
        EXPECT_NEAR(back.longitude, deg(row.longitude), 1e-12);
        EXPECT_NEAR(back.height, row.height, 6e-3);
    }
}

TEST(Geocentric, ClosedFormInverseHoldsFarFromTheSurface) {
    // echo 'x y z' | cct -d 9 -I +proj=cart +ellps=krass
    struct Row {
        double x, y, z;
        double latitude, longitude, height;  // degrees, metres
    };
    // The first point is 1 km off the axis and 143 km up, the second about 1278 km below the
    // surface.
    const Row rows[] = {
        {1000.0, 0.0, 6500000.0, 89.991242975, 0.0, 143137.057646415},
        {4000000.0, 3000000.0, 1000000.0, 11.402916158, 36.869897646, -1278397.765053777},
    };
    for (const Row& row : rows) {
        const CGeodeticPoint point = toGeodetic(krass, CGeocentricPoint(row.x, row.y, row.z));
        // On the surface 3e-8 degrees is about 3 mm.
        EXPECT_NEAR(radToDeg(point.latitude), row.latitude, 3e-8);
        EXPECT_NEAR(radToDeg(point.longitude), row.longitude, 1e-9);
        EXPECT_NEAR(point.height, row.height, 1e-2);
    }
}

TEST(Geocentric, PolesAndTheAxis) {
    const CGeodeticPoint centre = toGeodetic(krass, CGeocentricPoint(0.0, 0.0, 0.0));
    // At the centre no direction is defined. The convention is the north pole with longitude 0, so
    // the height is the full polar semi-axis downwards.
    EXPECT_EQ(centre.latitude, kHalfPi);
    EXPECT_EQ(centre.longitude, 0.0);
    EXPECT_EQ(centre.height, -krass.b());

    const CGeodeticPoint north = toGeodetic(krass, CGeocentricPoint(0.0, 0.0, 7000000.0));
    EXPECT_EQ(north.latitude, kHalfPi);
    EXPECT_EQ(north.longitude, 0.0);
    EXPECT_NEAR(north.height, 7000000.0 - krass.b(), 1e-6);
    const CGeodeticPoint south = toGeodetic(krass, CGeocentricPoint(0.0, 0.0, -7000000.0));
    EXPECT_EQ(south.latitude, -kHalfPi);
    EXPECT_NEAR(south.height, 7000000.0 - krass.b(), 1e-6);
    // With x = 0 the longitude has to come from the sign of y, as a quotient y/x does not exist.
    EXPECT_EQ(toGeodetic(krass, CGeocentricPoint(0.0, -5e6, 1e6)).longitude, -kHalfPi);

    // Up to 0.1% past a pole is the pole; farther is no value.
    const CGeocentricPoint pole = toGeocentric(krass, CGeodeticPoint(kHalfPi, 0.0, 0.0));
    const CGeocentricPoint nearlyPole =
        toGeocentric(krass, CGeodeticPoint(kHalfPi * 1.0005, 0.0, 0.0));
    // Exact equality shows that the latitude is pulled back to the pole, not merely accepted. The
    // factor 1.0005 is 0.05% past it, while 1.6 rad below is about 1.9% past.
    EXPECT_EQ(nearlyPole.z, pole.z);
    EXPECT_TRUE(isNoValue(toGeocentric(krass, CGeodeticPoint(1.6, 0.0, 0.0))));
    EXPECT_TRUE(isNoValue(toGeocentric(krass, CGeodeticPoint(-1.6, 0.0, 0.0))));

    // Longitudes beyond π are accepted: 270° east is the same meridian as 90° west, hence y = −a.
    const CGeocentricPoint west = toGeocentric(krass, CGeodeticPoint(0.0, 1.5 * kPi, 0.0));
    EXPECT_NEAR(west.x, 0.0, 1e-6);
    EXPECT_NEAR(west.y, -krass.a(), 1e-6);
}

TEST(Geocentric, VectorOperations) {
    const CGeocentricPoint u(1.0, 2.0, 3.0);
    const CGeocentricPoint v(-2.0, 0.5, 4.0);
    const CGeocentricPoint w(0.0, 1.0, -1.0);
    EXPECT_DOUBLE_EQ(distance(u, v), std::sqrt(9.0 + 2.25 + 1.0));
    // These inputs are small binary fractions, so products and sums are exact and EXPECT_EQ is
    // justified. For example c = (6.5, −10, 4.5), and its product with u is 6.5 − 20 + 13.5 = 0.
    EXPECT_EQ(dot(u, v), -2.0 + 1.0 + 12.0);
    const CGeocentricPoint c = cross(u, v);
    EXPECT_EQ(c.x, 2.0 * 4.0 - 3.0 * 0.5);
    EXPECT_EQ(c.y, 3.0 * -2.0 - 1.0 * 4.0);
    EXPECT_EQ(c.z, 1.0 * 0.5 - 2.0 * -2.0);
    EXPECT_EQ(dot(c, u), 0.0);
    EXPECT_EQ(triple(u, v, w), dot(u, cross(v, w)));
    // Swapping two vectors flips the sign: the values are −14.5 and 14.5.
    EXPECT_EQ(triple(u, v, w), -triple(v, u, w));
}

TEST(Geocentric, TextForms) {
    std::ostringstream cartesian;
    cartesian << CGeocentricPoint(1.5, -2.0, 3e6);
    EXPECT_EQ(cartesian.str(), "x=1.5 y=-2 z=3e+06");

    std::ostringstream geodetic;
    geodetic << CGeodeticPoint(deg(55.5), deg(37.25), 120.5);
    // Angles are printed as whole degrees and decimal minutes, latitude first: 55.5° becomes 55
    // 30.000000N.
    EXPECT_EQ(geodetic.str(), "(55 30.000000N 37 15.000000E) h=120.5");
}
