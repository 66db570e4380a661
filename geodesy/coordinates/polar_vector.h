// An azimuth and distance (PolarVector) and a plane position (CPlanePoint), the
// values that the GeoMath geodesics and projections exchange. HUGE_VAL marks a
// value that is not set.
#pragma once

#include <cmath>
#include <istream>
#include <ostream>

namespace GeoMath {

// A plane position in metres, x east, y north.
struct CPlanePoint {
    double x = HUGE_VAL;
    double y = HUGE_VAL;

    CPlanePoint() = default;
    CPlanePoint(double x, double y) : x(x), y(y) {}

    // Euclidean distance of two points.
    static double distance(const CPlanePoint& p, const CPlanePoint& q);
    // True when p3 lies on the segment p1–p2: |p1p2| + 1e-14 ≥ |p1p3| + |p2p3|.
    static bool onSegment(const CPlanePoint& p1, const CPlanePoint& p2, const CPlanePoint& p3);
    // Multiplies both coordinates by `factor` unless one of them is HUGE_VAL.
    void scale(double factor);
    // y is set (x is not examined).
    bool isValid() const { return y != HUGE_VAL; }

    bool operator==(const CPlanePoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPlanePoint& o) const { return !(*this == o); }
};

// An azimuth in radians, clockwise from north and kept in [0, 2π) unless it is
// HUGE_VAL, and a distance in metres.
class PolarVector {
  public:
    PolarVector() = default;
    // The azimuth is normalised unless HUGE_VAL; the distance is stored unchanged.
    PolarVector(double azimuth, double distance);

    double azimuth() const { return m_azimuth; }
    double distance() const { return m_distance; }

    void set(double azimuth, double distance);
    void setAzimuth(double azimuth);
    // A negative distance is stored as HUGE_VAL.
    void setDistance(double distance);
    // Turns the azimuth by `angle` radians (no change to HUGE_VAL).
    void rotate(double angle);
    void normalize();
    // Azimuth and distance set and the distance not negative.
    bool isValid() const;

    // (distance·sin azimuth, distance·cos azimuth).
    CPlanePoint toPlane() const;
    // The azimuth and distance of a plane point seen from the origin.
    static PolarVector fromPlane(const CPlanePoint& point);

    bool operator==(const PolarVector& o) const {
        return m_azimuth == o.m_azimuth && m_distance == o.m_distance;
    }
    bool operator!=(const PolarVector& o) const { return !(*this == o); }

  private:
    double m_azimuth = HUGE_VAL;
    double m_distance = HUGE_VAL;
};

// Text forms "(x y)" and "(azimuth-in-degrees distance)", numbers in the C locale
// with the stream's number format. Reading takes one character, two numbers and
// one character, and stores the value only when the stream is still good; a
// written vector reads back as the same vector (within the degree conversion).
std::ostream& operator<<(std::ostream& out, const CPlanePoint& point);
std::istream& operator>>(std::istream& in, CPlanePoint& point);
std::ostream& operator<<(std::ostream& out, const PolarVector& vector);
std::istream& operator>>(std::istream& in, PolarVector& vector);

}  // namespace GeoMath
