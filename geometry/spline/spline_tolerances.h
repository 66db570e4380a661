// Tolerances of the spline and shape code, by what they compare. Lengths are
// in the spline's units; parameters are a segment's Bezier parameter (0 to 1)
// or a spline's arc-length parameter (0 to 1), as each name says.
#pragma once

namespace Tolerance {

// Knots of one spline closer than this (3-D distance) are one knot: the
// segment between them is too short to keep, and the ends of a spline being
// closed merge.
inline constexpr double kShortSegment = 0.001;
// A spline not longer than this keeps no arc-length cache: every parameter
// would be a division by almost nothing.
inline constexpr double kShortSpline = 0.001;
// A point closer than this to a knot's point is at the knot.
inline constexpr double kAtKnot = 0.001;
// The tolerance given to Spline::intersect: crossings closer than this are
// one, and a crossing this close to a knot is put on the knot.
inline constexpr double kSplineCrossing = 0.001;
// The tolerance given to the line crossings and feet (intersectLines,
// classifyPointSegment) of fillets, corners and end probes.
inline constexpr double kLineCrossing = 0.001;
// Two unit directions whose cross product (the sine of their angle) is
// shorter than this are in line: no turn between them.
inline constexpr double kInLine = 0.001;
// A spline parameter step this small gives the curve point just beside a
// knot or just inside an end of the spline.
inline constexpr double kSplineStep = 0.001;
// Arcs and circles of a radius (a tangent arc also of an angle, an ellipse of
// a half axis) below this are not built.
inline constexpr double kSmallestArc = 0.001;
// Two splines whose knot points (and lengths) agree within this are the same
// spline: duplicates.
inline constexpr double kSameSpline = 0.001;

}  // namespace Tolerance
