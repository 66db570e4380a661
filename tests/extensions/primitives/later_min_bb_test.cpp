// getMinBB of releases from 22000 on: which points a sub-object level boxes,
// checked against a brute-force principal box of the points that should be
// boxed, and the pivot moved onto the box with the geometry left in place.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/circle_shape.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/shape_builders.h"
#include "host/script/exceptions.h"
#include "host/script/values.h"
#include "tests/plugin/poly_fixture.h"
#include "tests/plugin/principal_box.h"
#include "tests/plugin/world_geometry.h"

namespace {

using Points = std::vector<Point3>;

Points pick(const Points& all, const std::vector<int>& indices) {
    Points picked;
    for (int i : indices)
        picked.push_back(all[static_cast<size_t>(i)]);
    return picked;
}

int edgeBetween(const MNMesh& mesh, int a, int b) {
    for (int i = 0; i < mesh.nume(); ++i) {
        const MNEdge& e = mesh.e[static_cast<size_t>(i)];
        if ((e.v1 == a && e.v2 == b) || (e.v1 == b && e.v2 == a))
            return i;
    }
    ADD_FAILURE() << "no edge " << a << "-" << b;
    return 0;
}

// A knot whose handles stand well off its point, so a box that took them in
// would be larger.
SplineKnot strayHandles(const Point3& p) {
    return {KTYPE_BEZIER, p, p + Point3(-3.0f, 1.0f, 2.0f), p + Point3(2.0f, -4.0f, 1.0f)};
}

Spline3D* splineThrough(BezierShape& shape, const Points& points, bool closed) {
    Spline3D* spline = shape.NewSpline();
    for (const Point3& p : points)
        spline->AddKnot(strayHandles(p));
    spline->SetClosed(closed);
    return spline;
}

class LaterMinBBTest : public PolyPrimitiveTest {
  protected:
    Value* box(INode* n, bool pivot = false) {
        if (!pivot)
            return call("getMinBB", {node(n)});
        return call("getMinBB", {node(n), &keyarg_marker, n_pivot, &true_value});
    }
    // A 3 x 2 grid of quads on twelve vertices at uneven heights, vertex
    // r * 4 + c at column c and row r, face r * 3 + c; and a dead vertex
    // slot, selected, far away.
    INode* gridPoly() {
        PolyLists lists;
        lists.addGrid({0.0f, 1.0f, 3.0f, 6.0f}, {0.0f, 2.0f, 5.0f}, 0.0f);
        for (size_t i = 0; i < lists.vertices.size(); ++i)
            lists.vertices[i].z = 0.3f * static_cast<float>((i * 7) % 5);
        gridVertices = lists.vertices;
        INode* n = createPolyNode(lists.mesh());
        poly(n).v.push_back({{100.0f, 100.0f, 100.0f}, MN_DEAD | MN_SEL});
        n->SetNodeTM(0, placed);
        return n;
    }
    const Matrix3 placed =
        RotateXMatrix(0.4f) * RotateZMatrix(-0.3f) * TransMatrix({9.0f, 8.0f, 7.0f});
    Points gridVertices;
};

TEST_F(LaterMinBBTest, APolyBoxesTheVerticesOfTheSelectionAtItsLevel) {
    INode* n = gridPoly();
    MNMesh& mesh = poly(n);
    // A different selection at each level; only the active one counts.
    for (int v : {0, 5, 7, 10})
        mesh.v[static_cast<size_t>(v)].flags |= MN_SEL;
    mesh.e[static_cast<size_t>(edgeBetween(mesh, 1, 2))].flags |= MN_SEL;
    mesh.e[static_cast<size_t>(edgeBetween(mesh, 7, 11))].flags |= MN_SEL;
    mesh.f[0].SetFlag(MN_SEL);
    mesh.f[5].SetFlag(MN_SEL);
    const Points world = transformed(gridVertices, placed);
    struct Case {
        int level;
        std::vector<int> boxed;
    };
    const Case cases[] = {
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {1, {0, 5, 7, 10}},
        {2, {1, 2, 7, 11}},
        {3, {0, 1, 4, 5, 6, 7, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        n->GetObjectRef()->SetSubSelState(c.level);
        expectPrincipalBox(returnedBox(box(n)), pick(world, c.boxed), 1e-4f);
    }
    EXPECT_EQ(n->GetNodeTM(0), placed);
    EXPECT_EQ(scene->redrawCount(), 0);
}

TEST_F(LaterMinBBTest, AMeshBoxesItsVertexSelectionAtEveryLevel) {
    const Points vertices = {{0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 0.0f},  {5.0f, 3.0f, 1.0f},
                             {1.0f, 4.0f, 2.0f}, {-2.0f, 2.0f, 1.0f}, {3.0f, -3.0f, 2.0f}};
    Mesh mesh = meshFromLists(vertices, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 5, 1}});
    for (int v : {1, 3, 4})
        mesh.vertSel.Set(v);
    // Face 0's corners are 0, 1, 2: not what the face level boxes.
    mesh.faceSel.Set(0);
    INode* n = createMeshNode(mesh);
    n->SetNodeTM(0, placed);
    const Points world = transformed(vertices, placed);
    for (int level : {0, 1, 2, 3}) {
        SCOPED_TRACE(level);
        n->GetObjectRef()->SetSubSelState(level);
        expectPrincipalBox(returnedBox(box(n)), level == 0 ? world : pick(world, {1, 3, 4}), 1e-4f);
    }
}

TEST_F(LaterMinBBTest, AShapeBoxesTheKnotPointsOfItsSelectionWithoutHandles) {
    const Points wide = {{0.0f, 0.0f, 0.0f},
                         {6.0f, 1.0f, 0.0f},
                         {5.0f, 4.0f, 1.0f},
                         {1.0f, 3.0f, 2.0f},
                         {-1.0f, 6.0f, 0.0f}};
    // A selected spline of three Bezier knots beside one that is not.
    BezierShape wholeSpline;
    splineThrough(wholeSpline, {wide[0], wide[1], wide[2]}, false);
    splineThrough(wholeSpline, wide, true);
    wholeSpline.UpdateSels();
    wholeSpline.splineSel.Set(0);
    // Knots 1, 2 and 3 by their middle bits; the in handle of knot 0 and the
    // out handle of knot 4 select no knot.
    BezierShape knots;
    splineThrough(knots, wide, false);
    knots.UpdateSels();
    for (int bit : {4, 7, 10, 0, 14})
        knots.vertSel[0].Set(bit);
    // Segments 0 and 2 of an open spline select knots 0, 2 and (its last) 3;
    // a lone open knot has no segment; the closing segment of a closed
    // spline selects its last knot.
    BezierShape segments;
    splineThrough(segments, {wide[0], wide[1], wide[2], wide[3]}, false);
    splineThrough(segments, {{50.0f, 50.0f, 50.0f}}, false);
    splineThrough(segments, {wide[4], {2.0f, 9.0f, 1.0f}, {7.0f, 7.0f, 3.0f}}, true);
    segments.UpdateSels();
    segments.segSel[0].Set(0);
    segments.segSel[0].Set(2);
    segments.segSel[2].Set(2);
    segments.vertSel[1].Set(0);
    segments.vertSel[1].Set(2);
    struct Case {
        const char* what;
        BezierShape shape;
        int level;
        Points boxed;
    };
    const Case cases[] = {
        {"a selected spline", wholeSpline, 3, {wide[0], wide[1], wide[2]}},
        // The box welds the knots the two splines share.
        {"no level: every knot", wholeSpline, 0, wide},
        {"knot bits", knots, 1, {wide[1], wide[2], wide[3]}},
        {"segments", segments, 2, {wide[0], wide[2], wide[3], {7.0f, 7.0f, 3.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INode* n = createShapeNode(c.shape);
        n->SetNodeTM(0, placed);
        n->GetObjectRef()->SetSubSelState(c.level);
        expectPrincipalBox(returnedBox(box(n)), transformed(c.boxed, placed), 1e-4f);
    }
}

TEST_F(LaterMinBBTest, OtherObjectsAreReadThroughTheirConversions) {
    INode* circle = scene->CreateObjectNode(std::make_unique<CircleShape>(2.0f));
    circle->SetNodeTM(0, ScaleMatrix({2.0f, 1.0f, 1.0f}) * placed);
    expectPrincipalBox(
        returnedBox(box(circle)),
        transformed(
            {{2.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}, {0.0f, -2.0f, 0.0f}},
            circle->GetObjectTM(0)),
        1e-4f);
    INode* solid = scene->CreateObjectNode(std::make_unique<BoxObject>(2.0f, 3.0f, 1.0f));
    solid->SetNodeTM(0, placed);
    Points corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back({(i & 1) ? 1.5f : -1.5f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : 0.0f});
    expectPrincipalBox(returnedBox(box(solid)), transformed(corners, placed), 1e-4f);

    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>());
    EXPECT_EQ(box(camera, true), &undefined);
    EXPECT_THROW(call("getMinBB", {new Integer(1)}), ConversionError);
    EXPECT_THROW(call("getMinBB", {node(camera), node(camera)}), ArgCountError);
}

TEST_F(LaterMinBBTest, ThePivotLandsOnTheBoxWithEveryPositionKept) {
    // Mirrored and scaled unequally, with an offset: no turn of the pivot
    // alone can take its transform onto an orthonormal frame.
    INode* mirrored = createMeshNode(meshFromLists({{0.0f, 0.0f, 0.0f},
                                                    {5.0f, 1.0f, 0.0f},
                                                    {4.0f, 3.0f, 1.0f},
                                                    {-1.0f, 2.0f, 2.0f},
                                                    {2.0f, -2.0f, 1.0f}},
                                                   {}));
    mirrored->SetNodeTM(0, ScaleMatrix({-1.0f, 2.0f, 0.5f}) * placed);
    mirrored->SetObjOffsetPos({1.0f, 2.0f, 3.0f});
    mirrored->SetObjOffsetRot(Quat(RotateYMatrix(0.7f)));
    INode* child = createMeshNode(meshFromLists({{1.0f, 1.0f, 1.0f}}, {}));
    mirrored->AttachChild(child);
    child->SetNodeTM(0, TransMatrix({3.0f, 3.0f, 3.0f}));
    INode* faces = gridPoly();
    poly(faces).f[4].SetFlag(MN_SEL);
    faces->GetObjectRef()->SetSubSelState(3);
    BezierShape shape;
    splineThrough(shape, {{0.0f, 0.0f, 0.0f}, {6.0f, 1.0f, 0.0f}, {5.0f, 4.0f, 1.0f}}, true);
    INode* spline = createShapeNode(shape);
    spline->SetNodeTM(0, RotateYMatrix(0.3f) * ScaleMatrix({1.0f, 1.0f, 3.0f}));
    int redraws = 0;
    for (INode* n : {mirrored, faces, spline}) {
        SCOPED_TRACE(toUtf8(n->GetName()));
        const Points before = worldPoints(n);
        const Points ownBefore = transformed(before, Inverse(n->GetObjectTM(0)));
        const ReturnedBox unmoved = returnedBox(box(n));
        const ReturnedBox result = returnedBox(box(n, true));
        EXPECT_EQ(scene->redrawCount(), ++redraws);
        EXPECT_EQ(result.frame, unmoved.frame);
        EXPECT_EQ(n->GetNodeTM(0), result.frame);
        expectPointsNear(worldPoints(n), before, 1e-4f);
        // The object itself is not rewritten.
        expectPointsNear(transformed(worldPoints(n), Inverse(n->GetObjectTM(0))), ownBefore, 1e-3f);
    }
    EXPECT_EQ(child->GetNodeTM(0), TransMatrix({3.0f, 3.0f, 3.0f}));
}

TEST_F(LaterMinBBTest, NothingSelectedBoxesNothingAndMovesNothing) {
    INode* n = gridPoly();
    n->GetObjectRef()->SetSubSelState(1);
    n->SetObjOffsetPos({4.0f, 5.0f, 6.0f});
    const ReturnedBox result = returnedBox(box(n, true));
    EXPECT_EQ(result.min, Point3());
    EXPECT_EQ(result.max, Point3());
    EXPECT_EQ(result.frame, Matrix3());
    EXPECT_EQ(n->GetNodeTM(0), placed);
    EXPECT_EQ(n->GetObjOffsetPos(), Point3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(scene->redrawCount(), 0);
}

}  // namespace
