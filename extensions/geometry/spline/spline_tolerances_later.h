// Tolerances the later fillet, frame, offset and dash code shares, by what
// they compare.
#pragma once

namespace Tolerance {

// A sine or cosine (of a half angle between two directions) below this in
// size counts as zero: nothing is divided by it.
inline constexpr double kZeroSine = 1e-10;
// Three axes whose triple product is below this in size span no volume: the
// frame has no usable inverse.
inline constexpr double kNoVolume = 1e-10;
// A thickness, dash factor (dush, dush_aspect) or spline length below this
// gives no dash pattern.
inline constexpr double kSmallestDash = 0.001;

}  // namespace Tolerance
