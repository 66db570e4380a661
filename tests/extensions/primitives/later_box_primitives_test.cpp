// The box and equality primitives of the later builds: what changes with the
// library's later oriented box (from 16000) and its Euclidean point match
// (from 20000) while the primitives themselves keep their first forms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/script/array.h"
#include "host/script/values.h"
#include "tests/plugin/primitive_call.h"

namespace {

using Points = std::vector<Point3>;

Value* pointArray(const Points& points) {
    auto* array = new Array();
    for (const Point3& p : points)
        array->append(new Point3Value(p));
    return array;
}

void expectNear(const Point3& actual, const Point3& expected, const char* what) {
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[k], expected[k], 1e-5f) << what << " axis " << k;
}

class LaterBoxPrimitivesTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }
    Interface* scene = GetCOREInterface();
};

TEST_F(LaterBoxPrimitivesTest, TheRectangleBoxLaysXAlongItsLongSideFromTheMean) {
    Value* result = callPrimitive(
        "getMinBBPt",
        {pointArray(
            {{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 0.0f}, {0.0f, 2.0f, 0.0f}})});
    ASSERT_TRUE(result->is_collection());
    const Array& box = *static_cast<Array*>(result);
    ASSERT_EQ(box.size(), 3);
    // The first builds turned the long side onto Y: row 0 was (0, -1, 0).
    const Matrix3 frame = box[2]->to_matrix3();
    expectNear(frame.GetRow(0), {1.0f, 0.0f, 0.0f}, "row 0");
    expectNear(frame.GetRow(3), {2.0f, 1.0f, 0.0f}, "origin");
    EXPECT_NEAR(std::fabs(frame.GetRow(1).y), 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(frame.GetRow(2).z), 1.0f, 1e-5f);
    expectNear(box[0]->to_point3(), {-2.0f, -1.0f, 0.0f}, "min");
    expectNear(box[1]->to_point3(), {2.0f, 1.0f, 0.0f}, "max");
}

#if KALDER_GENERATION <= 3
// The eight corners of a box centred on the origin.
Points corners(float x, float y, float z) {
    Points points;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                points.push_back({sx * x, sy * y, sz * z});
    return points;
}

// Corners 0.08 apart on X and on Y: within the default bias of 0.1 on each
// axis, but 0.113 apart in space; the diagonals differ by 0.075 only.
TEST_F(LaterBoxPrimitivesTest, PointByPointEqualityIsPerAxisTo19000AndEuclideanFrom20000) {
    INode* original = createMeshNode(meshFromLists(corners(2.0f, 1.0f, 0.5f), {}));
    INode* nudged = createMeshNode(meshFromLists(corners(2.08f, 0.92f, 0.5f), {}));
    Value* result = callPrimitive("eqNode", {MAXNode::intern(original), MAXNode::intern(nudged),
                                             &keyarg_marker, n_fast, &false_value});
#if KALDER_GENERATION == 2
    ASSERT_NE(result, &false_value);
    // Symmetric on every axis, so the first sign triple (1, 1, 1) matches.
    Value* box = callPrimitive("getMinBB", {MAXNode::intern(nudged)});
    EXPECT_EQ(result->to_matrix3(), (*static_cast<Array*>(box))[2]->to_matrix3());
#else
    EXPECT_EQ(result, &false_value);
#endif
    // A wider bias takes in the distance in space as well.
    EXPECT_NE(
        callPrimitive("eqNode", {MAXNode::intern(original), MAXNode::intern(nudged), &keyarg_marker,
                                 n_fast, &false_value, n_bias, new Float(0.12f)}),
        &false_value);
}
#endif

}  // namespace
