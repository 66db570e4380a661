#include <gtest/gtest.h>

#include <cmath>

#include "geodesy/ellipsoid/geo_datum.h"
#include "geometry/math/angles.h"

namespace {

enum Direction { From, To };

struct ShiftCase {
    const char* what;
    int self;
    int other;
    Direction direction;  // self.fromDatum(p, other) or self.toDatum(p, other)
    double lon, lat, h;
    double refLon, refLat, refH;
};

// References from PROJ's cct (9.x) with the table's own parameters: a
// geocentric step on the source ellipsoid, a seven-parameter Helmert step in
// the coordinate-frame convention with the other datum's parameters, and back
// to geographic on the target ellipsoid; e.g. for SK-42 to WGS-84:
//   echo "37.6173 55.7558 150 0" | cct -d 10 +proj=pipeline
//     +step +proj=cart +a=6378245 +rf=298.3
//     +step +proj=helmert +x=23.93 +y=-141.03 +z=-79.98 +rx=0 +ry=-0.35 +rz=-0.79
//           +s=-0.22 +convention=coordinate_frame
//     +step +inv +proj=cart +a=6378137 +rf=298.257223563
// The reverse rows put "+inv" on the Helmert step and swap the ellipsoids.
// PZ-90 is +a=6378136 +rf=298.257839303, PZ-90.02 +a=6378136 +rf=298.25784.
const ShiftCase kShifts[] = {
    {"SK-42 to WGS-84, Moscow", GeoDatum::Wgs84, GeoDatum::Sk42, From, 37.6173, 55.7558, 150,
     37.6154210211, 55.7558399944, 154.5310938237},
    {"SK-42 to WGS-84, far east", GeoDatum::Wgs84, GeoDatum::Sk42, From, 131.8855, 43.1155, 50,
     131.8865901411, 43.1158079631, 14.9148131860},
    {"SK-42 to WGS-84, south-west", GeoDatum::Wgs84, GeoDatum::Sk42, From, -70.65, -33.45, 600,
     -70.6501004668, -33.4499557153, 869.1539722141},
    {"SK-42 to WGS-84, high", GeoDatum::Wgs84, GeoDatum::Sk42, From, 86.925, 27.988, 8848,
     86.9248488277, 27.9879686385, 8794.4315867126},
    {"SK-42 to WGS-84, far north", GeoDatum::Wgs84, GeoDatum::Sk42, From, 60, 70, 0, 59.9976002904,
     70.0006500486, -3.8596821185},
    {"WGS-84 to SK-42, Moscow", GeoDatum::Wgs84, GeoDatum::Sk42, To, 37.6173, 55.7558, 150,
     37.6191789463, 55.7557599731, 145.4712669812},
    {"WGS-84 to SK-42, south-west", GeoDatum::Wgs84, GeoDatum::Sk42, To, -70.65, -33.45, 600,
     -70.6498995192, -33.4500442882, 330.8460466834},
    {"WGS-84 to SK-42, high", GeoDatum::Wgs84, GeoDatum::Sk42, To, 86.925, 27.988, 8848,
     86.9251511661, 27.9880313593, 8901.5685432162},
    {"SK-42 to PZ-90.02, Moscow", GeoDatum::Pz90_02, GeoDatum::Sk42, From, 37.6173, 55.7558, 150,
     37.6154210211, 55.7558395966, 155.4986337963},
    {"SK-42 to PZ-90.02, far north", GeoDatum::Pz90_02, GeoDatum::Sk42, From, 60, 70, 0,
     59.9976002904, 70.0006497740, -2.9016546635},
    {"PZ-90 to WGS-84, Moscow", GeoDatum::Wgs84, GeoDatum::Pz90, From, 37.6173, 55.7558, 150,
     37.6173375355, 55.7557971174, 150.3697592281},
    {"PZ-90 to WGS-84, south-west", GeoDatum::Wgs84, GeoDatum::Pz90, From, -70.65, -33.45, 600,
     -70.6499433249, -33.4499932190, 598.5862461943},
    {"PZ-90.02 to WGS-84, far east", GeoDatum::Wgs84, GeoDatum::Pz90_02, From, 131.8855, 43.1155,
     50, 131.8855026367, 43.1154997646, 49.3641266432},
    // WGS-84's parameters are all zero: only the ellipsoid changes.
    {"SK-42 ellipsoid to WGS-84's, Moscow", GeoDatum::Sk42, GeoDatum::Wgs84, To, 37.6173, 55.7558,
     150, 37.6173000000, 55.7558226280, 259.8460248541},
    {"SK-42 ellipsoid to WGS-84's, high", GeoDatum::Sk42, GeoDatum::Wgs84, To, 86.925, 27.988, 8848,
     86.9250000000, 27.9880201578, 8956.5939554237},
};

const double kMetresPerDegree = 6371000.0 * Angle::kPi / 180;

}  // namespace

TEST(GeoDatum, ShiftsMatchTheSevenParameterTransformation) {
    for (const ShiftCase& c : kShifts) {
        GeoDatum self(c.self);
        const GeoDatum other(c.other);
        const GeoPosition start(c.lon, c.lat, c.h);
        const GeoPosition shifted =
            c.direction == From ? self.fromDatum(start, other) : self.toDatum(start, other);
        const double north = (shifted.latitude - c.refLat) * kMetresPerDegree;
        const double east = (shifted.longitude - c.refLon) * kMetresPerDegree *
                            std::cos(c.refLat * Angle::kPi / 180);
        EXPECT_LT(std::hypot(north, east), 0.005) << c.what;
        EXPECT_NEAR(shifted.altitude, c.refH, 0.01) << c.what;
    }
}

TEST(GeoDatum, ShiftsSetEveryFlagAndADatumPairedWithItselfChangesNothing) {
    GeoPosition start;
    start.longitude = 37.5;
    start.latitude = 55.75;
    start.altitude = 120;
    start.locked = false;
    GeoDatum wgs(GeoDatum::Wgs84);
    for (const GeoPosition& shifted : {wgs.fromDatum(start, wgs), wgs.toDatum(start, wgs)}) {
        EXPECT_TRUE(shifted.valid && shifted.hasAltitude && shifted.locked);
        EXPECT_EQ(shifted.longitude, 37.5);
        EXPECT_EQ(shifted.latitude, 55.75);
        EXPECT_EQ(shifted.altitude, 120);
    }
}

TEST(GeoDatum, ExplicitParametersActLikeTheTableRowTheyRepeat) {
    GeoDatum wgs(GeoDatum::Wgs84);
    const GeoDatum explicitSk42(6378245.0, 0, 0.003352329869259135, 23.93, -141.03, -79.98, 0,
                                -0.35, -0.79, -2.2e-7);
    const GeoPosition p(131.8855, 43.1155, 50);
    const GeoPosition fromTable = wgs.fromDatum(p, GeoDatum(GeoDatum::Sk42));
    const GeoPosition fromExplicit = wgs.fromDatum(p, explicitSk42);
    EXPECT_EQ(fromExplicit.longitude, fromTable.longitude);
    EXPECT_EQ(fromExplicit.latitude, fromTable.latitude);
    EXPECT_EQ(fromExplicit.altitude, fromTable.altitude);
}
