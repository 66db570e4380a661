// The reference ellipsoid of the GeoMath library: looked up by identifier in the
// built-in table of published ellipsoids, or built from an axis and eccentricity.
#pragma once

#include <array>
#include <cmath>
#include <ostream>
#include <string>

#include "geodesy/coordinates/geo_point.h"
#include "geodesy/coordinates/polar_vector.h"

namespace GeoMath {

// The table of reference ellipsoids, searched in this order. Each line reads
// "<identifier> a=<semi-major axis> <shape> <name>", the shape being "rf=" with
// the inverse flattening or "b=" with the semi-minor axis (lengths in metres).
extern const std::array<const char*, 43> ellipsoidDefinitions;

// An ellipsoid record (copied member by member). A missing or invalid a or es is
// HUGE_VAL; the semi-minor axis b and the second eccentricity squared ep2 are
// derived whenever a and es are set, and are NaN for an invalid record.
//
// The geodesic problems take and give positions as CGeoPoint (radians) and
// azimuth/distance pairs as PolarVector (radians clockwise from north, metres).
// The great-circle forms work on the sphere of radius a; the geodesic forms on
// the ellipsoid, with series truncated after the u⁶ terms (measured against an
// exact solution: at most 2 mm on lines of thousands of kilometres, 0.06 mm up
// to 100 km). Results are only as meaningful as the inputs: latitudes in
// [−π/2, π/2], finite values.
class CEllipsoid {
  public:
    // The ellipsoid of the table line whose identifier equals `identifier`
    // (case-sensitive); the "WGS84" line when there is none, so always valid.
    explicit CEllipsoid(const std::string& identifier);
    // a in metres, es the first eccentricity squared. An invalid pair (a ≤ 0,
    // a = HUGE_VAL, es outside [0, 1) or NaN) gives a = es = HUGE_VAL and the
    // name "NOT SPECIFIED".
    CEllipsoid(double a, double es, const std::string& name);

    // Reads the table line of `identifier` into this record. False when there is
    // none (a = es = HUGE_VAL, name unchanged) or the line is not valid.
    bool find(const std::string& identifier);
    // Reads one line of the table's form, whatever its identifier. Besides "rf="
    // and "b=", the shape may be "es=" (e²), "e=" (e) or "f=" (flattening). The
    // name is the rest of the line with its separating blank. False for an
    // invalid line: a = es = HUGE_VAL, name "NOT SPECIFIED".
    bool readDefinition(const std::string& line);

    double a() const { return m_a; }
    double b() const { return m_b; }
    double es() const { return m_es; }
    double ep2() const { return m_ep2; }
    // (a − b)/a; NaN for an invalid record.
    double flattening() const;
    std::string name() const { return m_name; }
    bool isSphere() const { return m_es == 0.0; }
    // a > 0, a ≠ HUGE_VAL and 0 ≤ es < 1: the test every user of an ellipsoid applies.
    bool isValid() const;

    // Replaces the ellipsoid by a sphere: 1 of equal surface area, 2 of equal
    // volume, 3/4/5 the arithmetic/geometric/harmonic mean of a and b, any other
    // kind of radius a. Renamed "Sphere (from <old name>)". No change when es = 0
    // or the record is invalid.
    void toSphere(int kind);

    // Great-circle distance in metres (haversine form).
    double greatCircleDistance(const CGeoPoint& p1, const CGeoPoint& p2) const;
    // Initial great-circle azimuth from p1 towards p2, in [0, 2π).
    double greatCircleAzimuth(const CGeoPoint& p1, const CGeoPoint& p2) const;
    // Initial azimuth and distance from p1 to p2; (0, distance) from a pole and
    // (0, 0) between equal points.
    PolarVector greatCircleInverse(const CGeoPoint& p1, const CGeoPoint& p2) const;
    // The same by the spherical law of cosines, whose rounding leaves about 0.1 m
    // of noise in the distance (also between equal points).
    PolarVector greatCircleInverseByCosines(const CGeoPoint& p1, const CGeoPoint& p2) const;
    // The point reached from `start` along `path`; longitude in [−π, π).
    CGeoPoint greatCircleDirect(const CGeoPoint& start, const PolarVector& path) const;
    // Another form of greatCircleDirect; longitude in [−π, π]. A distance below
    // 1e-15 m answers the start.
    CGeoPoint greatCircleDestination(const CGeoPoint& start, const PolarVector& path) const;
    // The crossing of the great circle through p1, p2 with the one through p3, p4
    // that lies within a quarter circle of p3; (HUGE_VAL, HUGE_VAL) when the
    // circles coincide or a circle's two points coincide or are antipodal.
    CGeoPoint greatCircleIntersection(const CGeoPoint& p1, const CGeoPoint& p2, const CGeoPoint& p3,
                                      const CGeoPoint& p4) const;
    // The point at `fraction` (0 at p1, 1 at p2) of the shorter arc from p1 to p2;
    // p1 for equal points, (HUGE_VAL, HUGE_VAL) for antipodal ones.
    CGeoPoint greatCircleIntermediate(const CGeoPoint& p1, const CGeoPoint& p2,
                                      double fraction) const;

    // The point reached from `start` along the geodesic `path` on the ellipsoid;
    // the longitude is not wrapped. A distance below 1e-15 m answers the start;
    // a start latitude beyond ±π/2 (kLatitudeBound) or an infinite start
    // coordinate gives (HUGE_VAL, HUGE_VAL).
    CGeoPoint geodesicDirect(const CGeoPoint& start, const PolarVector& path) const;
    // Initial azimuth and distance of the geodesic from p1 to p2 on the ellipsoid;
    // (0, 0) for points closer than 1e-5 m, azimuth 0 from a pole. Nearly
    // antipodal points whose iteration does not settle within 200 passes (a few
    // degrees around the antipode) give (HUGE_VAL, HUGE_VAL), as do latitudes
    // beyond ±π/2 (kLatitudeBound) and infinite coordinates.
    PolarVector geodesicInverse(const CGeoPoint& p1, const CGeoPoint& p2) const;

  private:
    void deriveAxes();
    void setInvalid();

    double m_a = HUGE_VAL;
    double m_b = HUGE_VAL;
    double m_es = HUGE_VAL;
    double m_ep2 = HUGE_VAL;
    std::string m_name;
};

// Writes "a=<a> es=<es> <name>" in the stream's number format and the C locale.
std::ostream& operator<<(std::ostream& out, const CEllipsoid& ellipsoid);

}  // namespace GeoMath
