/*
 * Calls IntersectNode with a node and a ray and checks what comes back: false_value, or an array
 * of material number, distance and a frame at the hit point. Meshes are put into scene nodes,
 * node() and ray() wrap the arguments, and callPrimitive hands over the Value that the tests
 * unpack. The fixture resets the shared scene around each test. With the pivot option the call
 * also changes the node, so the last test compares world vertices taken before and after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "geometry/math/angles.h"
#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/scene/tri_object.h"
#include "host/script/array.h"
#include "host/script/exceptions.h"
#include "host/script/values.h"
#include "tests/plugin/primitive_call.h"

namespace {

const float kHalfRoot2 = 0.70710678f;

Value* node(INode* n) {
    return MAXNode::intern(n);
}

Value* ray(const Point3& origin, const Point3& direction) {
    return new RayValue(Ray{origin, direction});
}

void expectMatrixNear(const Matrix3& actual, const Matrix3& expected, float tolerance) {
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(actual.GetRow(i)[k], expected.GetRow(i)[k], tolerance) << "row " << i;
    }
}

// The node's mesh vertices (of its conversion, for other objects) in world space.
std::vector<Point3> worldVertices(INode* n) {
    const ConvertedObject mesh(n->GetObjectRef(), 0, triObjectClassID);
    std::vector<Point3> points;
    for (const Point3& p : static_cast<TriObject*>(mesh.get())->mesh.verts)
        points.push_back(p * n->GetObjectTM(0));
    return points;
}

void expectSamePlaces(const std::vector<Point3>& actual, const std::vector<Point3>& expected) {
    // Stops this helper before the loop can index past the shorter list; the calling test itself
    // goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(actual[i][k], expected[i][k], 1e-4f) << "vertex " << i;
    }
}

// The triangle (0, 0), (4, 0), (0, 4) twice: at z = 0 as face 0 (material id
// 0) and at z = 2 as faces 1 and 2 (material ids 4 and 6, the same corners).
Mesh layers() {
    Mesh mesh = meshFromLists({{0.0f, 0.0f, 0.0f},
                               {4.0f, 0.0f, 0.0f},
                               {0.0f, 4.0f, 0.0f},
                               {0.0f, 0.0f, 2.0f},
                               {4.0f, 0.0f, 2.0f},
                               {0.0f, 4.0f, 2.0f}},
                              {{0, 1, 2}, {3, 4, 5}, {3, 4, 5}});
    // Ids are stored from 0 but reported from 1, so a hit on face 1 is expected as 5 and one on
    // face 0 as 1. Faces 1 and 2 coincide, and their differing ids show which was chosen.
    mesh.faces[1].setMatID(4);
    mesh.faces[2].setMatID(6);
    return mesh;
}

class IntersectNodeTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }
    Interface* scene = GetCOREInterface();
};

// The frame's rows are the direction of the nearest edge, the normal crossed with it, the normal,
// and the hit point. The edge follows the face's corner order: at (0.5, 2) the closest one runs
// from (0, 4) back to (0, 0), so row 0 is (0, -1, 0) and row 1 is (1, 0, 0), pointing into the
// triangle.
TEST_F(IntersectNodeTest, NearestFaceGivesMaterialDistanceAndAFrameOnItsNearestEdge) {
    INode* stack = createMeshNode(layers());
    INode* placed = createMeshNode(
        meshFromLists({{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {0.0f, 4.0f, 0.0f}}, {{0, 1, 2}}),
        KT("Placed"));
    // The quarter turn and shift take the corners to (100, 0), (100, 4) and (96, 0). At (99, 0.5)
    // the closest edge runs from (96, 0) to (100, 0), so row 0 is (1, 0, 0), although in the
    // node's own space that edge points along -y.
    placed->SetNodeTM(
        0, RotateZMatrix(static_cast<float>(Angle::kHalfPi)) * TransMatrix({100.0f, 0.0f, 0.0f}));
    // The object offset lifts the mesh to z = 1 apart from the node's transform, so a ray from z =
    // 10 travels 9, not 10.
    placed->SetObjOffsetPos({0.0f, 0.0f, 1.0f});
    const Point3 down(0.0f, 0.0f, -1.0f), up(0.0f, 0.0f, 1.0f);
    const Point3 ex(1.0f, 0.0f, 0.0f), ey(0.0f, 1.0f, 0.0f), ez(0.0f, 0.0f, 1.0f);
    struct Case {
        const char* what;
        INode* target;
        Point3 origin, direction;
        int material;
        float distance;
        Matrix3 frame;
    };
    const Case cases[] = {
        {"from above: the upper layer, of its two faces the first",
         stack,
         {1.0f, 0.5f, 10.0f},
         down,
         5,
         8,
         Matrix3(ex, ey, ez, {1.0f, 0.5f, 2.0f})},
        {"from below: the lower layer",
         stack,
         {1.0f, 0.5f, -10.0f},
         up,
         1,
         10,
         Matrix3(ex, ey, ez, {1.0f, 0.5f, 0.0f})},
        {"pointing away: hits behind the origin count",
         stack,
         {1.0f, 0.5f, 10.0f},
         up,
         5,
         8,
         Matrix3(ex, ey, ez, {1.0f, 0.5f, 2.0f})},
        {"between the layers: equally far, the lower index",
         stack,
         {1.0f, 0.5f, 1.0f},
         down,
         1,
         1,
         Matrix3(ex, ey, ez, {1.0f, 0.5f, 0.0f})},
        {"nearest the edge back to the first corner",
         stack,
         {0.5f, 2.0f, 10.0f},
         down,
         5,
         8,
         Matrix3({0.0f, -1.0f, 0.0f}, ex, ez, {0.5f, 2.0f, 2.0f})},
        {"nearest the long edge",
         stack,
         {2.0f, 1.8f, 10.0f},
         down,
         5,
         8,
         Matrix3({-kHalfRoot2, kHalfRoot2, 0}, {-kHalfRoot2, -kHalfRoot2, 0}, ez,
                 {2.0f, 1.8f, 2.0f})},
        {"a placed node, in world space",
         placed,
         {99.0f, 0.5f, 10.0f},
         down,
         1,
         9,
         Matrix3(ex, ey, ez, {99.0f, 0.5f, 1.0f})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value* result =
            callPrimitive("IntersectNode", {node(c.target), ray(c.origin, c.direction)});
        // Must hold before the cast: on a miss the primitive returns false_value, which is no
        // Array.
        ASSERT_TRUE(result->is_collection());
        const Array& array = *static_cast<Array*>(result);
        ASSERT_EQ(array.size(), 3);
        EXPECT_EQ(array[0]->to_int(), c.material);
        EXPECT_EQ(toUtf8(array[0]->className()), "Integer");
        EXPECT_NEAR(array[1]->to_float(), c.distance, 1e-5f);
        EXPECT_EQ(toUtf8(array[1]->className()), "Float");
        expectMatrixNear(array[2]->to_matrix3(), c.frame, 1e-5f);
    }
    EXPECT_EQ(stack->GetNodeTM(0), Matrix3());
}

TEST_F(IntersectNodeTest, FalseWhenNothingIsHitOrTheFrameIsUndecided) {
    INode* stack = createMeshNode(layers());
    // Height of an equilateral triangle with side 2; its centre lies at a third of it, equally far
    // from all three edges.
    const float h = std::sqrt(3.0f);
    INode* equilateral = createMeshNode(
        meshFromLists({{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, h, 0.0f}}, {{0, 1, 2}}));
    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>());
    struct Case {
        const char* what;
        INode* target;
        Point3 origin;
    };
    // At (1, 1) two edges are both 1 away and the long edge about 1.41, so no single edge is
    // nearest and there is no frame to return. Off the bisector, as at (1, 0.5), one edge wins.
    const Case cases[] = {
        {"a miss", stack, {10.0f, 10.0f, 10.0f}},
        {"on a corner's bisector, nearer that corner's edges", stack, {1.0f, 1.0f, 10.0f}},
        {"the centre of an equilateral triangle", equilateral, {0, h / 3, 10}},
        {"no mesh", camera, {0.0f, 0.0f, 10.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            callPrimitive("IntersectNode", {node(c.target), ray(c.origin, {0.0f, 0.0f, -1.0f})}),
            &false_value)
            << c.what;
    }
}

TEST_F(IntersectNodeTest, AHiddenNodeIsFalseBeforeTheRayIsConverted) {
    INode* stack = createMeshNode(layers());
    // The integer cannot be converted to a ray, so the visible node throws, while the same
    // arguments with the node hidden give false_value: visibility is tested first.
    EXPECT_THROW(callPrimitive("IntersectNode", {node(stack), new Integer(3)}), ConversionError);
    stack->Hide(true);
    EXPECT_EQ(callPrimitive("IntersectNode", {node(stack), new Integer(3)}), &false_value);
    EXPECT_EQ(callPrimitive("IntersectNode",
                            {node(stack), ray({1.0f, 0.5f, 10.0f}, {0.0f, 0.0f, -1.0f})}),
              &false_value);
    // The node is still hidden here, so the argument count is checked before visibility.
    EXPECT_THROW(callPrimitive("IntersectNode", {node(stack)}), ArgCountError);
    EXPECT_THROW(callPrimitive("IntersectNode", {new Integer(3), ray({}, {0.0f, 0.0f, 1.0f})}),
                 ConversionError);
}

TEST_F(IntersectNodeTest, PivotOntoTheFrameKeepsTheGeometryInPlace) {
    scene->SetTime(160);
    INode* mirrored = createMeshNode(layers());
    // The mirroring, non-uniform scale and the rotated, scaled object offset make the vertices
    // depend on the full transform; a pivot change that carried over only position and rotation
    // would move them.
    mirrored->SetNodeTM(0, ScaleMatrix({-1.0f, 2.0f, 0.5f}) * RotateZMatrix(0.3f) *
                               TransMatrix({5.0f, -2.0f, 1.0f}));
    mirrored->SetObjOffsetRot(Quat(RotateXMatrix(0.2f)));
    mirrored->SetObjOffsetScale({{1.5f, 1.0f, 1.0f}, Quat(RotateZMatrix(0.5f))});
    INode* box = scene->CreateObjectNode(std::make_unique<BoxObject>(2.0f, 3.0f, 1.0f));
    box->SetNodeTM(0, ScaleMatrix({1.0f, 1.0f, 3.0f}) * TransMatrix({0.0f, 0.0f, 4.0f}));
    for (INode* target : {mirrored, box}) {
        SCOPED_TRACE(toUtf8(target->GetName()));
        const std::vector<Point3> before = worldVertices(target);
        // Straight down onto a point of face 0 off its edges' bisectors.
        const ConvertedObject mesh(target->GetObjectRef(), 0, triObjectClassID);
        const Face face = static_cast<TriObject*>(mesh.get())->mesh.faces[0];
        const Point3 onFace =
            before[face.v[0]] * 0.6f + before[face.v[1]] * 0.25f + before[face.v[2]] * 0.15f;
        Value* result = callPrimitive(
            "IntersectNode",
            {node(target), ray(onFace + Point3(0.0f, 0.0f, 50.0f), {0.0f, 0.0f, -1.0f}),
             &keyarg_marker, n_pivot, &true_value});
        ASSERT_TRUE(result->is_collection());
        const Matrix3 frame = (*static_cast<Array*>(result))[2]->to_matrix3();
        // The node takes over the returned frame exactly, so something below it, the object offset
        // or the mesh, has to absorb the difference for the vertices to stay put.
        EXPECT_EQ(target->GetNodeTM(0), frame);
        expectSamePlaces(worldVertices(target), before);
    }
    // The pivot is set at time 0, the mesh read at the current time.
    EXPECT_EQ(scene->timesPassed().count(0), 1u);
    EXPECT_EQ(scene->timesPassed().count(160), 1u);
}

}  // namespace
