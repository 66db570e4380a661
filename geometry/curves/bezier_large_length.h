// The arc length of segments far larger than any airport or map sheet,
// measured in units of their own size to a relative tolerance.
#pragma once

struct BezierSegment;

// Arc length of `s` (finite points) within about 1e-10 of its own size;
// with `flat` only x and y count. The work depends on the segment's shape,
// not its size: a few hundred halvings for an arch or a loop.
double relativeArcLength(const BezierSegment& s, bool flat);
