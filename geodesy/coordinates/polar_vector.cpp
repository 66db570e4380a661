/*
 * Converts between azimuth with distance and plane coordinates, and writes and reads both as text.
 * The constructor and the setters pass each azimuth through one helper, which brings it into range
 * but leaves HUGE_VAL alone, because that value means unset.
 */
#include "geodesy/coordinates/polar_vector.h"

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/text/c_number.h"

namespace GeoMath {

namespace {

double normalizedUnlessUnset(double azimuth) {
    return azimuth == HUGE_VAL ? azimuth : normalizeAngle(azimuth);
}

}  // namespace

double CPlanePoint::distance(const CPlanePoint& p, const CPlanePoint& q) {
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
}

bool CPlanePoint::onSegment(const CPlanePoint& p1, const CPlanePoint& p2, const CPlanePoint& p3) {
    // A detour over p3 is longer than the direct way unless p3 lies between the ends. For (0,0)
    // and (2,0), the point (1,0) gives 2 against 1 + 1, but (1,1) gives 2 against about 2.83.
    return distance(p1, p2) + 1e-14 >= distance(p1, p3) + distance(p2, p3);
}

void CPlanePoint::scale(double factor) {
    // Scaling the marker could destroy it: infinity times zero is NaN, which no longer compares
    // equal to HUGE_VAL.
    if (x == HUGE_VAL || y == HUGE_VAL)
        return;
    x *= factor;
    y *= factor;
}

PolarVector::PolarVector(double azimuth, double distance)
    : m_azimuth(normalizedUnlessUnset(azimuth)), m_distance(distance) {}

void PolarVector::set(double azimuth, double distance) {
    m_azimuth = normalizedUnlessUnset(azimuth);
    m_distance = distance;
}

void PolarVector::setAzimuth(double azimuth) {
    m_azimuth = normalizedUnlessUnset(azimuth);
}

void PolarVector::setDistance(double distance) {
    m_distance = distance < 0.0 ? HUGE_VAL : distance;
}

void PolarVector::rotate(double angle) {
    if (m_azimuth != HUGE_VAL)
        m_azimuth = normalizeAngle(m_azimuth + angle);
}

void PolarVector::normalize() {
    m_azimuth = normalizedUnlessUnset(m_azimuth);
}

bool PolarVector::isValid() const {
    // The sign test is needed because set() and the constructor keep a negative distance, unlike
    // setDistance().
    return m_azimuth != HUGE_VAL && m_distance != HUGE_VAL && m_distance >= 0.0;
}

CPlanePoint PolarVector::toPlane() const {
    // Sine goes with x because azimuths start at north: π/2 and 10 m give x = 10 and y close to 0.
    return {m_distance * std::sin(m_azimuth), m_distance * std::cos(m_azimuth)};
}

PolarVector PolarVector::fromPlane(const CPlanePoint& point) {
    // The arguments are x, y instead of the usual y, x, which measures clockwise from north. The
    // point (-1, 0) gives -π/2, which the constructor turns into 3π/2; the origin gives azimuth 0
    // and distance 0.
    return {std::atan2(point.x, point.y), std::sqrt(point.x * point.x + point.y * point.y)};
}

std::ostream& operator<<(std::ostream& out, const CPlanePoint& point) {
    const CLocaleScope cLocale(out);
    return out << "(" << point.x << " " << point.y << ")";
}

std::istream& operator>>(std::istream& in, CPlanePoint& point) {
    const CLocaleScope cLocale(in);
    char open = 0;
    char close = 0;
    double x = 0.0;
    double y = 0.0;
    // Reading into locals first leaves the caller's point untouched when any of the four parts
    // fails.
    if (in >> open >> x >> y >> close)
        point = {x, y};
    return in;
}

std::ostream& operator<<(std::ostream& out, const PolarVector& vector) {
    const CLocaleScope cLocale(out);
    return out << "(" << vector.azimuth() * Angle::kDegreesPerRadian << " " << vector.distance()
               << ")";
}

std::istream& operator>>(std::istream& in, PolarVector& vector) {
    const CLocaleScope cLocale(in);
    char open = 0;
    char close = 0;
    double degrees = 0.0;
    double distance = 0.0;
    // The azimuth is written in degrees, so it is read in degrees.
    if (in >> open >> degrees >> distance >> close)
        vector.set(degrees * kStoredDegToRad, distance);
    return in;
}

}  // namespace GeoMath
