// Tolerances of the geodesic iterations, by what they compare.
#pragma once

namespace Tolerance {

// An iteration of the geodesic problems (Vincenty's forms) has settled once a
// pass changes its angle, the arc σ or the longitude difference λ, by at most
// this many radians (about 6 µm on the ground). A looser test leaves errors of
// centimetres on every line; a test near the last bit of π might never be met.
inline constexpr double kSettledGeodesicStep = 1e-12;

}  // namespace Tolerance
