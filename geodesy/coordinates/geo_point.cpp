/*
 * Stores a latitude and longitude in radians and converts them to and from sexagesimal parts.
 * Input given in parts is range-checked by sexagesimal, which reports failure as HUGE_VAL, the
 * same value that marks a coordinate as not set, so a rejected part simply leaves that coordinate
 * unset. The longitude setters pass through reducedLongitude, while set and setDegrees store what
 * they get.
 */
#include "geodesy/coordinates/geo_point.h"

#include "geodesy/coordinates/geo_angles.h"

namespace GeoMath {

namespace {

// The sexagesimal setters accept 1e-8 rad beyond a pole or the antimeridian, so
// that 90°0′0.00001″ still reads; validity allows only rounding (1e-14).
constexpr double kPointLatitudeLimit = kHalfPi + 1e-8;
constexpr double kLongitudeLimit = kPi + 1e-8;

bool inRange(double value, double low, double high) {
    // NaN fails both comparisons and so counts as out of range.
    return value >= low && value <= high;
}

// The sexagesimal value, or HUGE_VAL when a part or the result is out of range.
double sexagesimal(int sign, double degrees, double minutes, double seconds, double maxDegrees,
                   double limit) {
    // The upper bounds are inclusive, so 89°60′0″ is accepted and reads as 90°.
    if (!inRange(degrees, 0.0, maxDegrees) || !inRange(minutes, 0.0, 60.0) ||
        !inRange(seconds, 0.0, 60.0)) {
        return HUGE_VAL;
    }
    double value = (minutes / 60.0 + degrees + seconds / 3600.0) * kStoredDegToRad;
    if (sign < 0)
        value = -value;
    // This catches parts that are each in range but too large together: 90°0′1″ lies about 4.8e-6
    // rad past the pole, beyond the 1e-8 allowed, and gives HUGE_VAL.
    return std::fabs(value) > limit ? HUGE_VAL : value;
}

double reducedLongitude(double radians) {
    // adjustLongitude would compute infinity minus infinity and return NaN, losing the not-set
    // mark.
    return radians == HUGE_VAL ? radians : adjustLongitude(radians);
}

// radiansToDms with the seconds rounded to whole seconds.
bool radiansToWholeDms(double radians, int& sign, int& degrees, int& minutes, int& seconds) {
    double exact = 0.0;
    if (!radiansToDms(radians, sign, degrees, minutes, exact)) {
        seconds = 0;
        return false;
    }
    // Rounding can reach 60 and carry twice: 10°59′59.7″ becomes 60 seconds, then 60 minutes, then
    // 11°0′0″.
    seconds = static_cast<int>(exact + 0.5);
    if (seconds >= 60) {
        seconds = 0;
        ++minutes;
    }
    if (minutes >= 60) {
        minutes = 0;
        ++degrees;
    }
    return true;
}

}  // namespace

void CGeoPoint::set(double latitude, double longitude) {
    // The longitude is not reduced here; normalizeLongitude does that afterwards if needed.
    m_latitude = latitude;
    m_longitude = longitude;
}

void CGeoPoint::setDegrees(double latitude, double longitude) {
    set(latitude * kStoredDegToRad, longitude * kStoredDegToRad);
}

void CGeoPoint::setLatitude(double radians) {
    m_latitude = radians;
}

void CGeoPoint::setLatitudeDegrees(double degrees) {
    m_latitude = degrees * kStoredDegToRad;
}

void CGeoPoint::setLatitude(int sign, double degrees, double minutes, double seconds) {
    m_latitude = sexagesimal(sign, degrees, minutes, seconds, 90.0, kPointLatitudeLimit);
}

void CGeoPoint::setLongitude(double radians) {
    m_longitude = reducedLongitude(radians);
}

void CGeoPoint::setLongitudeDegrees(double degrees) {
    m_longitude = reducedLongitude(degrees * kStoredDegToRad);
}

void CGeoPoint::setLongitude(int sign, double degrees, double minutes, double seconds) {
    // A value just past the antimeridian wraps round: 180°0′0.001″ E is accepted and stored as
    // slightly more than -π.
    m_longitude =
        reducedLongitude(sexagesimal(sign, degrees, minutes, seconds, 180.0, kLongitudeLimit));
}

bool CGeoPoint::latitudeDm(int& sign, int& degrees, double& minutes) const {
    return radiansToDm(m_latitude, sign, degrees, minutes);
}

bool CGeoPoint::longitudeDm(int& sign, int& degrees, double& minutes) const {
    return radiansToDm(m_longitude, sign, degrees, minutes);
}

bool CGeoPoint::latitudeDms(int& sign, int& degrees, int& minutes, double& seconds) const {
    return radiansToDms(m_latitude, sign, degrees, minutes, seconds);
}

bool CGeoPoint::longitudeDms(int& sign, int& degrees, int& minutes, double& seconds) const {
    return radiansToDms(m_longitude, sign, degrees, minutes, seconds);
}

bool CGeoPoint::latitudeDms(int& sign, int& degrees, int& minutes, int& seconds) const {
    // The type of the last argument picks the overload: an int for seconds gives rounded values, a
    // double gives the exact ones.
    return radiansToWholeDms(m_latitude, sign, degrees, minutes, seconds);
}

bool CGeoPoint::longitudeDms(int& sign, int& degrees, int& minutes, int& seconds) const {
    return radiansToWholeDms(m_longitude, sign, degrees, minutes, seconds);
}

void CGeoPoint::normalizeLongitude() {
    m_longitude = reducedLongitude(m_longitude);
}

bool CGeoPoint::isValid() const {
    // HUGE_VAL and NaN both fail, so an unset point is not valid. A valid longitude may still lie
    // outside [−π, π].
    return std::fabs(m_latitude) <= kValidLatitude && std::fabs(m_longitude) <= kValidLongitude;
}

bool CGeoPoint::nearlyEqual(const CGeoPoint& other, double tolerance) const {
    // Longitudes are compared as plain numbers, so π and -π count as 2π apart. Two unset points
    // are not nearly equal, as their difference is NaN, though operator== finds them equal.
    return std::fabs(m_latitude - other.m_latitude) <= tolerance &&
           std::fabs(m_longitude - other.m_longitude) <= tolerance;
}

double longitudeDifference(const CGeoPoint& p, const CGeoPoint& q) {
    // Works for reduced longitudes, which are at most 2π apart: 3.1 and -3.1 differ by 6.2, giving
    // about 0.083 across the antimeridian.
    return angleDifference(p.longitude(), q.longitude());
}

CGeoPoint CGeoPoint::makeTestPoint(double a, double b) {
    CGeoPoint point;
    // Seconds outside [0, 60] leave the coordinate at HUGE_VAL.
    point.setLatitude(+1, 30.0, 20.0, a);
    point.setLongitude(+1, 11.0, 21.0, b);
    return point;
}

}  // namespace GeoMath
