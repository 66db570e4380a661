/*
 * Wraps the formulas of a concrete projection, forwardUnit and inverseUnit, in the steps that
 * projections share: input checks, longitude from lon0, scaling by a, false origin, plane unit and
 * rotation. forward applies them in that order and inverse undoes them from last to first, so a
 * change in one needs its mirror in the other. Both clear errno before calling the formula and
 * take a nonzero value afterwards as failure, so an error left by a setter must be read before the
 * next conversion. The polar and extent methods build on these two.
 */
#include "geodesy/projections/analytical_projection.h"

#include <cerrno>
#include <cmath>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/projections/no_value_points.h"
#include "geodesy/projections/projection_math.h"

namespace GeoMath {

namespace {
// Latitudes this close beyond a pole are rounding and are taken as the pole.
constexpr double poleTolerance = 1e-13;

// Judges by value, not by errno: a second call of inverse clears the error of the first, and an
// inverseUnit may answer HUGE_VAL without setting errno. NaN fails too.
bool isUsable(const CGeoPoint& point) {
    return std::fabs(point.latitude()) <= kValidLatitude &&
           std::fabs(point.longitude()) <= kValidLongitude;
}

// The extent's side is measured at this longitude from the central meridian,
// 1e-4 degree short of π: the number as it has always been written, which lies
// one unit in the last place above π − 1e-4·π/180, is π less this difference.
constexpr double kSideLongitude = kPi - 1.7453292513458507e-06;

}  // namespace

CAnaliticalProjection::CAnaliticalProjection() {
    setEllipsoid(CEllipsoid("krass"));
}

void CAnaliticalProjection::setEllipsoid(const CEllipsoid& ellipsoid) {
    // A refused ellipsoid leaves a, es and e as they were, so the three stay consistent.
    if (!ellipsoid.isValid()) {
        errno = errInvalidEllipsoid;
        return;
    }
    a = ellipsoid.a();
    es = ellipsoid.es();
    e = std::sqrt(es);
}

void CAnaliticalProjection::setScaleFactor(double k) {
    if (!(k > 0.0)) {
        errno = errScaleFactor;
        return;
    }
    // forward and inverse do not apply k0 themselves.
    k0 = k;
}

void CAnaliticalProjection::setFalseOrigin(const CPlanePoint& origin) {
    x0 = origin.x;
    y0 = origin.y;
}

void CAnaliticalProjection::setRotation(double angle) {
    sinRotation = std::sin(angle);
    cosRotation = std::cos(angle);
}

bool CAnaliticalProjection::setPlaneUnit(double metresPerUnit) {
    // The negated test also refuses NaN. An infinite unit would make fromMeter 0 and collapse the
    // plane to a point. Refusal shows in the return value alone, and the old unit stays.
    if (!(metresPerUnit > 0.0) || !std::isfinite(metresPerUnit)) {
        return false;
    }
    toMeter = metresPerUnit;
    fromMeter = 1.0 / metresPerUnit;
    return true;
}

CPlanePoint CAnaliticalProjection::forward(const CGeoPoint& point) const {
    double phi = point.latitude();
    const double lam = point.longitude();
    // Written so that NaN fails the test as well.
    if (!(std::fabs(phi) - kHalfPi <= poleTolerance) || !(std::fabs(lam) <= kValidLongitude)) {
        errno = errOutOfRange;
        return noPlanePoint;
    }
    errno = 0;
    if (std::fabs(std::fabs(phi) - kHalfPi) <= poleTolerance) {
        // Formulas thus see exactly ±π/2, never a latitude slightly beyond it.
        phi = phi < 0.0 ? -kHalfPi : kHalfPi;
    }
    const CPlanePoint unit = forwardUnit(phi, adjustLongitude(lam - lon0));
    if (errno != 0) {
        return noPlanePoint;
    }
    // The false origin is added in metres, before the conversion to plane units, and the rotation
    // comes last, about the plane's zero point.
    const double x = (a * unit.x + x0) * fromMeter;
    const double y = (a * unit.y + y0) * fromMeter;
    return CPlanePoint(cosRotation * x + sinRotation * y, cosRotation * y - sinRotation * x);
}

CGeoPoint CAnaliticalProjection::inverse(const CPlanePoint& point) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        errno = errNoPlanePoint;
        return noGeoPoint;
    }
    errno = 0;
    // The transpose of the rotation in forward: at 90 degrees forward turns (0, 1) into (1, 0),
    // and this turns it back.
    const double x = cosRotation * point.x - sinRotation * point.y;
    const double y = cosRotation * point.y + sinRotation * point.x;
    const CGeoPoint unit = inverseUnit((x * toMeter - x0) / a, (y * toMeter - y0) / a);
    if (errno != 0) {
        return noGeoPoint;
    }
    double lam = unit.longitude();
    // HUGE_VAL marks a missing longitude and must reach the caller unchanged, not shifted by lon0.
    if (lam != HUGE_VAL) {
        lam = adjustLongitude(lam + lon0);
    }
    return CGeoPoint(unit.latitude(), lam);
}

CEllipsoid CAnaliticalProjection::ellipsoid() const {
    return CEllipsoid(a, es, "projection ellipsoid");
}

PolarVector CAnaliticalProjection::geodesicBetween(const CPlanePoint& p1,
                                                   const CPlanePoint& p2) const {
    const CGeoPoint g1 = inverse(p1);
    const CGeoPoint g2 = inverse(p2);
    if (!isUsable(g1) || !isUsable(g2)) {
        return noPolarVector;
    }
    // The distance is measured on the sphere of radius a; es does not enter it.
    return ellipsoid().greatCircleInverse(g1, g2);
}

PolarVector CAnaliticalProjection::toGridPolar(const CGeoPoint& start,
                                               const PolarVector& path) const {
    const CPlanePoint reached = forward(ellipsoid().greatCircleDirect(start, path));
    if (reached.x == HUGE_VAL || reached.y == HUGE_VAL) {
        return noPolarVector;
    }
    // Describes the reached point by its own plane coordinates; the projected start is not
    // subtracted.
    return PolarVector::fromPlane(reached);
}

PolarVector CAnaliticalProjection::fromGridPolar(const CGeoPoint& start,
                                                 const PolarVector& path) const {
    const CGeoPoint target = inverse(path.toPlane());
    if (!isUsable(target)) {
        return noPolarVector;
    }
    return ellipsoid().greatCircleInverse(start, target);
}

CPlanePoint CAnaliticalProjection::extentFromProjectedPoints(double poleLatitude) const {
    // Measured from the central meridian, so that the extent does not depend on lon0.
    const CPlanePoint top = forward(CGeoPoint(poleLatitude, adjustLongitude(lon0)));
    // At π itself, rounding while lon0 is added and removed could land on −π and turn the side's
    // sign.
    const CPlanePoint side = forward(CGeoPoint(0.0, adjustLongitude(lon0 + kSideLongitude)));
    if (top.y == HUGE_VAL || side.x == HUGE_VAL) {
        return noPlanePoint;
    }
    return CPlanePoint(side.x, top.y);
}

void CAnaliticalProjection::setTexts(const char* id, const char* name, const char* description,
                                     const char* flags) {
    id_ = id;
    name_ = name;
    description_ = description;
    flags_ = flags;
}

}  // namespace GeoMath
