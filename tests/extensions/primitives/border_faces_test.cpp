// Closing open edges with half-disc faces and welding open borders together.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "host/scene/mesh_builders.h"
#include "host/script/values.h"
#include "tests/plugin/arg_count_check.h"
#include "tests/plugin/poly_fixture.h"

namespace {

Name* const n_segs = Name::intern(KT("segs"));

int liveCount(const std::vector<MNVert>& vertices) {
    int live = 0;
    for (const MNVert& v : vertices)
        live += v.GetFlag(MN_DEAD) ? 0 : 1;
    return live;
}

// Live edges with a face on one side only, counted edge by edge.
int borderEdgeCount(const MNMesh& mesh) {
    int count = 0;
    for (const MNEdge& e : mesh.e)
        count += !e.GetFlag(MN_DEAD) && (e.f1 < 0 || e.f2 < 0) ? 1 : 0;
    return count;
}

class CreateHalfCircleFaceTest : public PolyPrimitiveTest {
  protected:
    Value* close(INode* n, Value* segs) {
        return call("createHalfCircleFace", {node(n), &keyarg_marker, n_segs, segs});
    }
    // The square (0,0)-(2,2) at z = 0 facing up, its edge from (0,0) to
    // (2,0) selected; face 0 selected too.
    static MNMesh squareWithSelectedEdge() {
        PolyLists lists;
        lists.addFace(
            {{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, {0.0f, 2.0f, 0.0f}});
        MNMesh mesh = lists.mesh();
        mesh.e[static_cast<size_t>(mesh.f[0].edg[0])].flags |= MN_SEL;
        mesh.f[0].SetFlag(MN_SEL);
        return mesh;
    }
};

TEST_F(CreateHalfCircleFaceTest, FourSidesMakeAFiveCornerHalfDiscAwayFromTheFace) {
    INode* n = createPolyNode(squareWithSelectedEdge());
    ASSERT_EQ(close(n, new Integer(4)), &ok);
    const MNMesh& mesh = poly(n);
    ASSERT_EQ(mesh.numv(), 7);
    ASSERT_EQ(mesh.numf(), 2);
    EXPECT_EQ(mesh.f[1].vtx, (std::vector<int>{0, 4, 5, 6, 1}));
    // On the circle about the edge's middle (1, 0) through its ends, on the
    // side away from the square, a quarter of a half turn apart.
    const float r = std::sqrt(0.5f);
    const std::vector<Point3> expected = {
        {1.0f - r, -r, 0.0f}, {1.0f, -1.0f, 0.0f}, {1.0f + r, -r, 0.0f}};
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(
            mesh.v[static_cast<size_t>(4 + k)].p.Equals(expected[static_cast<size_t>(k)], 1e-5f))
            << k;
    // The new face faces the way the square does and shares its edge.
    EXPECT_TRUE(mesh.GetFaceNormal(1, true).Equals({0.0f, 0.0f, 1.0f}, 1e-6f));
    const MNEdge& shared = mesh.e[static_cast<size_t>(mesh.f[0].edg[0])];
    EXPECT_EQ(shared.f1, 0);
    EXPECT_EQ(shared.f2, 1);
    EXPECT_EQ(selectedFaces(mesh), std::vector<int>{1});
    EXPECT_EQ(n->GetObjectRef()->GetSubselState(), 3);
    EXPECT_EQ(scene->redrawCount(), 1);
}

TEST_F(CreateHalfCircleFaceTest, OnlySelectedOpenEdgesOfFacesWithANormalAreClosed) {
    const int kAllEdges = -2;
    struct Case {
        const char* what;
        std::vector<std::vector<Point3>> faces;
        int selectedEdge;
        int newFaces;
    };
    // Corners in the plane z = 0 by their x and y.
    const Point3 p00(0.0f, 0.0f, 0.0f), p10(1.0f, 0.0f, 0.0f), p20(2.0f, 0.0f, 0.0f),
        p01(0.0f, 1.0f, 0.0f), p11(1.0f, 1.0f, 0.0f);
    const Case cases[] = {
        {"an unselected edge", {{p00, p10, p01}}, -1, 0},
        {"an edge between two faces", {{p00, p10, p11}, {p00, p11, p01}}, 2, 0},
        {"a face without a normal", {{p00, p10, p20}}, 0, 0},
        {"every open edge of a triangle", {{p00, p10, p01}}, kAllEdges, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->resetScene();
        std::vector<Point3> vertices;
        std::vector<std::vector<int>> faces;
        for (const auto& corners : c.faces) {
            faces.emplace_back();
            for (const Point3& p : corners) {
                int index = 0;
                while (index < static_cast<int>(vertices.size()) &&
                       vertices[static_cast<size_t>(index)] != p)
                    ++index;
                if (index == static_cast<int>(vertices.size()))
                    vertices.push_back(p);
                faces.back().push_back(index);
            }
        }
        MNMesh mesh = polyFromLists(vertices, faces);
        for (int ei = 0; ei < mesh.nume(); ++ei) {
            if (c.selectedEdge == ei || c.selectedEdge == kAllEdges)
                mesh.e[static_cast<size_t>(ei)].flags |= MN_SEL;
        }
        const int facesBefore = mesh.numf();
        INode* n = createPolyNode(mesh);
        ASSERT_EQ(close(n, new Integer(3)), &ok);
        EXPECT_EQ(poly(n).numf() - facesBefore, c.newFaces);
        EXPECT_EQ(poly(n).numv(), static_cast<int>(vertices.size()) + 2 * c.newFaces);
    }
}

// Each corner of a face used to be checked against all earlier ones, so
// that 400,000 sides took half a minute; the face is made in time linear in
// its corners.
TEST_F(CreateHalfCircleFaceTest, AHalfDiscOfManySidesIsMadeInLinearTime) {
    constexpr int kSides = 400000;
    INode* n = createPolyNode(squareWithSelectedEdge());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(close(n, new Integer(kSides)), &ok);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 10.0);  // 27 s when each corner was searched for
    const MNMesh& mesh = poly(n);
    EXPECT_EQ(mesh.numv(), 4 + kSides - 1);
    ASSERT_EQ(mesh.numf(), 2);
    EXPECT_EQ(mesh.f[1].deg(), kSides + 1);
    EXPECT_EQ(mesh.nume(), 4 + kSides);
}

TEST_F(CreateHalfCircleFaceTest, RefusalsChangeNothing) {
    INode* meshNode = createMeshNode(
        meshFromLists({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, {{0, 1, 2}}));
    struct Case {
        const char* what;
        bool meshNode;
        Value* segs;
    };
    const Case cases[] = {
        {"no sides", false, new Integer(0)},
        {"one side would be a two-corner face", false, new Integer(1)},
        {"a negative count would turn the loop inside out", false, new Integer(-4)},
        {"more vertices than can be counted", false, new Integer(std::numeric_limits<int>::max())},
        // The vertices would just fit; the four edges and the new ones would not.
        {"more edges than can be counted", false, new Integer(std::numeric_limits<int>::max() - 3)},
        // Countable, but past what one call may add: 4,194,305 new vertices.
        {"more vertices than memory takes", false, new Integer((1 << 22) + 2)},
        {"a mesh would be closed only in a copy", true, new Integer(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INode* n = c.meshNode ? meshNode : createPolyNode(squareWithSelectedEdge());
        Object* object = n->GetObjectRef();
        EXPECT_EQ(close(n, c.segs), &false_value);
        EXPECT_EQ(n->GetObjectRef(), object);
        if (!c.meshNode) {
            EXPECT_EQ(poly(n).numv(), 4);
            EXPECT_EQ(selectedFaces(poly(n)), std::vector<int>{0});
            EXPECT_EQ(n->GetObjectRef()->GetSubselState(), 0);
        }
    }
    EXPECT_EQ(call("createHalfCircleFace", {&undefined}), &false_value);
    EXPECT_EQ(scene->redrawCount(), 0);
    expectArgCountError("createHalfCircleFace", {}, 1, 0);
}

class WeldBorderEdgeTest : public PolyPrimitiveTest {
  protected:
    Value* weld(INode* n, Value* weldCore) {
        std::vector<Value*> args{node(n)};
        if (weldCore) {
            args.push_back(&keyarg_marker);
            args.push_back(n_weldCore);
            args.push_back(weldCore);
        }
        return call("weldborderedge", args);
    }
    // Two quads apart: A from (0,0) to (2,1); B from (0,1+gap) to (1,2),
    // whose lower corners lie on (or `gap` above) A's upper edge, the right
    // one half-way along it.
    static MNMesh tJunction(float gap) {
        PolyLists lists;
        lists.addFace(
            {{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
        lists.addFace({{0.0f, 1.0f + gap, 0.0f},
                       {1.0f, 1.0f + gap, 0.0f},
                       {1.0f, 2.0f, 0.0f},
                       {0.0f, 2.0f, 0.0f}});
        return lists.mesh();
    }
};

TEST_F(WeldBorderEdgeTest, ClosesGapsWithinWeldCore) {
    struct Case {
        const char* what;
        float gap;
        Value* weldCore;
        bool closed;
    };
    const Case cases[] = {
        {"an exact T-junction", 0.0f, nullptr, true},
        {"a 0.005 gap at weldCore 0.01", 0.005f, new Float(0.01f), true},
        {"a 0.005 gap at the default", 0.005f, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->resetScene();
        INode* n = createPolyNode(tJunction(c.gap));
        ASSERT_EQ(weld(n, c.weldCore), &ok);
        const MNMesh& mesh = poly(n);
        if (!c.closed) {
            EXPECT_EQ(mesh.numv(), 8);
            EXPECT_EQ(borderEdgeCount(mesh), 8);
            continue;
        }
        // A's upper edge is split under B's right corner, and B's two lower
        // corners are welded onto A's: seven corners, one edge shared.
        EXPECT_EQ(liveCount(mesh.v), 7);
        EXPECT_EQ(borderEdgeCount(mesh), 7);
        std::set<std::pair<float, float>> places;
        for (const MNVert& v : mesh.v) {
            if (!v.GetFlag(MN_DEAD))
                places.insert({v.p.x, std::round(v.p.y * 100.0f)});
        }
        EXPECT_EQ(places.size(), 7u);
        EXPECT_EQ(mesh.f[0].deg(), 5);
    }
}

TEST_F(WeldBorderEdgeTest, DeadVerticesAreNeverJoined) {
    MNMesh mesh = tJunction(0.0f);
    // Only A, and a dead selected vertex lying on its upper edge.
    mesh.f[1].flags |= MN_DEAD;
    mesh.FillInMesh();
    for (int vi = 4; vi < 8; ++vi)
        mesh.v[static_cast<size_t>(vi)].flags |= MN_DEAD | MN_SEL;
    INode* n = createPolyNode(mesh);
    ASSERT_EQ(weld(n, nullptr), &ok);
    EXPECT_EQ(poly(n).numv(), 8);
    EXPECT_EQ(poly(n).f[0].deg(), 4);
}

TEST_F(WeldBorderEdgeTest, RefusalsChangeNothing) {
    INode* meshNode = createMeshNode(
        meshFromLists({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, {{0, 1, 2}}));
    Object* meshObject = meshNode->GetObjectRef();
    EXPECT_EQ(weld(meshNode, nullptr), &false_value);
    EXPECT_EQ(meshNode->GetObjectRef(), meshObject);
    EXPECT_EQ(call("weldborderedge", {&undefined}), &false_value);
    // A weldCore that is no distance would match every border vertex.
    for (float weldCore :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        INode* n = createPolyNode(tJunction(0.3f));
        EXPECT_EQ(weld(n, new Float(weldCore)), &false_value) << weldCore;
        EXPECT_EQ(poly(n).numv(), 8);
        for (const MNEdge& e : poly(n).e)
            EXPECT_FALSE(e.GetFlag(MN_SEL));
    }
    expectArgCountError("weldborderedge", {}, 1, 0);
}

}  // namespace
