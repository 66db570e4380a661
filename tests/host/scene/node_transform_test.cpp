/*
 * Checks how matrices are split into scale and rotation, and how scene nodes use transforms when
 * they are moved, turned or converted. Matrices act on row vectors, so in a product the left
 * factor applies first, and row 3 holds the position. The matrix tests stand alone; the node tests
 * share a fixture that builds a parent with an offset object and one child in a freshly reset
 * scene. Expected node transforms are worked out here from matrix products and compared with what
 * the node reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/math/angles.h"
#include "host/math/scale_rotation.h"
#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/interface.h"
#include "host/scene/poly_object.h"

namespace {

constexpr float kQuarter = static_cast<float>(Angle::kHalfPi);

// Only the position row is replaced; the three axis rows keep any turn or scale they hold.
Matrix3 framed(const Matrix3& axes, const Point3& position) {
    Matrix3 m = axes;
    m.SetTrans(position);
    return m;
}

void expectRowsNear(const Matrix3& actual, const Matrix3& expected, float tolerance) {
    // Rows 0 to 2 are the axes and row 3 is the position. Going row by row lets a failure say
    // which part is off.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(actual.GetRow(i).Equals(expected.GetRow(i), tolerance))
            << "row " << i << ": " << actual.GetRow(i).x << ", " << actual.GetRow(i).y << ", "
            << actual.GetRow(i).z;
    }
}

TEST(Matrix3, NoScaleKeepsDirectionsAndPreScaleActsInTheOwnAxes) {
    const Matrix3 turned = RotateZMatrix(0.5f) * RotateXMatrix(0.3f);
    // The scale comes first, so it multiplies the rows of turned by 2, 3 and -4.
    Matrix3 m = ScaleMatrix({2.0f, 3.0f, -4.0f}) * turned;
    m.SetTrans({5.0f, 6.0f, 7.0f});
    Matrix3 unscaled = m;
    // The rows become unit length but keep their direction, so the row scaled by -4 still points
    // backwards and the determinant stays negative. Removing the scale does not remove a mirror.
    unscaled.NoScale();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(unscaled.GetRow(i).Length(), 1.0f, 1e-6f);
    EXPECT_TRUE(unscaled.GetRow(2).Equals(-turned.GetRow(2), 1e-6f));
    EXPECT_EQ(unscaled.GetTrans(), m.GetTrans());
    EXPECT_LT(unscaled.Determinant(), 0.0f);

    // Three sign changes reverse the determinant, which makes the mirrored matrix a proper
    // rotation. The scale acts on the axis rows only, so the position stays.
    unscaled.PreScale({-1.0f, -1.0f, -1.0f});
    EXPECT_GT(unscaled.Determinant(), 0.0f);
    EXPECT_TRUE(unscaled.GetRow(0).Equals(-turned.GetRow(0), 1e-6f));
    EXPECT_EQ(unscaled.GetTrans(), m.GetTrans());

    // An axis of length zero has no direction to keep. It must stay zero and not turn into NaN
    // through a division by its length.
    Matrix3 flat = ScaleMatrix({0.0f, 1.0f, 1.0f});
    flat.NoScale();
    EXPECT_EQ(flat.GetRow(0), Point3());
}

TEST(ScaleRotation, RebuildsTheMatrixItWasSplitFrom) {
    const Matrix3 turn = RotateZMatrix(0.7f) * RotateXMatrix(-0.4f);
    const Matrix3 axes = RotateYMatrix(0.9f) * RotateZMatrix(0.2f);
    struct Case {
        const char* what;
        Matrix3 m;
    };
    // The later rows have zero scales and so no inverse. The split still has to give real
    // rotations for them.
    const Case cases[] = {
        {"identity", Matrix3()},
        {"rotation", turn},
        {"uniform scale", ScaleMatrix({3.0f, 3.0f, 3.0f}) * turn},
        {"scale along the own axes", ScaleMatrix({1.0f, 2.0f, 5.0f}) * turn},
        {"scale along turned axes", Inverse(axes) * ScaleMatrix({0.5f, 2.0f, 4.0f}) * axes * turn},
        {"scale after the rotation", turn * ScaleMatrix({1.0f, 3.0f, 1.0f})},
        {"mirror", ScaleMatrix({-1.0f, 1.0f, 1.0f}) * turn},
        {"mirror and shear",
         Matrix3({-2.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.3f}, {0.2f, 0.0f, 4.0f}, Point3())},
        {"two equal scales", ScaleMatrix({2.0f, 2.0f, 0.5f}) * turn},
        {"flattened to a plane", ScaleMatrix({2.0f, 3.0f, 0.0f}) * turn},
        {"flattened to a line", ScaleMatrix({0.0f, 3.0f, 0.0f}) * turn},
        {"collapsed to a point", ScaleMatrix({0.0f, 0.0f, 0.0f})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScaleRotation split = splitScaleRotation(c.m);
        Matrix3 a, r;
        split.scaleAxes.MakeMatrix(a);
        split.rotation.MakeMatrix(r);
        // This is the order in which the parts apply: turn into the scale axes, scale, turn back,
        // then rotate.
        expectRowsNear(Inverse(a) * ScaleMatrix(split.scale) * a * r, c.m, 2e-5f);
        // Neither rotation may hold a mirror, so the sign of a mirrored matrix has to end up in
        // the scale.
        EXPECT_GT(r.Determinant(), 0.0f);
        EXPECT_GT(a.Determinant(), 0.0f);
    }
}

TEST(ScaleRotation, AMirrorTakesTheSignOnItsLeastScaledAxisAndAFlattenedAxisScalesByZero) {
    struct Case {
        const char* what;
        Matrix3 m;
        Point3 scale;
    };
    // The sign may move because two sign changes are a half turn: scaling by 2, -3, 1 equals
    // scaling by 2, 3, -1 followed by a half turn about X. The scale of 1 is the smallest, so it
    // takes the minus.
    const Case cases[] = {
        {"identity", Matrix3(), {1.0f, 1.0f, 1.0f}},
        {"mirror on the least scaled axis", ScaleMatrix({-1.0f, 2.0f, 3.0f}), {-1.0f, 2.0f, 3.0f}},
        {"mirror moved to the least scaled axis",
         ScaleMatrix({2.0f, -3.0f, 1.0f}),
         {2.0f, 3.0f, -1.0f}},
        {"flattened", ScaleMatrix({2.0f, 0.0f, 3.0f}), {2.0f, 0.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The added position must have no effect on the split.
        const ScaleRotation split = splitScaleRotation(c.m * TransMatrix({4.0f, 5.0f, 6.0f}));
        EXPECT_EQ(split.scale, c.scale);
        EXPECT_EQ(split.scaleAxes, Quat());
    }
}

// Holds plain pointers to nodes made by the scene, which are renewed before each test and not to
// be used after a reset.
class NodeTransformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene->resetScene();
        node = scene->CreateObjectNode(std::make_unique<BoxObject>(1.0f, 2.0f, 3.0f));
        child = scene->CreateObjectNode(std::make_unique<BoxObject>(1.0f, 1.0f, 1.0f));
        node->AttachChild(child);
        // Set after attaching, and read back by the tests as a world transform.
        child->SetNodeTM(0, framed(RotateYMatrix(0.3f), {4.0f, 5.0f, 6.0f}));
        // The offset moves, turns and unequally scales the object, so its transform differs from
        // the node's and a mistake in any of these parts shows up.
        node->SetObjOffsetPos({0.5f, -1.0f, 2.0f});
        node->SetObjOffsetRot(Quat(RotateXMatrix(0.6f)));
        node->SetObjOffsetScale({{1.0f, 2.0f, 0.5f}, Quat(RotateZMatrix(0.4f))});
    }
    void TearDown() override { scene->resetScene(); }

    Interface* scene = GetCOREInterface();
    INode* node = nullptr;
    INode* child = nullptr;
};

TEST_F(NodeTransformTest, PivotOnlyMovesAndTurnsKeepGeometryAndChildrenInPlace) {
    const Matrix3 axis = framed(RotateXMatrix(0.8f), {9.0f, 9.0f, 9.0f});
    const Quat turn(RotateZMatrix(kQuarter) * RotateYMatrix(0.5f));
    struct Case {
        const char* what;
        Matrix3 nodeTM;
        bool rotate;
        bool localOrigin;
    };
    // When only the pivot changes, the object's offset has to make up the difference. Turning the
    // pivot of an unequally scaled node puts a shear into that offset, which is why the last case
    // is the hardest.
    const Case cases[] = {
        {"move, turned node", framed(RotateZMatrix(0.3f), {1.0f, 2.0f, 3.0f}), false, true},
        {"move, scaled node", framed(ScaleMatrix({2.0f, 3.0f, 4.0f}), {1.0f, 2.0f, 3.0f}), false,
         true},
        {"turn about the pivot", framed(RotateZMatrix(0.3f), {1.0f, 2.0f, 3.0f}), true, true},
        {"turn about the axis origin", framed(RotateZMatrix(0.3f), {1.0f, 2.0f, 3.0f}), true,
         false},
        {"turn, uniformly scaled node", framed(ScaleMatrix({2.0f, 2.0f, 2.0f}), {1.0f, 2.0f, 3.0f}),
         true, true},
        {"turn, unequally scaled node",
         framed(ScaleMatrix({1.0f, 3.0f, 2.0f}) * RotateXMatrix(0.2f), {1.0f, 2.0f, 3.0f}), true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        node->SetNodeTM(0, c.nodeTM);
        // Read after SetNodeTM, since the cases reuse one node and its offset carries over from
        // the case before.
        const Matrix3 objectBefore = node->GetObjectTM(0);
        const Matrix3 childBefore = child->GetNodeTM(0);
        Matrix3 expectedNode;
        if (c.rotate) {
            node->Rotate(0, axis, turn, c.localOrigin, false, PIV_PIVOT_ONLY);
            Matrix3 a, q;
            Quat(axis).MakeMatrix(a);
            turn.MakeMatrix(q);
            // The turn goes about the node's own pivot or about the origin of the axis frame at
            // (9, 9, 9).
            const Point3 centre = c.localOrigin ? c.nodeTM.GetTrans() : axis.GetTrans();
            // Read from the left: bring the centre to the origin, go into the axis frame, turn
            // there, come back and restore the centre.
            expectedNode =
                c.nodeTM * TransMatrix(-centre) * Inverse(a) * q * a * TransMatrix(centre);
        } else {
            node->Move(0, axis, {1.0f, 2.0f, 3.0f}, c.localOrigin, false, PIV_PIVOT_ONLY);
            // The step is a direction in the axis frame, so it is turned by that frame but not
            // shifted by its position.
            expectedNode = c.nodeTM * TransMatrix(VectorTransform(axis, {1.0f, 2.0f, 3.0f}));
        }
        expectRowsNear(node->GetNodeTM(0), expectedNode, 1e-5f);
        expectRowsNear(node->GetObjectTM(0), objectBefore, 1e-4f);
        EXPECT_EQ(child->GetNodeTM(0), childBefore);
        EXPECT_EQ(child->GetParentNode(), node);
    }
}

TEST_F(NodeTransformTest, PlainMovesCarryTheGeometryAndTheChildrenOnRequest) {
    const Point3 offsetBefore = node->GetObjOffsetPos();
    const Matrix3 childBefore = child->GetNodeTM(0);
    // Without a pivot mode the geometry goes with the node, so the offset stays as it was. The
    // last argument is false, so the child stays in place.
    node->Move(0, Matrix3(), {1.0f, 0.0f, 0.0f}, false, false);
    EXPECT_EQ(node->GetNodeTM(0).GetTrans(), Point3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(node->GetObjOffsetPos(), offsetBefore);
    EXPECT_EQ(child->GetNodeTM(0), childBefore);

    // Seen from the pivot the child is at (3, 5, 6). A quarter turn about Z makes that (-5, 3, 6),
    // and adding the pivot back gives (-4, 3, 6).
    node->Rotate(0, Matrix3(), Quat(RotateZMatrix(kQuarter)), true, true);
    // The child at (4, 5, 6) turns a quarter about Z around the pivot (1, 0, 0).
    EXPECT_TRUE(child->GetNodeTM(0).GetTrans().Equals({-4.0f, 3.0f, 6.0f}, 1e-5f));
    EXPECT_TRUE(node->GetNodeTM(0).GetRow(0).Equals({0.0f, 1.0f, 0.0f}, 1e-6f));
}

TEST_F(NodeTransformTest, ConvertNodeReplacesTheObjectOnlyWhenItConverts) {
    Object* box = node->GetObjectRef();
    // The node already holds this class, so the call succeeds and keeps the very same object.
    EXPECT_TRUE(scene->ConvertNode(node, boxObjectClassID));
    EXPECT_EQ(node->GetObjectRef(), box);
    // A conversion that cannot be done returns false and leaves the old object in place.
    EXPECT_FALSE(scene->ConvertNode(node, splineShapeClassID));
    EXPECT_EQ(node->GetObjectRef(), box);
    // From here the node holds another object, so box must not be used any more.
    ASSERT_TRUE(scene->ConvertNode(node, polyObjectClassID));
    ASSERT_EQ(node->GetObjectRef()->ClassID(), polyObjectClassID);
    // The class ID was asserted just above, which makes the static_cast valid. A box becomes six
    // faces, one for each side.
    EXPECT_EQ(static_cast<PolyObject*>(node->GetObjectRef())->mm.numf(), 6);

    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>());
    // A camera has no surface to convert, and neither a null node nor the root can be converted.
    // These calls report false.
    EXPECT_FALSE(scene->ConvertNode(camera, triObjectClassID));
    EXPECT_FALSE(scene->ConvertNode(nullptr, triObjectClassID));
    EXPECT_FALSE(scene->ConvertNode(scene->GetRootNode(), triObjectClassID));
    // Collapsing a node that already holds a poly object succeeds and leaves it with that class.
    EXPECT_TRUE(scene->CollapseNode(node, true));
    EXPECT_EQ(node->GetObjectRef()->ClassID(), polyObjectClassID);
    EXPECT_FALSE(scene->CollapseNode(nullptr));
    EXPECT_FALSE(scene->CollapseNode(scene->GetRootNode()));
}

}  // namespace
