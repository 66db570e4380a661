// Seven-parameter transformation from a source datum to a target datum: Helmert on
// geocentric coordinates (coordinate-frame rotation convention) and the Molodensky
// shift with rotations and scale on geodetic coordinates.
#pragma once

#include <ostream>

#include "geodesy/ellipsoid/ellipsoid.h"
#include "geodesy/ellipsoid/geocentric.h"

namespace GeoMath {

class CDatumTransform {
  public:
    // No shift, rotation or scale, from "WGS84" to "WGS84".
    CDatumTransform();

    // Translation (metres), rotations about x, y, z (radians, small) and scale
    // difference (the factor is 1 + scale).
    void setParameters(double dx, double dy, double dz, double rx, double ry, double rz,
                       double scale);
    // Source and target ellipsoids. Answers false and changes nothing when either is invalid.
    bool setEllipsoids(const CEllipsoid& from, const CEllipsoid& to);
    // Makes this the opposite transformation: parameters negated, ellipsoids exchanged.
    // Inverting twice restores every value exactly.
    bool invert();

    // Helmert: m (x + rz y - ry z) + dx, ... with m = 1 + scale.
    CGeocentricPoint toTarget(const CGeocentricPoint& point) const;
    // First-order reverse of toTarget: equal to toTarget after invert(); round trips
    // agree to the square of the parameters (micrometres for usual datums).
    CGeocentricPoint toSource(const CGeocentricPoint& point) const;
    // Molodensky shift of a source-datum position to the target datum, without
    // wrapping the result; accurate to about a metre for usual datum shifts.
    CGeodeticPoint shiftGeodetic(const CGeodeticPoint& point) const;

    double dx() const { return dx_; }
    double dy() const { return dy_; }
    double dz() const { return dz_; }
    double rx() const { return rx_; }
    double ry() const { return ry_; }
    double rz() const { return rz_; }
    double scale() const { return scale_; }
    double factor() const { return factor_; }
    const CEllipsoid& source() const { return source_; }
    const CEllipsoid& target() const { return target_; }
    double meanA() const { return meanA_; }
    double meanEs() const { return meanEs_; }
    double deltaA() const { return deltaA_; }
    double deltaEs() const { return deltaEs_; }

  private:
    double dx_ = 0.0;
    double dy_ = 0.0;
    double dz_ = 0.0;
    double rx_ = 0.0;
    double ry_ = 0.0;
    double rz_ = 0.0;
    double scale_ = 0.0;
    CEllipsoid source_;
    CEllipsoid target_;
    double meanA_ = 0.0;
    double meanEs_ = 0.0;
    double deltaA_ = 0.0;
    double deltaEs_ = 0.0;
    double factor_ = 1.0;
};

// "from ", the source ellipsoid's name, " to " and the target's name.
std::ostream& operator<<(std::ostream& out, const CDatumTransform& transform);

}  // namespace GeoMath
