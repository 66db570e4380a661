// Tolerances the later fillet and height code shares.
#pragma once

// Tolerance of the line crossings and of the parallel lines' feet.
inline constexpr double kLineTolerance = 0.001;
// Below this a distance, cross product, sine or cosine counts as none.
inline constexpr double kTiny = 1e-10;
