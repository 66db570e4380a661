// The great-circle problems of CEllipsoid, on the sphere of radius a.
#include <cmath>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/ellipsoid/ellipsoid.h"
#include "geodesy/geodesics/geodesic_tolerances.h"

namespace GeoMath {

namespace {

// A component or length of a product of unit vectors below this is rounding
// noise: the points coincide or are antipodal.
constexpr double kUnitVectorNoise = 1e-14;

// The helpers from here to circlePole work on the unit sphere; the CEllipsoid methods bring in the
// radius by multiplying or dividing by m_a.
double squared(double x) {
    return x * x;
}

// sin²(Δφ/2) + cos φ1·cos φ2·sin²(Δλ/2): the haversine of the central angle.
double haversine(const CGeoPoint& p1, const CGeoPoint& p2) {
    // The order of the points does not matter, and a longitude difference across ±π needs no
    // wrapping: an extra 2π only flips the sign of the half-angle sine, which the square removes.
    return squared(std::sin((p1.latitude() - p2.latitude()) / 2.0)) +
           std::cos(p1.latitude()) * std::cos(p2.latitude()) *
               squared(std::sin((p2.longitude() - p1.longitude()) / 2.0));
}

// Central angle in radians.
double centralAngle(const CGeoPoint& p1, const CGeoPoint& p2) {
    // The root of the haversine is sin(d/2), so the angle lies in [0, π]. For antipodal points
    // rounding can lift the root just above 1, where asin would give NaN without the clamp.
    return 2.0 * std::asin(clampToUnit(std::sqrt(haversine(p1, p2))));
}

// A Cartesian vector in the frame circlePole fills: z towards the north pole, x towards longitude
// 0 on the equator.
struct Vector3 {
    double x, y, z;
    double length() const { return std::sqrt(x * x + y * y + z * z); }
};

Vector3 cross(const Vector3& u, const Vector3& v) {
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

// The cross product of the unit vectors of a and b, in the sum-and-difference
// form that keeps its accuracy when the points lie close together.
Vector3 circlePole(const CGeoPoint& a, const CGeoPoint& b) {
    // The sines of the small differences are taken directly; subtracting two nearly equal products
    // instead would cancel their leading digits. The length of the result is the sine of the
    // central angle, and swapping a and b reverses its direction.
    const double sinDiff = std::sin(a.latitude() - b.latitude());
    const double sinSum = std::sin(a.latitude() + b.latitude());
    const double halfSum = (a.longitude() + b.longitude()) / 2.0;
    const double halfDiff = (a.longitude() - b.longitude()) / 2.0;
    const double sinS = std::sin(halfSum), cosS = std::cos(halfSum);
    const double sinD = std::sin(halfDiff), cosD = std::cos(halfDiff);
    return {
        sinSum * cosS * sinD - sinDiff * sinS * cosD, sinDiff * cosS * cosD + sinSum * sinS * sinD,
        std::cos(a.latitude()) * std::cos(b.latitude()) * std::sin(b.longitude() - a.longitude())};
}

}  // namespace

double CEllipsoid::greatCircleDistance(const CGeoPoint& p1, const CGeoPoint& p2) const {
    return centralAngle(p1, p2) * m_a;
}

double CEllipsoid::greatCircleAzimuth(const CGeoPoint& p1, const CGeoPoint& p2) const {
    const double dLambda = p2.longitude() - p1.longitude();
    const double azimuth =
        std::atan2(std::sin(dLambda) * std::cos(p2.latitude()),
                   std::cos(p1.latitude()) * std::sin(p2.latitude()) -
                       std::sin(p1.latitude()) * std::cos(p2.latitude()) * std::cos(dLambda));
    // atan2 gives a westward course a negative angle, so −π/2 becomes 3π/2, due west.
    return azimuth < 0.0 ? azimuth + kTwoPi : azimuth;
}

PolarVector CEllipsoid::greatCircleInverse(const CGeoPoint& p1, const CGeoPoint& p2) const {
    const double d = centralAngle(p1, p2);
    const double cosPhi1 = std::cos(p1.latitude());
    // At a pole the azimuth has no meaning and the quotient below would divide by almost nothing.
    // The cosine of the double nearest π/2 is about 6e-17, so this test catches it; the distance
    // is still returned.
    if (cosPhi1 < Tolerance::kGeodesicRoundingNoise)
        return {0.0, d * m_a};
    if (d < Tolerance::kGeodesicRoundingNoise)
        return {0.0, 0.0};
    // The spherical law of cosines, solved for the cosine of the azimuth. Along a meridian the
    // quotient is ±1 and rounding may push it outside, hence the clamp before acos.
    const double x = clampToUnit((std::sin(p2.latitude()) - std::sin(p1.latitude()) * std::cos(d)) /
                                 (std::sin(d) * cosPhi1));
    double azimuth = std::acos(x);
    // acos covers [0, π], the eastern half. A positive sine means that p2 lies west of p1, so the
    // angle is mirrored: from (0, 0) to longitude −1 on the equator x is 0, acos gives π/2 and the
    // result is 3π/2.
    if (std::sin(p1.longitude() - p2.longitude()) > 0.0)
        azimuth = kTwoPi - azimuth;
    return {azimuth, d * m_a};
}

PolarVector CEllipsoid::greatCircleInverseByCosines(const CGeoPoint& p1,
                                                    const CGeoPoint& p2) const {
    const double phi1 = p1.latitude(), phi2 = p2.latitude();
    const double dLambda = p2.longitude() - p1.longitude();
    // This cosine is close to 1 for short lines: points 1 m apart bring it about 1.2e-14 below 1,
    // where doubles are 1.1e-16 apart, so short distances come out in coarser steps than from
    // centralAngle.
    const double d = std::acos(clampToUnit(std::cos(phi1) * std::cos(phi2) * std::cos(dLambda) +
                                           std::sin(phi1) * std::sin(phi2)));
    if (d < Tolerance::kGeodesicRoundingNoise)
        return {0.0, 0.0};
    if (std::fabs(std::cos(phi1)) < Tolerance::kGeodesicRoundingNoise)
        return {0.0, d * m_a};
    return {greatCircleAzimuth(p1, p2), d * m_a};
}

CGeoPoint CEllipsoid::greatCircleDirect(const CGeoPoint& start, const PolarVector& path) const {
    const double phi1 = start.latitude(), lambda1 = start.longitude();
    const double alpha = path.azimuth();
    const double delta = path.distance() / m_a;
    const double phi2 = std::asin(clampToUnit(std::sin(phi1) * std::cos(delta) +
                                              std::cos(phi1) * std::sin(delta) * std::cos(alpha)));
    if (phi2 == 0.0)
        return CGeoPoint(0.0, lambda1);
    // sin(α + π) is −sin α, so turn is the eastward change of longitude with its sign reversed,
    // and subtracting it moves east for azimuths below π.
    const double turn = std::atan2(std::sin(alpha + kPi) * std::sin(delta) * std::cos(phi1),
                                   std::cos(delta) - std::sin(phi1) * std::sin(phi2));
    // e is the target longitude plus π. Reduced to one turn and shifted back, it gives a longitude
    // from −π up to π: start 3.0 with an eastward change of 0.5 makes e about 6.642, then 0.358,
    // and returns about −2.783.
    double e = lambda1 - turn + kPi;
    if (e < 0.0)
        e += kTwoPi;
    if (e > kTwoPi)
        e -= kTwoPi;
    return CGeoPoint(phi2, e - kTwoPi * std::floor(e / kTwoPi) - kPi);
}

CGeoPoint CEllipsoid::greatCircleDestination(const CGeoPoint& start,
                                             const PolarVector& path) const {
    if (path.distance() < Tolerance::kGeodesicRoundingNoise)
        return start;
    const double phi1 = start.latitude();
    const double alpha = path.azimuth();
    const double delta = path.distance() / m_a;
    const double phi2 = std::asin(clampToUnit(std::sin(delta) * std::cos(phi1) * std::cos(alpha) +
                                              std::cos(delta) * std::sin(phi1)));
    double lambda2 =
        start.longitude() + std::atan2(std::sin(alpha) * std::sin(delta),
                                       std::cos(delta) * std::cos(phi1) -
                                           std::sin(delta) * std::sin(phi1) * std::cos(alpha));
    // atan2 changes the longitude by at most π, so for a start within ±π a single turn is enough:
    // −3.0 − 0.5 = −3.5 becomes about 2.783.
    if (lambda2 < -kPi)
        lambda2 += kTwoPi;
    if (lambda2 > kPi)
        lambda2 -= kTwoPi;
    return CGeoPoint(phi2, lambda2);
}

// Each pair of points fixes a whole great circle, held as its pole, and the circles cross along
// the line perpendicular to both poles. The crossing may therefore lie outside the arcs between
// the given points.
CGeoPoint CEllipsoid::greatCircleIntersection(const CGeoPoint& p1, const CGeoPoint& p2,
                                              const CGeoPoint& p3, const CGeoPoint& p4) const {
    Vector3 pole1 = circlePole(p1, p2);
    Vector3 pole2 = circlePole(p3, p4);
    const double length1 = pole1.length();
    const double length2 = pole2.length();
    // Coincident or antipodal points leave a pole of rounding noise only, which
    // would scale up to an arbitrary direction.
    if (!(length1 >= kUnitVectorNoise) || !(length2 >= kUnitVectorNoise))
        return CGeoPoint();
    // With unit poles the length of v is the sine of the angle between the two circles, so the
    // test below finds coinciding circles however close together the points of a pair are.
    pole1 = {pole1.x / length1, pole1.y / length1, pole1.z / length1};
    pole2 = {pole2.x / length2, pole2.y / length2, pole2.z / length2};
    const Vector3 v = cross(pole1, pole2);
    if (std::fabs(v.x) < kUnitVectorNoise && std::fabs(v.y) < kUnitVectorNoise &&
        std::fabs(v.z) < kUnitVectorNoise) {
        return CGeoPoint();
    }
    CGeoPoint candidate(std::atan2(v.z, std::sqrt(v.x * v.x + v.y * v.y)), std::atan2(v.y, v.x));
    // Both v and −v are crossings. The one within a quarter circle of p3 is taken, so exchanging
    // the two pairs can change the answer; the other one is the antipode.
    if (centralAngle(candidate, p3) > kHalfPi) {
        candidate.set(-candidate.latitude(), adjustLongitude(candidate.longitude() + kPi));
    }
    return candidate;
}

CGeoPoint CEllipsoid::greatCircleIntermediate(const CGeoPoint& p1, const CGeoPoint& p2,
                                              double fraction) const {
    const double d = centralAngle(p1, p2);
    if (d == 0.0)
        return p1;
    const double sinD = std::sin(d);
    // Between antipodal points every great circle is a shortest arc; sin d is
    // then rounding noise (about 1e-16, not 0), and dividing by it would pick an
    // arbitrary one.
    if (std::fabs(sinD) < kUnitVectorNoise)
        return CGeoPoint();
    // The weights blend the two unit vectors along the arc at constant speed: fraction 0 gives p1,
    // 1 gives p2, and halfway along a 90 degree arc both weights are about 0.707.
    const double a = std::sin((1.0 - fraction) * d) / sinD;
    const double b = std::sin(fraction * d) / sinD;
    const double cosPhi1 = std::cos(p1.latitude()), cosPhi2 = std::cos(p2.latitude());
    const double x =
        a * cosPhi1 * std::cos(p1.longitude()) + b * cosPhi2 * std::cos(p2.longitude());
    const double y =
        a * cosPhi1 * std::sin(p1.longitude()) + b * cosPhi2 * std::sin(p2.longitude());
    const double z = a * std::sin(p1.latitude()) + b * std::sin(p2.latitude());
    return CGeoPoint(std::atan2(z, std::sqrt(x * x + y * y)), std::atan2(y, x));
}

}  // namespace GeoMath
