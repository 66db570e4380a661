/*
 * Moves positions between two datums, either as geocentric coordinates with a rotation, scale and
 * translation, or directly as latitude, longitude and height. The direct shift relies on means and
 * differences of the two ellipsoids, which are worked out whenever the ellipsoids are set.
 */
#include "geodesy/ellipsoid/datum_transform.h"

#include <cmath>

namespace GeoMath {

// The call fills the mean axis and eccentricity, which would otherwise stay 0 and make the
// geodetic shift divide by zero.
CDatumTransform::CDatumTransform() : source_("WGS84"), target_("WGS84") {
    setEllipsoids(source_, target_);
}

void CDatumTransform::setParameters(double dx, double dy, double dz, double rx, double ry,
                                    double rz, double scale) {
    dx_ = dx;
    dy_ = dy;
    dz_ = dz;
    rx_ = rx;
    ry_ = ry;
    rz_ = rz;
    scale_ = scale;
    factor_ = 1.0 + scale;
}

bool CDatumTransform::setEllipsoids(const CEllipsoid& from, const CEllipsoid& to) {
    if (!from.isValid() || !to.isValid()) {
        return false;
    }
    source_ = from;
    target_ = to;
    // Exchanging the ellipsoids keeps these means and only flips the sign of the differences
    // below.
    meanA_ = 0.5 * (from.a() + to.a());
    meanEs_ = 0.5 * (from.es() + to.es());
    deltaA_ = to.a() - from.a();
    deltaEs_ = to.es() - from.es();
    return true;
}

bool CDatumTransform::invert() {
    // Working on a copy keeps this object unchanged on failure. It also keeps both arguments
    // intact: applied to this object itself, the first assignment would overwrite source_ before
    // it was copied to target_.
    CDatumTransform inverted = *this;
    if (!inverted.setEllipsoids(target_, source_)) {
        return false;
    }
    inverted.setParameters(-dx_, -dy_, -dz_, -rx_, -ry_, -rz_, -scale_);
    *this = inverted;
    return true;
}

CGeocentricPoint CDatumTransform::toTarget(const CGeocentricPoint& p) const {
    const double m = factor_;
    return CGeocentricPoint(m * (p.x + rz_ * p.y - ry_ * p.z) + dx_,
                            m * (-rz_ * p.x + p.y + rx_ * p.z) + dy_,
                            m * (ry_ * p.x - rx_ * p.y + p.z) + dz_);
}

CGeocentricPoint CDatumTransform::toSource(const CGeocentricPoint& p) const {
    // Stands in for 1 / (1 + scale): at a scale of 1e-6 the two factors multiply to 1 - 1e-12.
    const double m = 1.0 - scale_;
    return CGeocentricPoint(m * (p.x - rz_ * p.y + ry_ * p.z) - dx_,
                            m * (rz_ * p.x + p.y - rx_ * p.z) - dy_,
                            m * (-ry_ * p.x + rx_ * p.y + p.z) - dz_);
}

CGeodeticPoint CDatumTransform::shiftGeodetic(const CGeodeticPoint& point) const {
    const double b = point.latitude;
    const double l = point.longitude;
    const double h = point.height;
    const double a = meanA_;
    const double es = meanEs_;
    const double sinB = std::sin(b);
    const double cosB = std::cos(b);
    const double sinL = std::sin(l);
    const double cosL = std::cos(l);
    const double w = std::sqrt(1.0 - es * sinB * sinB);
    // Radius of curvature across the meridian, and below it the one along the meridian. On the
    // equator w is 1, so they are a and a(1 - es).
    const double n = a / w;
    const double m = a * (1.0 - es) / (w * w * w);
    const double s = scale_;

    // The part of the translation pointing away from the axis in the point's meridian plane: dx_
    // at longitude 0, dy_ at 90° east.
    const double eastward = dx_ * cosL + dy_ * sinL;
    // The bracket is in metres and becomes radians through division by m + h; the rotation and
    // scale terms after it are already angles.
    const double dB = ((n / a) * es * sinB * cosB * deltaA_ +
                       (n * n / (a * a) + 1.0) * n * sinB * cosB * deltaEs_ / 2.0 -
                       eastward * sinB + dz_ * cosB) /
                          (m + h) -
                      rx_ * sinL * (1.0 + es * std::cos(2.0 * b)) +
                      ry_ * cosL * (1.0 + es * std::cos(2.0 * b)) - s * es * sinB * cosB;
    double dL = (-dx_ * sinL + dy_ * cosL) / ((n + h) * cosB) +
                std::tan(b) * (1.0 - es) * (rx_ * cosL + ry_ * sinL) - rz_;
    // A shift this large is a pole singularity of the formula, not a datum shift.
    if (std::fabs(dL) > 3.0) {
        // Near a pole cosB approaches 0 and the tangent grows without limit. The longitude is then
        // kept, while latitude and height are still shifted.
        dL = 0.0;
    }
    // A larger target axis lowers the height: on the equator, with all seven parameters 0, dH is
    // -deltaA_.
    const double dH = -(a / n) * deltaA_ + n * sinB * sinB * deltaEs_ / 2.0 + eastward * cosB +
                      dz_ * sinB - n * es * sinB * cosB * (rx_ * sinL - ry_ * cosL) +
                      (a * a / n + h) * s;
    return CGeodeticPoint(b + dB, l + dL, h + dH);
}

std::ostream& operator<<(std::ostream& out, const CDatumTransform& transform) {
    return out << "from " << transform.source().name() << " to " << transform.target().name();
}

}  // namespace GeoMath
