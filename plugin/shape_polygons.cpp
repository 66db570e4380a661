/*
 * Turns each spline of a node's evaluated shape into one world-space polygon in the caller's
 * vector.
 */
#include "plugin/shape_polygons.h"

ShapeObject* shapePolygons(INode* node, TimeValue t, std::vector<Polygon>& polygons) {
    polygons.clear();
    Object* object = node->EvalWorldState(t).obj;
    if (!object || object->SuperClassID() != SHAPE_SUPER_CLASS)
        return nullptr;
    auto* shape = dynamic_cast<ShapeObject*>(object);
    if (!shape)
        return nullptr;
    PolyShape lines;
    shape->MakePolyShape(t, lines, 0, false);
    const Matrix3 toWorld = node->GetObjTMAfterWSM(t);
    for (const PolyLine& line : lines.lines) {
        Polygon polygon;
        for (const PolyPt& point : line.pts)
            polygon.push_back(point.p * toWorld);
        // front() needs a point; a lone knot becomes the same point twice.
        if (!polygon.empty())
            polygon.push_back(polygon.front());
        // Empty ones are kept, so polygon indices match spline indices.
        polygons.push_back(std::move(polygon));
    }
    return shape;
}
