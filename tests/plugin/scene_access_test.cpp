/*
 * Checks what evalNodeMesh hands back for a node: whether there is a mesh, whether it is the
 * node's own, and which transform comes with it. Both tests work in the global scene, which the
 * fixture empties before and after.
 */
#include <gtest/gtest.h>

#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/poly_object.h"
#include "host/scene/shape_builders.h"
#include "plugin/scene_access.h"

namespace {

class SceneAccessTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }
    Interface* scene = GetCOREInterface();
};

TEST_F(SceneAccessTest, EvalNodeMeshGivesEachKindOfNodeItsMeshOrNone) {
    auto poly = std::make_unique<PolyObject>();
    // Filled before the table is built, because the node takes the object over there.
    poly->mm.SetFromTri(planeGrid(2.0f, 2.0f, 2, 2));
    struct Case {
        const char* what;
        INode* node;
        int faces;  // -1: no mesh
        bool nodesOwn;
    };
    // The 2 by 2 grid has two triangles per cell, hence 8, and the box two per side, hence 12.
    const Case cases[] = {
        {"editable mesh", createMeshNode(planeGrid(2.0f, 2.0f, 2, 2)), 8, true},
        {"editable poly", scene->CreateObjectNode(std::move(poly)), 8, false},
        {"box", scene->CreateObjectNode(std::make_unique<BoxObject>(1.0f, 1.0f, 1.0f)), 12, false},
        {"shape",
         createShapeNode(shapeFromPointLists({rectangleOutline({}, {1.0f, 1.0f, 0.0f})}, true)), -1,
         false},
        {"camera", scene->CreateObjectNode(std::make_unique<CameraObject>()), -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.node->Hide(true);  // hidden nodes are evaluated too
        const NodeMesh nodeMesh = evalNodeMesh(c.node, 0);
        ASSERT_EQ(static_cast<bool>(nodeMesh), c.faces >= 0);
        EXPECT_EQ(nodeMesh.isNodesOwn(), c.nodesOwn);
        if (!nodeMesh)
            continue;
        EXPECT_EQ(nodeMesh.mesh().getNumFaces(), c.faces);
        // Compares addresses, not contents: a mesh that is the node's own must be the very one
        // stored in its object.
        if (c.nodesOwn) {
            EXPECT_EQ(&nodeMesh.mesh(), &static_cast<TriObject*>(c.node->GetObjectRef())->mesh);
        }
    }
}

TEST_F(SceneAccessTest, EvalNodeMeshTakesTheObjectTransformAtTheCurrentTime) {
    scene->SetTime(160);
    INode* node = createMeshNode(planeGrid(2.0f, 2.0f, 1, 1));
    node->SetNodeTM(160, TransMatrix({100.0f, 0.0f, 0.0f}));
    node->SetObjOffsetPos({0.0f, 0.0f, 5.0f});
    const NodeMesh nodeMesh = evalNodeMesh(node, currentTime());
    ASSERT_TRUE(nodeMesh);
    // The point is the row vector on the left: the object offset lifts z to 5 and the node
    // transform moves x by 100.
    EXPECT_EQ(Point3(1.0f, 1.0f, 0.0f) * nodeMesh.objectToWorld(), Point3(101.0f, 1.0f, 5.0f));
    // The set holds 160 alone, so no other time, such as 0, was passed along the way.
    EXPECT_EQ(scene->timesPassed(), std::set<TimeValue>{160});
}

}  // namespace
