// World-space views of a node's geometry and checks on them, for tests of
// primitives that must keep geometry where it is while they rework a node.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "host/scene/inode.h"
#include "host/scene/poly_object.h"
#include "host/scene/spline_shape.h"
#include "host/scene/tri_object.h"

// The matrix `axes` moved to `position`.
inline Matrix3 framed(const Matrix3& axes, const Point3& position) {
    Matrix3 m = axes;
    m.SetTrans(position);
    return m;
}

// Every point times m.
inline std::vector<Point3> transformed(const std::vector<Point3>& points, const Matrix3& m) {
    std::vector<Point3> out;
    for (const Point3& p : points)
        out.push_back(p * m);
    return out;
}

// Point lists equal within `tolerance` on each coordinate.
inline void expectPointsNear(const std::vector<Point3>& actual, const std::vector<Point3>& expected,
                             float tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_TRUE(actual[i].Equals(expected[i], tolerance))
            << i << ": " << actual[i].x << ", " << actual[i].y << ", " << actual[i].z
            << " instead of " << expected[i].x << ", " << expected[i].y << ", " << expected[i].z;
    }
}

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

// Per face of a triangle mesh, the unit normal its surface shows in world
// space under the object transform `tm`: the corners' winding in world
// space, turned round when `tm` mirrors (a mirror reverses every winding).
inline std::vector<Point3> worldFacing(const Mesh& mesh, const Matrix3& tm) {
    const float side = tm.Determinant() < 0.0f ? -1.0f : 1.0f;
    std::vector<Point3> facing;
    for (const Face& f : mesh.faces) {
        const Point3 a = mesh.verts[f.v[0]] * tm, b = mesh.verts[f.v[1]] * tm,
                     c = mesh.verts[f.v[2]] * tm;
        facing.push_back(Normalize((b - a) ^ (c - a)) * side);
    }
    return facing;
}

// The same per face of a node's editable mesh or poly.
inline std::vector<Point3> worldFacing(INode* node) {
    const Matrix3 tm = node->GetObjectTM(0);
    Object* object = node->GetObjectRef();
    if (object->ClassID() == triObjectClassID)
        return worldFacing(static_cast<TriObject*>(object)->mesh, tm);
    std::vector<Point3> facing;
    if (object->ClassID() == polyObjectClassID) {
        const float side = tm.Determinant() < 0.0f ? -1.0f : 1.0f;
        MNMesh world = static_cast<PolyObject*>(object)->mm;
        for (MNVert& v : world.v)
            v.p = v.p * tm;
        for (int f = 0; f < world.numf(); ++f)
            facing.push_back(world.GetFaceNormal(f, true) * side);
    }
    return facing;
}
