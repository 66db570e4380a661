// Tolerances of the map projection formulas, by what they compare.
#pragma once

namespace Tolerance {

// Two angles (radians) or two lengths on the unit ellipsoid closer than this
// are the same to the projections: a latitude at a pole or on the equator, a
// point at the centre, an iterated latitude that has settled.
inline constexpr double kSameAngleOrLength = 1e-10;

}  // namespace Tolerance
