/*
 * Builds corner-knot splines from plain points and hands finished shapes to the scene as nodes.
 */
#include "host/scene/shape_builders.h"

#include <algorithm>

#include "host/scene/interface.h"
#include "host/scene/spline_shape.h"

BezierShape shapeFromPointLists(const std::vector<std::vector<Point3>>& lines, bool closed) {
    BezierShape shape;
    for (const auto& points : lines) {
        // An empty point list still gets a spline, one without knots, so spline k matches list k.
        Spline3D* spline = shape.NewSpline();
        for (const Point3& p : points)
            spline->AddKnot(SplineKnot::corner(p));
        spline->SetClosed(closed);
    }
    return shape;
}

std::vector<Point3> rectangleOutline(const Point3& corner, const Point3& opposite) {
    const float x0 = std::min(corner.x, opposite.x), x1 = std::max(corner.x, opposite.x);
    const float y0 = std::min(corner.y, opposite.y), y1 = std::max(corner.y, opposite.y);
    const float z = corner.z;
    // Corners (4,1,2) and (0,3,9) give (0,1,2), (4,1,2), (4,3,2), (0,3,2).
    return {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
}

INode* createShapeNode(BezierShape shape, TextView name) {
    return GetCOREInterface()->CreateObjectNode(std::make_unique<SplineShape>(std::move(shape)),
                                                name);
}
