// π, its fractions and the degree factors, shared by every subsystem.
#pragma once

namespace Angle {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kHalfPi = kPi / 2;
inline constexpr double kQuarterPi = kPi / 4;
inline constexpr double kTwoPi = 2 * kPi;
// π/180 and 180/π, each rounded once to the nearest double.
inline constexpr double kRadiansPerDegree = kPi / 180;
inline constexpr double kDegreesPerRadian = 180 / kPi;

}  // namespace Angle
