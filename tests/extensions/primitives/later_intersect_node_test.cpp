/*
 * Sends rays at a 2 x 2 x 2 box through the IntersectNode primitive and checks both kinds of
 * answer: false for a miss, or an array with the distance at index 1 and a frame at index 2. A
 * wall counts only if its outward normal faces the ray and it lies ahead of the origin.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/scene/box_object.h"
#include "host/scene/interface.h"
#include "host/scene/node_value.h"
#include "host/script/array.h"
#include "host/script/values.h"
#include "tests/plugin/primitive_call.h"

namespace {

Value* rayValue(const Point3& origin, const Point3& direction) {
    Ray ray;
    ray.p = origin;
    ray.dir = direction;
    return new RayValue(ray);
}

class LaterIntersectNodeTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }

    Interface* scene = GetCOREInterface();
};

// A box x, y in [-1, 1], z in [0, 2], its faces pointing outward.
TEST_F(LaterIntersectNodeTest, HitsOnlyFacesSeenFromTheFrontAheadOfTheRay) {
    INode* box = scene->CreateObjectNode(std::make_unique<BoxObject>(2.0f, 2.0f, 2.0f));
    Value* boxValue = MAXNode::intern(box);
    struct Case {
        const char* what;
        Point3 origin, direction;
        float distance;  // -1: no hit
    };
    const Case cases[] = {
        {"from inside: every wall seen from behind", {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, -1.0f},
        {"from inside, upwards", {0.2f, 0.3f, 1.0f}, {0.0f, 0.0f, 1.0f}, -1.0f},
        {"from outside: the near wall", {-10.0f, 0.5f, 1.0f}, {1.0f, 0.0f, 0.0f}, 9.0f},
        {"from above: the top", {0.5f, 0.5f, 7.0f}, {0.0f, 0.0f, -1.0f}, 5.0f},
        {"box behind the ray", {10.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value* result = callPrimitive("IntersectNode", {boxValue, rayValue(c.origin, c.direction)});
        // A miss is the false_value object itself, hence the pointer comparison; -1 is only this
        // table's mark.
        if (c.distance < 0.0f) {
            EXPECT_EQ(result, &false_value);
            continue;
        }
        auto* array = dynamic_cast<Array*>(result);
        ASSERT_NE(array, nullptr);
        // From x = -10 to the wall at x = -1 is 9; from z = 7 down to the top at z = 2 is 5.
        EXPECT_NEAR((*array)[1]->to_float(), c.distance, 1e-5);
        // The frame's Z is the wall's outward normal, against the ray.
        const Matrix3 frame = (*array)[2]->to_matrix3();
        // The product reaches -1 only for a unit direction square to the wall, as both hits have.
        EXPECT_NEAR(DotProd(frame.GetRow(2), c.direction), -1.0f, 1e-5);
    }
}

}  // namespace
