// Curve-parameter tolerances the segment and spline code shares.
#pragma once

// Parameters this close to a segment end count as the end itself.
inline constexpr double kSnap = 1e-10;
// A knot closer than this to an existing one is not inserted, and a cut this
// close to a knot is made at the knot.
inline constexpr double kKnotTolerance = 0.001;
