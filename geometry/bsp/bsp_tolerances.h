// Tolerances the partition's edges and segments share.
#pragma once

namespace Tolerance {

// The crossing search between two of the partition's edges or segments: a
// segment's match with its fitted arc and the chords' crossing test.
inline constexpr double kPartitionCrossing = 1e-10;

}  // namespace Tolerance
