// Spline shapes and shape nodes for tests and the runner's scene building.
#pragma once

#include <vector>

#include "host/scene/bezier_shape.h"
#include "host/scene/inode.h"

// One spline per point list, in order, all closed or all open, of corner
// knots whose handles sit on their points; no spline is selected.
BezierShape shapeFromPointLists(const std::vector<std::vector<Point3>>& lines, bool closed);

// The four corners of the XY rectangle spanned by two opposite corners,
// anticlockwise from the one with the smallest x and y, at the first corner's z.
std::vector<Point3> rectangleOutline(const Point3& corner, const Point3& opposite);

// A new editable-spline node of the current scene (see Interface::CreateObjectNode).
INode* createShapeNode(BezierShape shape, TextView name = {});
