/*
 * Tests "intersectPolyEx", which shoots a world-space ray at a poly node and returns an array of
 * the hit point and the face number. The point comes back in the object's own space and the face
 * counts from 1. Each node is given a transform through its node matrix and object offset, and the
 * expected hits show that both are undone. Whatever gives no hit, from a ray that passes by to a
 * node of the wrong kind, yields `undefined` instead of an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/scene/camera_object.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/scene/poly_builders.h"
#include "host/script/array.h"
#include "host/script/values.h"
#include "tests/plugin/arg_count_check.h"
#include "tests/plugin/primitive_call.h"

namespace {

Point3 pt(double x, double y, double z) {
    return Point3(x, y, z);
}

Value* rayValue(const Point3& origin, const Point3& direction) {
    Ray ray;
    ray.p = origin;
    ray.dir = direction;
    return new RayValue(ray);
}

// The square [0, 2]² at height 0 (face 0) and the same square at height 1
// (face 1), both facing up.
MNMesh stackedSquares() {
    return polyFromLists({pt(0, 0, 0), pt(2, 0, 0), pt(2, 2, 0), pt(0, 2, 0), pt(0, 0, 1),
                          pt(2, 0, 1), pt(2, 2, 1), pt(0, 2, 1)},
                         {{0, 1, 2, 3}, {4, 5, 6, 7}});
}

class IntersectPolyExTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }

    static Value* node(INode* n) { return MAXNode::intern(n); }

    Interface* scene = GetCOREInterface();
};

TEST_F(IntersectPolyExTest, GivesTheNearestHitInTheObjectsOwnSpace) {
    struct Case {
        const char* what;
        Point3 nodeMove;
        Point3 offset;
        Point3 origin, direction;
        Point3 objectHit;
        int face;
    };
    // In the last row the node's move and the offset add up to (100, 5, 0), so the origin (101,
    // 6.5, 10) is (1, 1.5, 10) for the object, and the ray meets the upper square at (1, 1.5, 1).
    // That square is face 1 of the mesh and is reported as 2. The row from below meets the lower
    // square first and from behind, which counts as a hit here.
    const Case cases[] = {
        {"unmoved, from above", pt(0, 0, 0), pt(0, 0, 0), pt(1, 1, 10), pt(0, 0, -1), pt(1, 1, 1),
         2},
        {"unmoved, from below", pt(0, 0, 0), pt(0, 0, 0), pt(1.5, 0.5, -4), pt(0, 0, 3),
         pt(1.5, 0.5, 0), 1},
        {"moved by 100 in x", pt(100, 0, 0), pt(0, 0, 0), pt(101, 1, 10), pt(0, 0, -1), pt(1, 1, 1),
         2},
        {"moved node and offset", pt(100, 0, 0), pt(0, 5, 0), pt(101, 6.5, 10), pt(0, 0, -2),
         pt(1, 1.5, 1), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new node for each case, so no transform carries over from the one before.
        INode* n = createPolyNode(stackedSquares());
        n->SetNodeTM(0, TransMatrix(c.nodeMove));
        n->SetObjOffsetPos(c.offset);
        Value* result =
            callPrimitive("intersectPolyEx", {node(n), rayValue(c.origin, c.direction)});
        auto* array = dynamic_cast<Array*>(result);
        // Has to stop the test on failure, as a miss returns `undefined`, which is no array, and
        // the lines below would read through a null pointer.
        ASSERT_NE(array, nullptr);
        ASSERT_EQ(array->size(), 2);
        const Point3 hit = (*array)[0]->to_point3();
        EXPECT_NEAR(hit.x, c.objectHit.x, 1e-5);
        EXPECT_NEAR(hit.y, c.objectHit.y, 1e-5);
        EXPECT_NEAR(hit.z, c.objectHit.z, 1e-5);
        EXPECT_EQ((*array)[1]->to_int(), c.face);
    }
}

TEST_F(IntersectPolyExTest, EveryMissIsUndefined) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    INode* poly = createPolyNode(stackedSquares());
    INode* mesh = createMeshNode(planeGrid(2.0f, 2.0f, 1, 1));
    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>());
    INode* flattened = createPolyNode(stackedSquares());
    // Scaling z by 0 leaves no inverse to take the ray into the object's space. The ray itself
    // would hit the squares if they were not flattened.
    flattened->SetNodeTM(0, ScaleMatrix(pt(1, 1, 0)));
    struct Case {
        const char* what;
        INode* node;
        Point3 origin, direction;
    };
    // The rows for bad numbers use the same poly as the plain misses, with one coordinate spoilt
    // in the origin or the direction.
    const Case cases[] = {
        {"ray beside the squares", poly, pt(5, 5, 10), pt(0, 0, -1)},
        {"squares behind the ray", poly, pt(1, 1, 10), pt(0, 0, 1)},
        {"not a poly", mesh, pt(0, 0, 10), pt(0, 0, -1)},
        {"not geometry", camera, pt(0, 0, 10), pt(0, 0, -1)},
        {"flattened node", flattened, pt(1, 1, 10), pt(0, 0, -1)},
        {"origin not a number", poly, pt(nan, 1, 10), pt(0, 0, -1)},
        {"direction not a number", poly, pt(1, 1, 10), pt(0, nan, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared by address, so the result must be the one `undefined` object itself.
        EXPECT_EQ(callPrimitive("intersectPolyEx", {node(c.node), rayValue(c.origin, c.direction)}),
                  &undefined);
    }
    expectArgCountError("intersectPolyEx", {node(poly)}, 2, 1);
}

}  // namespace
