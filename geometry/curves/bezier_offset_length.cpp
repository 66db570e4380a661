// The first builds' offset length: six sampled pieces.
#include "geometry/curves/bezier_segment.h"

double BezierSegment::offsetLength(double distance, const Point3d& before, const Point3d& after,
                                   const Point3d& up) const {
    return sixPieceOffsetLength(distance, before, after, up);
}
