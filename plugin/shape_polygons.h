// A shape node's splines as closed world-space polygons, for the primitives
// that test points against outlines seen from above.
#pragma once

#include <vector>

#include "host/scene/inode.h"
#include "host/scene/shape_object.h"
#include "plugin/polygon_helpers.h"

// Evaluates the node at t and flattens its shape object with 0 steps, so each
// spline, open or closed, becomes the polygon through its knot points in
// order, taken to world space by the node's object transform and closed by
// repeating its first point (a spline without knots gives an empty polygon).
// Returns the evaluated shape object, or null (and no polygons) when the
// node's object is not a shape.
ShapeObject* shapePolygons(INode* node, TimeValue t, std::vector<Polygon>& polygons);
