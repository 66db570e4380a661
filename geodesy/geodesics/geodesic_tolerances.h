// Tolerances of the geodesic iterations, by what they compare, and how many
// passes an iteration is given.
#pragma once

namespace Tolerance {

// An iteration of the geodesic problems (Vincenty's forms) has settled once a
// pass changes its angle, the arc σ or the longitude difference λ, by at most
// this many radians (about 6 µm on the ground). A looser test leaves errors of
// centimetres on every line; a test near the last bit of π might never be met.
inline constexpr double kSettledGeodesicStep = 1e-12;

// Nearly antipodal points settle slowly, if at all: an iteration that has not
// settled after this many passes is given up and its problem refused.
inline constexpr int kMaxGeodesicPasses = 200;

// A distance (metres), central angle or cosine below this is rounding noise,
// taken as zero: a path of no length, coincident points, a start at a pole.
// Quantities that are divided by are kept at least this far from zero.
inline constexpr double kGeodesicRoundingNoise = 1e-15;

// A plane offset from a geodesic's origin whose east and north parts (metres)
// are both within this of zero is the origin itself.
inline constexpr double kOffsetAtOrigin = 1e-8;

}  // namespace Tolerance
