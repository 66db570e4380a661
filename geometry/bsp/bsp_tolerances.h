// Tolerances the partition's edges and segments share.
#pragma once

// Parameters this close to an end do not split.
inline constexpr double kEndParameter = 1e-10;
// Tolerance of the crossing search between two edges.
inline constexpr double kCrossingTolerance = 1e-10;
