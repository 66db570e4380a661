// Between the library's shapes and the host's editable splines: knots with
// their types and handles, closed flags, colours, names, transforms and the
// vertex, segment and spline selections. Host splines are single precision;
// every value is narrowed or widened on the way.
#pragma once

#include <QColor>

#include "geometry/curves/knot.h"
#include "geometry/math/matrix3d.h"
#include "host/math/point3.h"
#include "host/scene/bezier_shape.h"
#include "host/scene/inode.h"

class Shape;
class Spline;

// Knot types, each way a bijection on 0 .. 3: library corner, aligned,
// automatic, fitted are host corner, Bezier, Bezier corner, automatic. Any
// other value is taken as a corner.
int hostKnotType(int knotType);
int knotTypeFromHost(int hostType);

// A colour as the host's triple of channels 0 .. 1.
Point3 colorToPoint3(const QColor& color);
// The host triple as an opaque colour, each channel rounded to 0 .. 255; a
// channel outside 0 .. 1 gives an invalid colour.
QColor point3ToColor(const Point3& color);
// The host's wire colour word of a triple: red in the low byte, then green
// and blue, each channel rounded from its single-precision product with 255
// and cut to 8 bits.
DWORD wireColorFromPoint3(const Point3& color);
// The opaque colour of a wire colour word.
QColor colorFromWireColor(DWORD word);

// The knot as a host knot of the mapped type and curve line type, its point
// and handles narrowed (transformed by `tm` first when one is given), the
// further integers -1 and the flag word 0.
SplineKnot splineKnotFromKnot(const Knot& knot);
SplineKnot splineKnotFromKnotTransformed(const Knot& knot, const Matrix3d* tm);

// Appends the spline's knots to the host spline, in the spline's own
// coordinates, and gives it the closed flag. False, with the host spline
// unchanged, for a null spline, one of at most one knot or one flagged
// NotPainted.
bool hostSplineFromSpline(const Spline* spline, Spline3D& hostSpline);
// The same through the spline's Transform, for any spline of more than one
// knot, painted or not.
bool hostSplineFromSplineTransformed(const Spline* spline, Spline3D& hostSpline);

// A knot of the mapped type from the host knot's point and handles, widened;
// a corner's handles sit on its point whatever the host knot held. Flags 0,
// parameter 0.
Knot knotFromSplineKnot(const SplineKnot& hostKnot);
// Appends the host spline's knots to `spline` (a knot on the one before it
// merges into it), each flagged Selected by bit k of `selected` when that is
// given, and takes the host spline's closed flag. False when the spline
// then has fewer than two knots; otherwise its length cache is rebuilt.
bool splineFromHostSpline(const Spline3D& hostSpline, Spline& spline, const BitArray* selected);
// Empties the Shape and fills it with one spline per host spline that gives
// two knots or more, selected as the host shape's selection level says:
// vertices by their knot bits, segments by both their knots, whole splines
// by every knot and the spline's own Selected flag. Other levels select
// nothing. Always true.
bool readBezierShape(const BezierShape& bezierShape, Shape& shape);
// Makes a spline-shape node of the Shape: its splines go in by
// fillBezierShape(outline, angle), the node is named `name` made unique in
// the scene, placed by the Shape's Transform at the current time and given
// the first spline's line colour as wire colour (a transparent line: the fill
// colour of a Closed and filled spline, else white). Null, nothing created,
// for a null or empty Shape or one flagged NotPainted.
INode* createShapeNode(const Shape* shape, const QString& name, bool outline, float angle);
// Refills the host shape (Init, the Shape's steps) with host splines of the
// Shape's splines cut at their cusps by `angle` (Shape::splitAtCusps), each
// through its spline's Transform. Without `outline`, or for a spline of no
// thickness, the spline goes in whole or, when Dashed with a pattern
// (dashIntervals), one host spline per dash; with angle > 0 it is first
// flattened at that step and given knots at most 30 units apart. With
// `outline` it goes in as its offsets by +thickness/2 and -thickness/2 (of
// each dash, flattened at 5 degrees and made of selected corners, both or
// neither). Each host spline is selected as the spline it came from: the
// spline selection by its Selected flag and, when the knot counts agree, the
// vertex and segment selections by its knots. False, the host shape
// untouched, for a null Shape or one flagged NotPainted.
bool fillBezierShape(const Shape* shape, BezierShape& bezierShape, bool outline, double angle);
// Refills the host shape (Init) with one host spline per spline of more than
// one knot, through its Transform, selected as fillBezierShape selects. The
// selections are not brought up to date afterwards. Always true.
bool fillBezierShapeSimple(const Shape* shape, BezierShape& bezierShape);
// Reads the node's editable spline (or the spline its shape converts to at
// time 0) into the Shape: the Shape takes the node transform and the node's
// name, its splines are named name_0, name_1, ... with the wire colour as
// their line colour, and their knots take the object offset, so the Shape
// lies where the node shows it. The node and its object are left as they
// are. False, with the Shape emptied, for a null node, an object that is not
// a shape or does not convert, a node transform without an inverse, or a
// shape that gives no spline of two knots.
bool shapeFromNode(INode* node, Shape& shape);
