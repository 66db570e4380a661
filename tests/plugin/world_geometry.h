// World-space views of a node's geometry, for tests of primitives that must
// keep geometry where it is in the world while they rework a node.
#pragma once

#include <vector>

#include "host/scene/inode.h"
#include "host/scene/poly_object.h"
#include "host/scene/spline_shape.h"
#include "host/scene/tri_object.h"

// Vertices of an editable mesh or poly, or each knot's point, in and out
// handle of an editable spline, in world space; empty for other objects.
inline std::vector<Point3> worldPoints(INode* node) {
    const Matrix3 tm = node->GetObjectTM(0);
    std::vector<Point3> points;
    Object* object = node->GetObjectRef();
    if (object->ClassID() == triObjectClassID) {
        for (const Point3& p : static_cast<TriObject*>(object)->mesh.verts)
            points.push_back(p * tm);
    } else if (object->ClassID() == polyObjectClassID) {
        for (const MNVert& v : static_cast<PolyObject*>(object)->mm.v)
            points.push_back(v.p * tm);
    } else if (object->ClassID() == splineShapeClassID) {
        const BezierShape& shape = static_cast<SplineShape*>(object)->shape;
        for (int s = 0; s < shape.SplineCount(); ++s) {
            const Spline3D& spline = *shape.GetSpline(s);
            for (int k = 0; k < spline.KnotCount(); ++k) {
                points.push_back(spline.GetKnotPoint(k) * tm);
                points.push_back(spline.GetInVec(k) * tm);
                points.push_back(spline.GetOutVec(k) * tm);
            }
        }
    }
    return points;
}

// Per face of an editable mesh or poly, the unit normal its surface shows in
// world space: the corners' winding in world space, turned round when the
// object transform mirrors (a mirror reverses every winding).
inline std::vector<Point3> worldFacing(INode* node) {
    const Matrix3 tm = node->GetObjectTM(0);
    const float side = tm.Determinant() < 0.0f ? -1.0f : 1.0f;
    std::vector<Point3> facing;
    Object* object = node->GetObjectRef();
    if (object->ClassID() == triObjectClassID) {
        const Mesh& mesh = static_cast<TriObject*>(object)->mesh;
        for (const Face& f : mesh.faces) {
            const Point3 a = mesh.verts[f.v[0]] * tm, b = mesh.verts[f.v[1]] * tm,
                         c = mesh.verts[f.v[2]] * tm;
            facing.push_back(Normalize((b - a) ^ (c - a)) * side);
        }
    } else if (object->ClassID() == polyObjectClassID) {
        MNMesh world = static_cast<PolyObject*>(object)->mm;
        for (MNVert& v : world.v)
            v.p = v.p * tm;
        for (int f = 0; f < world.numf(); ++f)
            facing.push_back(world.GetFaceNormal(f, true) * side);
    }
    return facing;
}
