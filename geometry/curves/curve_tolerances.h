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
// A curve's direction at a parameter is taken towards the curve point this
// far (in parameter) from it, so a handle lying on its knot still gives the
// direction the curve leaves in.
inline constexpr double kTangentStep = 0.001;
// The halving search for the parameter at an arc length stops when its step
// falls below this.
inline constexpr double kLengthParameterStep = 1e-9;

}  // namespace Tolerance
