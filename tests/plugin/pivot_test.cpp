/*
 * Runs the script primitive BrevSetPivotNode against a small scene: a mesh node with an offset,
 * and a child attached to it. Accepted targets must become the node's transform while the world
 * points of the mesh and the child's transform stay put, with one redraw per call. Refused targets
 * must answer false and change nothing, and wrong arguments must throw before the node is touched.
 * Calls go through the function registry, as a script's would, and the scene is reset around each
 * test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/math/angles.h"
#include "host/scene/box_object.h"
#include "host/scene/interface.h"
#include "host/scene/node_value.h"
#include "host/script/exceptions.h"
#include "host/script/primitive.h"
#include "host/script/values.h"
#include "tests/plugin/world_geometry.h"

namespace {

class SetPivotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene->resetScene();
        // The node takes the converted triangle object, not the box, so the box can be a local
        // that ends with SetUp. The unequal sides 2, 3 and 4 let a swapped axis show up in the
        // world points.
        BoxObject box(2.0f, 3.0f, 4.0f);
        node = scene->CreateObjectNode(
            std::unique_ptr<Object>(box.ConvertToType(0, triObjectClassID)));
        node->SetNodeTM(0, framed(RotateZMatrix(0.6f) * RotateXMatrix(0.3f), {5.0f, -2.0f, 1.0f}));
        // With an offset the object transform differs from the node transform. A primitive that
        // moved the node and left the offset alone, or that mixed up the two transforms, would
        // then shift the points.
        node->SetObjOffsetPos({0.5f, 0.5f, 0.0f});
        node->SetObjOffsetRot(Quat(RotateYMatrix(0.4f)));
        child = scene->CreateObjectNode(std::make_unique<BoxObject>(1.0f, 1.0f, 1.0f));
        node->AttachChild(child);
        child->SetNodeTM(0, framed(RotateXMatrix(1.0f), {7.0f, 0.0f, 0.0f}));
    }
    void TearDown() override { scene->resetScene(); }

    // Throws when the primitive is missing because gtest's ASSERT macros work only in functions
    // returning void. The exception still fails the running test.
    Value* setPivot(Value* first, Value* second) {
        Function* function = findFunction(KT("BrevSetPivotNode"));
        if (!function)
            throw std::runtime_error("BrevSetPivotNode is not registered");
        std::vector<Value*> args = {first, second};
        return function->apply(args.data(), 2);
    }
    static void expectRowsNear(const Matrix3& actual, const Matrix3& expected) {
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(actual.GetRow(i).Equals(expected.GetRow(i), 1e-5f)) << "row " << i;
    }
    Interface* scene = GetCOREInterface();
    INode* node = nullptr;
    INode* child = nullptr;
};

TEST_F(SetPivotTest, TakesThePivotToTheTargetAndLeavesGeometryAndChildren) {
    struct Case {
        const char* what;
        Matrix3 target;
        bool own;
    };
    // The cases run in this order on one node, each starting from the pivot the last one left. The
    // half turn therefore follows the world axes, so the turn between the two pivots is the matrix
    // with diagonal -1, -1, 1. Its trace is -1 and its quaternion has w near 0, where a conversion
    // that divides by w fails.
    const Case cases[] = {
        {"turned and moved",
         framed(RotateYMatrix(-0.8f) * RotateZMatrix(2.0f), {-3.0f, 4.0f, 9.0f}), false},
        {"the node's own transform", Matrix3(), true},
        {"world axes at the origin", Matrix3(), false},
        {"half a turn", framed(RotateZMatrix(static_cast<float>(Angle::kPi)), {5.0f, -2.0f, 1.0f}),
         false},
        {"the node's own transform again", Matrix3(), true},
    };
    // Taken by copy because an "own" case fills in its target here, from the transform the node
    // has by now.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        if (c.own)
            c.target = node->GetNodeTM(0);
        const std::vector<Point3> points = worldPoints(node);
        const Matrix3 childTM = child->GetNodeTM(0);
        // Counted afresh per case: a successful call redraws once, even when the target is the
        // transform the node already has.
        const int redraws = scene->redrawCount();
        EXPECT_EQ(setPivot(MAXNode::intern(node), new Matrix3Value(c.target)), &true_value);
        expectRowsNear(node->GetNodeTM(0), c.target);
        expectPointsNear(worldPoints(node), points, 1e-4f);
        EXPECT_EQ(child->GetNodeTM(0), childTM);
        EXPECT_EQ(scene->redrawCount(), redraws + 1);
    }
}

// A target that is not finite or has no inverse, or under which the object's
// points would leave the single-precision range, answers false and leaves
// the node, its offset, its geometry and its child as they were.
TEST_F(SetPivotTest, RefusesTargetsThatWouldNotKeepTheNodeFinite) {
    // What 1e39 becomes in single precision, as a script's number does.
    const float huge = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Matrix3 target;
    };
    const Case cases[] = {
        {"a translation of 1e39", TransMatrix({huge, 0.0f, 0.0f})},
        {"a NaN axis", Matrix3({1.0f, 0.0f, 0.0f}, {0.0f, nan, 0.0f}, {0.0f, 0.0f, 1.0f}, {})},
        {"a flattened axis", ScaleMatrix({1.0f, 0.0f, 1.0f})},
        {"two axes alike", Matrix3({1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {})},
        // Finite and invertible, but its inverse moves by 3e39.
        {"a small frame far out",
         Matrix3({0.1f, 0.0f, 0.0f}, {0.0f, 0.1f, 0.0f}, {0.0f, 0.0f, 0.1f}, {3e38f, 0.0f, 0.0f})},
    };
    // One set of values, taken before the loop, serves all cases, since no refused call may change
    // anything. The comparisons below are exact for the same reason: even rounding from a move
    // that was made and undone would fail them.
    const Matrix3 nodeTM = node->GetNodeTM(0);
    const Matrix3 objectTM = node->GetObjectTM(0);
    const std::vector<Point3> points = worldPoints(node);
    const Matrix3 childTM = child->GetNodeTM(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int redraws = scene->redrawCount();
        EXPECT_EQ(setPivot(MAXNode::intern(node), new Matrix3Value(c.target)), &false_value);
        EXPECT_EQ(node->GetNodeTM(0), nodeTM);
        EXPECT_EQ(node->GetObjectTM(0), objectTM);
        EXPECT_EQ(worldPoints(node), points);
        EXPECT_EQ(child->GetNodeTM(0), childTM);
        EXPECT_EQ(scene->redrawCount(), redraws);
    }
    // A node whose own transform has no inverse has no change to measure
    // the target against.
    node->SetNodeTM(0, ScaleMatrix({1.0f, 1.0f, 0.0f}));
    // The identity is a valid target, so the refusal can come only from the node's flattened z
    // axis.
    EXPECT_EQ(setPivot(MAXNode::intern(node), new Matrix3Value(Matrix3())), &false_value);
    EXPECT_EQ(node->GetNodeTM(0), ScaleMatrix({1.0f, 1.0f, 0.0f}));
}

TEST_F(SetPivotTest, ChecksItsArgumentsFirst) {
    const Matrix3 before = node->GetNodeTM(0);
    Value* target = new Matrix3Value(Matrix3());
    EXPECT_THROW(setPivot(new Integer(1), target), ConversionError);
    EXPECT_THROW(setPivot(MAXNode::intern(node), new Point3Value(Point3())), ConversionError);
    Function* function = findFunction(KT("BrevSetPivotNode"));
    ASSERT_NE(function, nullptr);
    // Calls apply directly, since setPivot passes two arguments. The try block replaces
    // EXPECT_THROW so that the error's name and both counts can be read.
    Value* one[] = {MAXNode::intern(node)};
    try {
        function->apply(one, 1);
        ADD_FAILURE() << "no ArgCountError";
    } catch (const ArgCountError& error) {
        EXPECT_EQ(toUtf8(error.functionName), "BrevSetPivotNode");
        EXPECT_EQ(error.wanted, 2);
        EXPECT_EQ(error.got, 1);
    }
    EXPECT_EQ(node->GetNodeTM(0), before);
}

}  // namespace
