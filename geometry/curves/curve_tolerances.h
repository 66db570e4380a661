// Tolerances of the curve and spline code, by what they compare.
#pragma once

namespace Tolerance {

// A segment parameter this close to 0 or 1 is the segment's end itself.
inline constexpr double kSameParameter = 1e-10;
// A knot closer than this to an existing one is not inserted, and a cut this
// close to a knot is made at the knot.
inline constexpr double kNearKnot = 0.001;
// A handle closer than this to its knot counts as no handle: the segment
// leaves the knot straight.
inline constexpr double kShortHandle = 0.001;

}  // namespace Tolerance
