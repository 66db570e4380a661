// The first builds' arc test: the segment's length relative to the arc's.
#include <cmath>

#include "geometry/curves/arc3d.h"
#include "geometry/curves/bezier_segment.h"

bool BezierSegment::matchesArc(const Arc3d& arc, double tolerance) const {
    return arc.isValid() && std::fabs(1.0 - length() / (arc.radius() * arc.sweep())) < tolerance;
}
