// The later builds' node collapse: an editable poly's open borders weld
// within weldCore, and releases 16000 to 21000 move shapes as they are.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/scene/poly_object.h"
#include "host/scene/shape_builders.h"
#include "host/script/values.h"
#include "tests/plugin/primitive_call.h"
#include "tests/plugin/world_geometry.h"

namespace {

// Two triangles side by side whose corners 1 and 3, and 2 and 5, lie 0.005
// apart; every edge is open.
Mesh doubledCorners() {
    // The triangles share no index, so only a weld can join them: 6 vertices less the 2 merged
    // away leaves the 4 that the widest weldCore expects.
    return meshFromLists({{0.0f, 0.0f, 0.0f},
                          {1.0f, 0.0f, 0.0f},
                          {0.0f, 1.0f, 0.0f},
                          {1.005f, 0.0f, 0.0f},
                          {1.0f, 1.0f, 0.0f},
                          {0.0f, 1.005f, 0.0f}},
                         {{0, 1, 2}, {3, 4, 5}});
}

class LaterCollapseTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }
    // Builds the editable poly from triangles and stands it on a node of scale 2, so distances in
    // object space and in the world differ by that factor.
    INode* polyNode(const Mesh& triangles) {
        auto poly = std::make_unique<PolyObject>();
        poly->mm.SetFromTri(triangles);
        INode* node = scene->CreateObjectNode(std::move(poly));
        node->SetNodeTM(0, framed(ScaleMatrix({2.0f, 2.0f, 2.0f}), {3.0f, 0.0f, 0.0f}));
        return node;
    }
    static Value* collapse(INode* node, float weldCore) {
        return callPrimitive("BrevCollapseNode", {MAXNode::intern(node), &keyarg_marker, n_weldCore,
                                                  new Float(weldCore)});
    }
    // The cast is unchecked, so the node must hold an editable poly. The object is looked up anew
    // at each call, so a result read after a collapse belongs to the object the node has then.
    static const MNMesh& polyOf(INode* node) {
        return static_cast<PolyObject*>(node->GetObjectRef())->mm;
    }
    // The live vertices in world space.
    static std::vector<Point3> liveWorldVerts(INode* node) {
        // Dead vertices keep their slots in the list, so they are skipped by flag. World positions
        // stay comparable even when a collapse alters the node transform or the object offset.
        std::vector<Point3> points;
        for (const MNVert& v : polyOf(node).v) {
            if (!v.GetFlag(MN_DEAD))
                points.push_back(v.p * node->GetObjectTM(0));
        }
        return points;
    }
    Interface* scene = GetCOREInterface();
};

TEST_F(LaterCollapseTest, WeldsOpenBorderVerticesWithinWeldCoreAndLeavesThemSelected) {
    struct Case {
        const char* what;
        float weldCore;
        size_t liveVertices;
    };
    const Case cases[] = {
        {"0.01 takes in both pairs 0.005 apart", 0.01f, 4},
        {"0.004 takes in neither", 0.004f, 6},
        {"0 welds nothing", 0.0f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->resetScene();
        INode* node = polyNode(doubledCorners());
        const std::vector<Point3> before = liveWorldVerts(node);
        ASSERT_EQ(collapse(node, c.weldCore), &true_value);
        const std::vector<Point3> after = liveWorldVerts(node);
        EXPECT_EQ(after.size(), c.liveVertices);
        // Every corner still has a vertex within the weld distance, scaled by
        // the node's 2 (the weld works in object space).
        for (const Point3& p : before) {
            // With weldCore 0.01 the allowance is 2 * 0.01 + 0.00001 = 0.02001 in the world; with
            // 0 it is round-off only, so no vertex may have moved.
            bool near = false;
            for (const Point3& q : after)
                near = near || (p - q).Length() <= 2.0f * c.weldCore + 1e-5f;
            EXPECT_TRUE(near) << p.x << ", " << p.y;
        }
        for (const MNVert& v : polyOf(node).v) {
            // All live vertices qualify in every case: after the weld the edge between the two
            // joined corners is shared, but the four outer edges stay open and touch all four
            // vertices.
            if (!v.GetFlag(MN_DEAD)) {
                EXPECT_TRUE(v.GetFlag(MN_SEL));
            }
        }
    }
}

TEST_F(LaterCollapseTest, OnlyVerticesOfOpenEdgesAreSelected) {
    // A square fanned round its middle vertex 4: the outline's four vertices
    // lie on open edges, the middle one on none.
    const Mesh fan = meshFromLists({{0.0f, 0.0f, 0.0f},
                                    {2.0f, 0.0f, 0.0f},
                                    {2.0f, 2.0f, 0.0f},
                                    {0.0f, 2.0f, 0.0f},
                                    {1.0f, 1.0f, 0.0f}},
                                   {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}});
    INode* node = polyNode(fan);
    ASSERT_EQ(collapse(node, 0.01f), &true_value);
    const MNMesh& mesh = polyOf(node);
    // The nearest vertices are 1.41 apart, far beyond 0.01, so none weld and the indices below
    // still name the same corners.
    ASSERT_EQ(mesh.numv(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(mesh.v[static_cast<size_t>(i)].GetFlag(MN_SEL)) << i;
    // Each spoke to the middle belongs to two triangles, such as 0-4 to the first and the last, so
    // none is open there.
    EXPECT_FALSE(mesh.v[4].GetFlag(MN_SEL));
}

TEST_F(LaterCollapseTest, AWeldCoreThatIsNotADistanceChangesNothing) {
    // Infinity would take in every pair and a NaN fails every comparison, so neither can be left
    // to the distance test.
    for (float weldCore :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        scene->resetScene();
        INode* node = polyNode(doubledCorners());
        // A nonzero offset makes it visible if a refused call still folds the offset away, as an
        // accepted one does in the spline test below.
        node->SetObjOffsetPos({1.0f, 2.0f, 3.0f});
        Object* object = node->GetObjectRef();
        const Matrix3 tm = node->GetNodeTM(0);
        const std::vector<Point3> before = liveWorldVerts(node);
        EXPECT_EQ(collapse(node, weldCore), &false_value) << weldCore;
        EXPECT_EQ(node->GetObjectRef(), object);
        EXPECT_EQ(node->GetNodeTM(0), tm);
        EXPECT_EQ(node->GetObjOffsetPos(), Point3(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(liveWorldVerts(node), before);
        EXPECT_EQ(scene->redrawCount(), 0);
    }
}

#if KALDER_GENERATION <= 3
TEST_F(LaterCollapseTest, ShapesMoveAsTheyAreUpTo21000) {
    // An anticlockwise open spline with a Bezier start and an automatic end:
    // the rewrite of other releases would corner both ends and reverse it.
    BezierShape shape;
    Spline3D* spline = shape.NewSpline();
    spline->AddKnot({KTYPE_BEZIER, {0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}});
    spline->AddKnot(SplineKnot::corner({3.0f, 0.0f, 0.0f}));
    spline->AddKnot({KTYPE_AUTO, {5.0f, 2.0f, 0.0f}, {4.0f, 2.0f, 1.0f}, {6.0f, 2.0f, 0.0f}});
    INode* node = createShapeNode(shape);
    node->SetNodeTM(
        0, framed(ScaleMatrix({2.0f, 2.0f, 2.0f}) * RotateZMatrix(0.3f), {1.0f, 2.0f, 3.0f}));
    node->SetObjOffsetPos({1.0f, -2.0f, 0.5f});
    const std::vector<Point3> before = worldPoints(node);

    ASSERT_EQ(collapse(node, 0.0f), &true_value);
    // The points pass through scaled and turned float matrices, so they are compared with a
    // tolerance, while knot types and direction must match exactly.
    expectPointsNear(worldPoints(node), before, 1e-4f);
    const Spline3D& result = *static_cast<SplineShape*>(node->GetObjectRef())->shape.GetSpline(0);
    EXPECT_EQ(result.GetKnotType(0), KTYPE_BEZIER);
    EXPECT_EQ(result.GetKnotType(2), KTYPE_AUTO);
    EXPECT_FALSE(result.IsClockWise());
    // The offset ends at zero although the points have not moved in the world, so it has been
    // taken up by the knots or the node transform.
    EXPECT_EQ(node->GetObjOffsetPos(), Point3());
}
#endif

}  // namespace
