/*
 * Checks that moving a node's pivot leaves its object where it was in the world. A table of object
 * transforms, from plain rotations to ones that shear, mirror or flatten, goes through movePivot
 * on a fresh box node per case. The node transform must then equal the pivot exactly, while the
 * object transform is compared within a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/scene/box_object.h"
#include "host/scene/interface.h"
#include "plugin/pivot_move.h"

namespace {

// Rows 0 to 2 hold the axes and row 3 the translation, hence four rows of three numbers.
void expectMatrixNear(const Matrix3& actual, const Matrix3& expected, float tolerance) {
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(actual.GetRow(i)[k], expected.GetRow(i)[k], tolerance) << "row " << i;
    }
}

Matrix3 turned(float ax, float ay, float az) {
    return RotateXMatrix(ax) * RotateYMatrix(ay) * RotateZMatrix(az);
}

TEST(PivotMove, ObjectKeepsItsWorldPlaceForEveryKindOfTransform) {
    Interface* scene = GetCOREInterface();
    scene->resetScene();
    struct Case {
        const char* what;
        Matrix3 objectToWorld;
        Matrix3 pivot;
    };
    const Matrix3 moved = TransMatrix({10.0f, -4.0f, 2.5f});
    const Case cases[] = {
        {"turned and moved", turned(0.2f, -0.4f, 1.1f) * moved, Matrix3()},
        {"to a turned pivot", turned(0.2f, -0.4f, 1.1f) * moved,
         turned(1.0f, 0.5f, -2.0f) * TransMatrix({1.0f, 2.0f, 3.0f})},
        {"scaled along turned axes",
         turned(0.3f, 0.0f, 0.7f) * ScaleMatrix({3.0f, 1.0f, 0.5f}) * turned(0.0f, 0.9f, 0.0f) *
             moved,
         turned(0.0f, 0.0f, 0.4f)},
        {"mirrored", ScaleMatrix({-1.0f, 1.0f, 1.0f}) * turned(0.0f, 0.0f, 0.5f) * moved,
         turned(0.3f, 0.2f, 0.1f) * moved},
        {"mirrored and sheared",
         Matrix3({-2.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.3f}, {0.2f, 0.0f, 4.0f}, {1.0f, 1.0f, 1.0f}),
         turned(0.0f, 0.0f, 2.0f)},
        {"flattened", ScaleMatrix({2.0f, 3.0f, 0.0f}) * turned(0.4f, 0.0f, 0.0f) * moved,
         turned(0.0f, 0.0f, 1.0f)},
        {"flattened to a line", ScaleMatrix({0.0f, 3.0f, 0.0f}) * turned(0.4f, 0.3f, 0.0f) * moved,
         Matrix3()},
        {"collapsed to a point", ScaleMatrix({0.0f, 0.0f, 0.0f}) * moved, turned(0.1f, 0.2f, 0.3f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INode* node = scene->CreateObjectNode(std::make_unique<BoxObject>(1.0f, 1.0f, 1.0f));
        node->SetNodeTM(0, c.objectToWorld);
        // No offset has been set on the new node, so its object transform still is
        // c.objectToWorld, the place to keep. In the last three cases that matrix has no inverse,
        // so movePivot must not rely on inverting it; the pivots themselves can all be inverted.
        movePivot(node, node->GetObjectTM(0), c.pivot, 0);
        EXPECT_EQ(node->GetNodeTM(0), c.pivot);
        expectMatrixNear(node->GetObjectTM(0), c.objectToWorld, 2e-4f);
    }
    scene->resetScene();
}

}  // namespace
