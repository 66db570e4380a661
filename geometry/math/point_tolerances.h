// Tolerances of points and vectors, by what they compare.
#pragma once

namespace Tolerance {

// Two points closer than this (Euclidean distance) are the same point.
inline constexpr double kSamePoint = 1e-10;
// A vector shorter than this (a direction, a normal, a cross product) has no
// direction: the points lie on one line, the lines are parallel.
inline constexpr double kNoLength = 1e-10;

}  // namespace Tolerance
