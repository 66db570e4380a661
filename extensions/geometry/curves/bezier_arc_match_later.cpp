// The later builds' arc test: the segment's length against the arc's, in
// length units.
#include <cmath>

#include "geometry/curves/arc3d.h"
#include "geometry/curves/bezier_segment.h"

bool BezierSegment::matchesArc(const Arc3d& arc, double tolerance) const {
    return arc.isValid() && std::fabs(length() - std::fabs(arc.radius() * arc.sweep())) < tolerance;
}
