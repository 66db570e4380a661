// Where a point lies against a segment a-b: at an end, on the line, before,
// beyond or between the ends, and on which side. The polyline, arc-fitting and
// bst code of the later builds all judge points this way.
#pragma once

#include "geometry/math/point3d.h"

// Bits of the classification word.
namespace SegmentWord {
constexpr int Left = 0x10000;          // to the left of a -> b
constexpr int Right = 0x20000;         // to the right
constexpr int Beyond = 0x40000;        // foot parameter above 1
constexpr int Before = 0x80000;        // foot parameter below 0
constexpr int Between = 0x100000;      // foot parameter in [0, 1]
constexpr int AtStart = 0x200000;      // within the tolerance of a (set with OnLine)
constexpr int AtEnd = 0x400000;        // within the tolerance of b (set with OnLine)
constexpr int OnLine = 0x800000;       // collinear with the segment
constexpr int Degenerate = 0x1000000;  // no usable segment: nothing else is said
}  // namespace SegmentWord

// The point classes the word decodes to.
namespace PointClass {
constexpr int Left = 0;
constexpr int Right = 1;
constexpr int Beyond = 2;
constexpr int Before = 3;
constexpr int Between = 4;
constexpr int AtStart = 5;
constexpr int AtEnd = 6;
constexpr int None = 8;
}  // namespace PointClass

// Classifies `p` against the segment a-b; with `flat` every z difference
// counts as 0. In order:
// - a coordinate taking part (x, y, and z unless `flat`) that is not finite:
//   Degenerate alone, foot and parameter untouched;
// - |p - a| < tolerance: AtStart | OnLine, foot a, parameter 0;
// - |p - b| < tolerance: AtEnd | OnLine, foot b, parameter 1;
// - |b - a| below the tolerance or 0: Degenerate alone, outputs untouched;
// - otherwise the position bit of t = (p - a).(b - a) / |b - a|^2 (parameter
//   t). When the plan cross product D of unit(b - a) and unit(p - a) is at
//   most 0.001 in size, OnLine is added and the foot is p itself; otherwise
//   the foot is a + t (b - a) and a side bit is added (Left for D > 0) unless
//   p lies within the tolerance of the foot.
// Without `flat` the units take z along but D is still their plan cross
// product, so side and collinearity are judged in plan in both modes: a point
// straight above a segment's line counts as on it.
// `foot` and `parameter` may be null.
int classifyPointSegment(const Point3d& p, const Point3d& a, const Point3d& b, bool flat,
                         double tolerance, Point3d* foot = nullptr, double* parameter = nullptr);

// The point class of classifyPointSegment's word, the first that applies:
// AtStart, AtEnd, Left, Right, Between, Before, Beyond, else None.
int pointSegmentClass(const Point3d& p, const Point3d& a, const Point3d& b, bool flat,
                      double tolerance);
