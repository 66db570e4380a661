/*
 * Checks three node primitives against geometry worked out by hand: getNodeArea and getNodesVolume
 * measure in world space, and SetPivotNode changes a node's transform while its world points stay
 * where they were. Small helpers wrap nodes as script values, and poses() with place() carry one
 * node through several placements. Both fixtures reset the shared scene before and after a test,
 * so tests do not see each other's nodes. Refusals come in two forms, a returned false_value or a
 * thrown error, and the tests tell them apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/mesh_builders.h"
#include "host/script/array.h"
#include "host/script/exceptions.h"
#include "host/script/values.h"
#include "tests/plugin/arg_count_check.h"
#include "tests/plugin/poly_fixture.h"
#include "tests/plugin/world_geometry.h"

namespace {

Value* node(INode* n) {
    return MAXNode::intern(n);
}

Value* nodes(const std::vector<Value*>& values) {
    auto* array = new Array();
    for (Value* value : values)
        array->append(value);
    return array;
}

float floatOf(Value* value) {
    return value->to_float();
}

// Poses a node can stand in: its node transform and object offset.
struct Pose {
    const char* what;
    Matrix3 nodeTM;
    Point3 offsetPos;
    Quat offsetRot;
};

// These poses only turn and move, never scale, so a shape's expected area or volume is the same
// number at each of them. A scaled pose added here would break the tests that loop over the list.
std::vector<Pose> poses() {
    return {
        {"at the origin", Matrix3(), {}, Quat()},
        {"moved far", TransMatrix({1000.0f, -2000.0f, 300.0f}), {}, Quat()},
        {"turned and moved",
         framed(RotateXMatrix(0.7f) * RotateZMatrix(1.2f), {5.0f, -3.0f, 2.0f}),
         {},
         Quat()},
        {"with an object offset",
         framed(RotateYMatrix(-0.4f), {-7.0f, 1.0f, 0.0f}),
         {3.0f, 2.0f, 1.0f},
         Quat(RotateXMatrix(0.9f))},
    };
}

// Writes the transform and both offset parts each time, so a node reused from an earlier pose
// keeps nothing of it.
void place(INode* n, const Pose& pose) {
    n->SetNodeTM(0, pose.nodeTM);
    n->SetObjOffsetPos(pose.offsetPos);
    n->SetObjOffsetRot(pose.offsetRot);
}

// The 2 x 2 x 2 box with outward triangles, from the box object's own mesh.
Mesh boxMesh() {
    BoxObject box(2.0f, 2.0f, 2.0f);
    ConvertedObject tri(&box, 0, triObjectClassID);
    // The cast relies on the conversion having been asked for triObjectClassID. The mesh is
    // returned by value, copied out before the local box and its conversion are destroyed.
    return static_cast<TriObject*>(tri.get())->mesh;
}

class NodeMeasureTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }
    Interface* scene = GetCOREInterface();
};

TEST_F(NodeMeasureTest, AreaIsTheWorldSurfaceAtEveryPose) {
    PolyLists quads;
    quads.addFace(
        {{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 0.0f}, {0.0f, 10.0f, 0.0f}});
    struct Shape {
        const char* what;
        INode* node;
        float area;
    };
    const Shape shapes[] = {
        // Two triangles of a 10 x 10 plane.
        {"plane mesh", createMeshNode(planeGrid(10.0f, 10.0f, 1, 1)), 100.0f},
        // One quad, measured through a converted copy.
        {"plane poly", createPolyNode(polyFromLists(quads.vertices, quads.faces)), 100.0f},
        // 2 (2 x 3 + 3 x 4 + 2 x 4).
        {"box object", scene->CreateObjectNode(std::make_unique<BoxObject>(2.0f, 3.0f, 4.0f)),
         52.0f},
        {"camera", scene->CreateObjectNode(std::make_unique<CameraObject>()), 0.0f},
    };
    for (const Pose& pose : poses()) {
        for (const Shape& shape : shapes) {
            place(shape.node, pose);
            // The tolerance scales with the area: 0.001 for 100, but 0 for the camera, whose area
            // must be exactly 0.
            EXPECT_NEAR(floatOf(callPrimitive("getNodeArea", {node(shape.node)})), shape.area,
                        shape.area * 1e-5f)
                << shape.what << ", " << pose.what;
        }
    }
    // A node scaled by 2 along x doubles the plane.
    shapes[0].node->SetNodeTM(0, ScaleMatrix({2.0f, 1.0f, 1.0f}));
    EXPECT_NEAR(floatOf(callPrimitive("getNodeArea", {node(shapes[0].node)})), 200.0f, 1e-3f);
    // The poly keeps its own object.
    EXPECT_EQ(shapes[1].node->GetObjectRef()->ClassID(), polyObjectClassID);
}

TEST_F(NodeMeasureTest, FacesOnMissingVerticesAddNothing) {
    Mesh mesh = planeGrid(10.0f, 10.0f, 1, 1);
    // Vertex 99 does not exist in this small grid, so one of the two triangles drops out and half
    // of the area, 50, is left. The remaining triangle lies in a plane through the world origin,
    // so it spans no volume either.
    mesh.faces[1].v[2] = 99;
    INode* plane = createMeshNode(std::move(mesh));
    EXPECT_NEAR(floatOf(callPrimitive("getNodeArea", {node(plane)})), 50.0f, 1e-4f);
    EXPECT_NEAR(floatOf(callPrimitive("getNodesVolume", {nodes({node(plane)})})), 0.0f, 1e-6f);
}

// Volume is summed from signed pieces between each triangle and the world origin. Flipping every
// face turns 8 into -8, which is made positive for each node before adding; a plain signed sum of
// the outward and inward boxes would give 0 instead of 16.
TEST_F(NodeMeasureTest, ClosedBoxesHoldEightWhicheverWayTheirFacesPoint) {
    Mesh inward = boxMesh();
    for (int f = 0; f < inward.getNumFaces(); ++f)
        inward.FlipNormal(f);
    PolyLists quads;
    quads.addBox({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    INode* outwardNode = createMeshNode(boxMesh());
    INode* inwardNode = createMeshNode(std::move(inward));
    INode* polyNode = createPolyNode(polyFromLists(quads.vertices, quads.faces));
    for (const Pose& pose : poses()) {
        for (INode* n : {outwardNode, inwardNode, polyNode}) {
            place(n, pose);
            // At the far pose a triangle of area 2 on a wall near y = -2000 spans about 2 x 2000 /
            // 3 = 1333, so large terms have to cancel down to 8 within the tolerance.
            EXPECT_NEAR(floatOf(callPrimitive("getNodesVolume", {nodes({node(n)})})), 8.0f, 1e-3f)
                << pose.what;
        }
    }
    // Per node made positive, then summed.
    EXPECT_NEAR(
        floatOf(callPrimitive("getNodesVolume", {nodes({node(outwardNode), node(inwardNode)})})),
        16.0f, 2e-3f);
}

TEST_F(NodeMeasureTest, VolumeListsCountWhatTheyCanAndRefuseWhatTheyCannot) {
    INode* box = createMeshNode(boxMesh());
    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>());
    // An open triangle at height h spans h / 6 with the world origin.
    INode* triangle = createMeshNode(
        meshFromLists({{0.0f, 0.0f, 3.0f}, {1.0f, 0.0f, 3.0f}, {0.0f, 1.0f, 3.0f}}, {{0, 1, 2}}));
    struct Case {
        const char* what;
        std::vector<Value*> elements;
        float volume;
    };
    const Case cases[] = {
        {"empty", {}, 0.0f},
        {"box and camera", {node(box), node(camera)}, 8.0f},
        {"undefined counts nothing", {&undefined, node(box)}, 8.0f},
        {"open triangle at height 3", {node(triangle)}, 0.5f},
    };
    for (const Case& c : cases) {
        Value* result = callPrimitive("getNodesVolume", {nodes(c.elements)});
        // Checks the type first: an empty list has to give a Float of 0, not false_value.
        ASSERT_EQ(result->className(), Text(KT("Float"))) << c.what;
        EXPECT_NEAR(floatOf(result), c.volume, 1e-5f) << c.what;
    }
    // Lifting the node by 3 puts the triangle at world height 6, and 6 / 6 = 1: the node transform
    // counts, not just the mesh.
    triangle->SetNodeTM(0, TransMatrix({0.0f, 0.0f, 3.0f}));
    EXPECT_NEAR(floatOf(callPrimitive("getNodesVolume", {nodes({node(triangle)})})), 1.0f, 1e-5f);

    // undefined in place of the list gives false, though as an element it is skipped. An Integer
    // throws in either position, even after a box that could be measured.
    EXPECT_EQ(callPrimitive("getNodesVolume", {&undefined}), &false_value);
    EXPECT_THROW(callPrimitive("getNodesVolume", {new Integer(3)}), ConversionError);
    EXPECT_THROW(callPrimitive("getNodesVolume", {nodes({node(box), new Integer(3)})}),
                 ConversionError);
    EXPECT_THROW(callPrimitive("getNodeArea", {new Integer(3)}), ConversionError);
    // The last two numbers are the argument count wanted and the count given.
    expectArgCountError("getNodeArea", {}, 1, 0);
    expectArgCountError("getNodesVolume", {nodes({}), nodes({})}, 1, 2);
    // Keywords after the argument are allowed.
    EXPECT_EQ(
        callPrimitive("getNodeArea", {node(box), &keyarg_marker, n_node, &true_value})->to_float(),
        24.0f);
}

class SetPivotNodeTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }
    // Compares all four rows; the last one is the translation.
    static void expectRowsNear(const Matrix3& actual, const Matrix3& expected) {
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(actual.GetRow(i).Equals(expected.GetRow(i), 1e-4f)) << "row " << i;
    }
    Interface* scene = GetCOREInterface();
};

// For the geometry to stay, the object offset must take up the old object transform times the
// inverse of the new pivot. The scaled and mirrored cases need that offset to carry more than a
// position and a rotation.
TEST_F(SetPivotNodeTest, ThePivotTakesTheFrameAndTheGeometryStays) {
    struct Case {
        const char* what;
        Matrix3 nodeTM;
        Point3 offsetPos;
        Matrix3 pivot;
    };
    const Case cases[] = {
        {"at (10, 0, 0) onto the world axes", TransMatrix({10.0f, 0.0f, 0.0f}), {}, Matrix3()},
        {"scaled, with an offset",
         framed(ScaleMatrix({2.0f, 3.0f, 0.5f}), {5.0f, 0.0f, 1.0f}),
         {1.0f, -1.0f, 2.0f},
         framed(RotateZMatrix(0.5f), {-4.0f, 2.0f, 0.0f})},
        {"mirrored",
         framed(ScaleMatrix({-1.0f, 1.0f, 1.0f}) * RotateXMatrix(0.3f), {0.0f, 7.0f, 0.0f}),
         {2.0f, 0.0f, 0.0f},
         TransMatrix({1.0f, 1.0f, 1.0f})},
        {"onto a scaled and mirrored frame",
         TransMatrix({3.0f, 3.0f, 3.0f}),
         {0.0f, 1.0f, 0.0f},
         framed(ScaleMatrix({1.0f, -2.0f, 1.0f}), {0.0f, 0.0f, 5.0f})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->resetScene();
        INode* box = scene->CreateObjectNode(std::make_unique<TriObject>(boxMesh()));
        box->SetNodeTM(0, c.nodeTM);
        box->SetObjOffsetPos(c.offsetPos);
        // Taken before the call, since afterwards the old transform and offset are gone.
        const std::vector<Point3> before = worldPoints(box);
        EXPECT_EQ(callPrimitive("SetPivotNode", {node(box), new Matrix3Value(c.pivot)}), &ok);
        expectRowsNear(box->GetNodeTM(0), c.pivot);
        expectPointsNear(worldPoints(box), before, 1e-4f);
    }
    // The first case in closed form: the offset carries the translation.
    scene->resetScene();
    INode* box = scene->CreateObjectNode(std::make_unique<TriObject>(boxMesh()));
    box->SetNodeTM(0, TransMatrix({10.0f, 0.0f, 0.0f}));
    callPrimitive("SetPivotNode", {node(box), new Matrix3Value(Matrix3())});
    EXPECT_TRUE(box->GetNodeTM(0).IsIdentity());
    // The old translation times the inverse of the identity is (10, 0, 0), so the offset is
    // compared exactly.
    EXPECT_EQ(box->GetObjOffsetPos(), Point3(10.0f, 0.0f, 0.0f));
}

TEST_F(SetPivotNodeTest, RefusesFramesWithoutAnInverseAndBadArguments) {
    INode* box = scene->CreateObjectNode(std::make_unique<TriObject>(boxMesh()));
    box->SetNodeTM(0, TransMatrix({10.0f, 0.0f, 0.0f}));
    box->SetObjOffsetPos({1.0f, 2.0f, 3.0f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The first frame has a zero y axis and the second has two parallel axes, so neither can be
    // inverted. The next two carry a NaN and an infinity. In the last, 3e38 / 0.1 passes the
    // largest float, about 3.4e38.
    const Matrix3 frames[] = {
        ScaleMatrix({1.0f, 0.0f, 1.0f}),
        Matrix3({1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}),
        Matrix3({1.0f, 0.0f, 0.0f}, {0, nan, 0}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}),
        TransMatrix({inf, 0, 0}),
        // Finite and invertible, but the box would lie 3e39 away in it.
        Matrix3({0.1f, 0.0f, 0.0f}, {0.0f, 0.1f, 0.0f}, {0.0f, 0.0f, 0.1f}, {3e38f, 0.0f, 0.0f}),
    };
    for (const Matrix3& frame : frames) {
        EXPECT_EQ(callPrimitive("SetPivotNode", {node(box), new Matrix3Value(frame)}),
                  &false_value);
        // One box serves all the frames, so a refusal that had already written the transform or
        // the offset would show here.
        EXPECT_EQ(box->GetNodeTM(0), TransMatrix({10.0f, 0.0f, 0.0f}));
        EXPECT_EQ(box->GetObjOffsetPos(), Point3(1.0f, 2.0f, 3.0f));
    }
    EXPECT_THROW(callPrimitive("SetPivotNode", {new Integer(1), new Matrix3Value(Matrix3())}),
                 ConversionError);
    EXPECT_THROW(callPrimitive("SetPivotNode", {node(box), new Point3Value({})}), ConversionError);
    expectArgCountError("SetPivotNode", {node(box)}, 2, 1);
    expectArgCountError("SetPivotNode", {node(box), new Matrix3Value(Matrix3()), new Integer(1)}, 2,
                        3);
    // The calls that threw must have left the node alone too.
    EXPECT_EQ(box->GetNodeTM(0), TransMatrix({10.0f, 0.0f, 0.0f}));
}

}  // namespace
