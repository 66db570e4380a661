// The halving that flattens a segment, shared by the flattenings whose
// curvature tests differ.
#pragma once

#include <QVector>

#include "geometry/curves/bezier_segment.h"

// Appends the end of every piece of `s` for which `curved` is false, halving
// the others (first half first, at most maxSubdivisionDepth times).
template <class Curved>
void appendHalvedPieceEnds(const BezierSegment& s, QVector<Point3d>& points, const Curved& curved,
                           int depth = 0) {
    if (depth >= BezierSegment::maxSubdivisionDepth || !curved(s)) {
        points.append(s.p1);
        return;
    }
    BezierSegment left, right;
    s.split(0.5, left, right);
    appendHalvedPieceEnds(left, points, curved, depth + 1);
    appendHalvedPieceEnds(right, points, curved, depth + 1);
}
