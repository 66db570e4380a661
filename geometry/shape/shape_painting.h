// What every generation's Shape painting shares: the painting itself and the
// joined painter paths of the splines.
#pragma once

#include <QPainterPath>

class QPainter;
class Shape;

// Paints every spline (Spline::draw, no knot markers) through the painter's
// transform, after the Shape's Transform when `throughTransform`, then the
// name label (size 12, shown with Flag::NameShown); the painter's transform
// is restored. Nothing for Removed or NotPainted; otherwise flag Drawn is set.
void paintShape(Shape& shape, QPainter& painter, bool throughTransform);
// Every spline's painter path (Spline::painterPath, rebuilding its cache)
// mapped through the spline's Transform in the XY plane, added into one path.
// Empty without splines and for a Removed or NotPainted Shape.
QPainterPath splinePaths(const Shape& shape);
