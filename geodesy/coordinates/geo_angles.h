// Angle constants, reductions of angles and longitudes into their ranges, and
// conversions between radians and sexagesimal parts, as the GeoMath code uses them.
#pragma once

#include "geometry/math/angles.h"

namespace GeoMath {

using Angle::kHalfPi;
using Angle::kPi;
using Angle::kTwoPi;

// The library's own degree factor, kept as it has always been written: it lies
// one unit in the last place above π/180 (Angle::kRadiansPerDegree), and stored
// values and texts depend on this exact number.
constexpr double kStoredDegToRad = 0.0174532925199433;
// The largest latitude the geodesics take as a position: π/2 and the two
// doubles above it (2^-52 apart there), so that 90° converted by
// kStoredDegToRad (one unit above) counts.
constexpr double kLatitudeBound = kHalfPi + 0x1p-51;
// The largest latitude and longitude a valid geographic position may have:
// π/2 with rounding allowed (1e-14), and a longitude limit that only catches
// runaway values.
constexpr double kValidLatitude = kHalfPi + 1e-14;
constexpr double kValidLongitude = 10.0;

inline double degToRad(double degrees) {
    return degrees * kStoredDegToRad;
}
inline double radToDeg(double radians) {
    return radians * Angle::kDegreesPerRadian;
}

// `x` clamped to [−1, 1] for asin and acos, whose arguments rounding can push a
// hair outside (which would give NaN and a domain error in errno); NaN stays NaN.
inline double clampToUnit(double x) {
    return x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x);
}

// `angle` (radians) brought into [0, 2π). HUGE_VAL and NaN give NaN.
double normalizeAngle(double angle);
// `longitude` (radians) brought into [−π, π]; values already inside stay unchanged.
double adjustLongitude(double longitude);
// The smaller angle between two directions (radians), in [0, π] for inputs in [0, 2π).
double angleDifference(double a, double b);

// degrees + minutes/60 in radians, negated when sign < 0.
double dmToRadians(int sign, int degrees, double minutes);
// degrees + minutes/60 + seconds/3600 in radians, negated when sign < 0.
double dmsToRadians(int sign, int degrees, int minutes, double seconds);
// (minutes/60 + degrees + seconds/3600)·sign in radians, all parts as doubles.
double dmsToRadians(int sign, double degrees, double minutes, double seconds);

// Splits |radians| into whole degrees and decimal minutes in [0, 60); sign is −1
// for a negative angle, else +1. False, with degrees 0 and minutes HUGE_VAL, when
// the angle is not finite or its whole degrees do not fit an int.
bool radiansToDm(double radians, int& sign, int& degrees, double& minutes);
// As radiansToDm, into whole degrees, whole minutes and decimal seconds; a
// rounding that reaches 60 seconds or 60 minutes carries into the next part.
bool radiansToDms(double radians, int& sign, int& degrees, int& minutes, double& seconds);

// Whole degrees are held in an int: an angle of this many degrees or more (in
// magnitude) cannot be split or written in whole degrees.
constexpr double kLargestWholeDegrees = 2147483646.0;

}  // namespace GeoMath
