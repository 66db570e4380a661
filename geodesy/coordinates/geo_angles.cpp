/*
 * Reduces angles to their standard ranges and converts between radians and degrees, minutes and
 * seconds. Both splitting functions go through absoluteDegrees, which separates the sign and
 * refuses values too large for int degrees, then peel off whole parts by truncation and carry
 * upwards.
 */
#include "geodesy/coordinates/geo_angles.h"

#include <cmath>

namespace GeoMath {

namespace {

// |radians| in degrees, or false when it cannot be split into int parts.
bool absoluteDegrees(double radians, int& sign, double& degrees) {
    sign = radians < 0.0 ? -1 : 1;
    degrees = std::fabs(radians * Angle::kDegreesPerRadian);
    // NaN fails this comparison as well. The bound leaves room for a carry to add one degree
    // without overflowing int.
    return degrees < kLargestWholeDegrees;
}

}  // namespace

double normalizeAngle(double angle) {
    if (angle >= 0.0 && angle < kTwoPi)
        return angle;
    if (angle >= -kTwoPi && angle < 0.0)
        return angle + kTwoPi;
    // Floor rounds downwards, so negative angles work too: -7 gives floor(-1.11) = -2, and -7 + 4π
    // is about 5.57.
    return angle - kTwoPi * std::floor(angle / kTwoPi);
}

double adjustLongitude(double longitude) {
    if (std::fabs(longitude) <= kPi)
        return longitude;
    const double shifted = longitude + kPi;
    // Shifted by π so that floor counts whole turns from -π: 4 becomes 7.14, then 0.86, then
    // -2.28.
    return (shifted - kTwoPi * std::floor(shifted / kTwoPi)) - kPi;
}

double angleDifference(double a, double b) {
    const double d = std::fabs(a - b);
    return d <= kPi ? d : kTwoPi - d;
}

double dmToRadians(int sign, int degrees, double minutes) {
    const double value = degrees * kStoredDegToRad + (minutes / 60.0) * kStoredDegToRad;
    return sign < 0 ? -value : value;
}

double dmsToRadians(int sign, int degrees, int minutes, double seconds) {
    const double value = (minutes / 60.0) * kStoredDegToRad + (seconds / 3600.0) * kStoredDegToRad +
                         degrees * kStoredDegToRad;
    return sign < 0 ? -value : value;
}

double dmsToRadians(int sign, double degrees, double minutes, double seconds) {
    // Here sign is a factor, so it must be +1 or -1; 0 would give 0.
    return (minutes / 60.0 + degrees + seconds / 3600.0) * sign * kStoredDegToRad;
}

bool radiansToDm(double radians, int& sign, int& degrees, double& minutes) {
    double v = 0.0;
    if (!absoluteDegrees(radians, sign, v)) {
        degrees = 0;
        minutes = HUGE_VAL;
        return false;
    }
    degrees = static_cast<int>(v);
    minutes = (v - degrees) * 60.0;
    if (minutes >= 60.0) {
        minutes = 0.0;
        ++degrees;
    }
    return true;
}

bool radiansToDms(double radians, int& sign, int& degrees, int& minutes, double& seconds) {
    double v = 0.0;
    if (!absoluteDegrees(radians, sign, v)) {
        degrees = minutes = 0;
        seconds = HUGE_VAL;
        return false;
    }
    degrees = static_cast<int>(v);
    v = (v - degrees) * 60.0;
    minutes = static_cast<int>(v);
    seconds = (v - minutes) * 60.0;
    // Seconds are carried before minutes, so that a carry can run on into degrees.
    if (static_cast<int>(seconds) >= 60) {
        seconds = 0.0;
        ++minutes;
    }
    if (minutes >= 60) {
        minutes = 0;
        ++degrees;
    }
    return true;
}

}  // namespace GeoMath
