/*
 * Calls the scene interface from C++, without scripts, to pin down the rules for nodes, names,
 * selection, parenting, transforms and the script values that stand for nodes. The scene owns the
 * nodes and the tests hold plain pointers into it. As the scene is shared by the whole process,
 * the fixture resets it around each test, which also makes generated names start again at 001.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/math/angles.h"
#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/scene/std_mat.h"
#include "host/script/collector.h"
#include "host/script/exceptions.h"
#include "host/script/values.h"

namespace {

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }

    // An empty name leaves the choice to the scene, which builds one from the object's kind and a
    // free number.
    INode* box(TextView name = {}) {
        return scene->CreateObjectNode(std::make_unique<BoxObject>(1.0f, 1.0f, 1.0f), name);
    }
    std::vector<INode*> selection() const {
        std::vector<INode*> nodes;
        for (int i = 0; i < scene->GetSelNodeCount(); ++i)
            nodes.push_back(scene->GetSelNode(i));
        return nodes;
    }

    Interface* scene = GetCOREInterface();
};

// The transforms use rotations by a float half pi, whose cosine is not exactly zero, so exact
// comparison would fail.
void expectNear(const Point3& actual, const Point3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(SceneTest, NewNodesAreUnselectedChildrenOfTheRootWithFreeNames) {
    INode* first = box();
    INode* named = box(KT("Box002"));
    INode* third = box();
    EXPECT_EQ(toUtf8(first->GetName()), "Box001");
    // Box002 was taken by hand, so the generator skips it and goes on to Box003.
    EXPECT_EQ(toUtf8(third->GetName()), "Box003");
    EXPECT_EQ(scene->GetSelNodeCount(), 0);
    EXPECT_EQ(scene->GetRootNode()->NumberOfChildren(), 3);
    EXPECT_EQ(first->GetParentNode(), scene->GetRootNode());
    EXPECT_TRUE(scene->GetRootNode()->IsRootNode());
    EXPECT_FALSE(first->IsRootNode());
    EXPECT_EQ(scene->GetINodeByName(KT("box002")), named);
    // Lookup ignores case but needs the whole name; a prefix finds nothing.
    EXPECT_EQ(scene->GetINodeByName(KT("Box")), nullptr);
    EXPECT_EQ(scene->sceneNodes(), (std::vector<INode*>{first, named, third}));
}

TEST_F(SceneTest, SelectionKeepsOrderAndLosesDeletedNodes) {
    INode* a = box();
    INode* b = box();
    INode* c = box();
    scene->SelectNode(c);
    // Passing false adds to the selection, while the default replaces it. Selecting a again below
    // must neither move it nor list it twice, so the order stays c, a, b.
    scene->SelectNode(a, false);
    scene->SelectNode(b, false);
    scene->SelectNode(a, false);
    EXPECT_EQ(selection(), (std::vector<INode*>{c, a, b}));
    scene->DeleteNode(a);
    EXPECT_EQ(selection(), (std::vector<INode*>{c, b}));
    EXPECT_EQ(scene->GetSelNode(2), nullptr);
    scene->DeSelectNode(c);
    EXPECT_EQ(selection(), (std::vector<INode*>{b}));
    // The root node cannot be selected, and trying leaves the selection alone.
    scene->SelectNode(scene->GetRootNode(), false);
    EXPECT_EQ(selection(), (std::vector<INode*>{b}));
    scene->SelectNode(c);
    EXPECT_EQ(selection(), (std::vector<INode*>{c}));
}

TEST_F(SceneTest, DeletingANodeHandsItsChildrenToItsParent) {
    INode* parent = box();
    INode* middle = box();
    INode* child = box();
    parent->AttachChild(middle);
    middle->AttachChild(child);
    child->AttachChild(parent);  // a cycle is refused
    EXPECT_EQ(parent->GetParentNode(), scene->GetRootNode());
    scene->DeleteNode(middle);
    EXPECT_EQ(child->GetParentNode(), parent);
    // The one child left is the former grandchild, which took the deleted node's place.
    EXPECT_EQ(parent->NumberOfChildren(), 1);
    EXPECT_EQ(scene->sceneNodes().size(), 2u);
    scene->DeleteNode(middle);  // no longer a scene node
    scene->DeleteNode(nullptr);
    EXPECT_EQ(scene->sceneNodes().size(), 2u);
}

TEST_F(SceneTest, ObjectTransformAppliesTheOffsetBeforeTheNodeTransform) {
    INode* node = box();
    Matrix3 nodeTM = RotateZMatrix(static_cast<float>(Angle::kHalfPi));
    nodeTM.SetTrans({100.0f, 0.0f, 0.0f});
    node->SetNodeTM(0, nodeTM);
    Matrix3 turn = RotateXMatrix(static_cast<float>(Angle::kHalfPi));
    node->SetObjOffsetRot(Quat(turn));
    node->SetObjOffsetPos({1.0f, 0.0f, 0.0f});
    node->SetObjOffsetScale({{2.0f, 1.0f, 1.0f}, Quat()});
    struct Case {
        Point3 object;
        Point3 world;
    };
    // Scale x2 in X, turn about X (Y goes to Z), move by +X, then turn about Z
    // (X goes to Y) and move to x = 100.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {100.0f, 1.0f, 0.0f}},
        {{1.0f, 0.0f, 0.0f}, {100.0f, 3.0f, 0.0f}},
        {{0.0f, 1.0f, 0.0f}, {100.0f, 1.0f, 1.0f}},
        {{0.0f, 0.0f, 1.0f}, {101.0f, 1.0f, 0.0f}},
    };
    // For object point (1, 0, 0): scaling gives (2, 0, 0), the turn about X leaves it, the offset
    // gives (3, 0, 0), the turn about Z gives (0, 3, 0), and the node's position makes it (100, 3,
    // 0).
    const Matrix3 objectTM = node->GetObjectTM(0);
    for (const Case& c : cases)
        expectNear(c.object * objectTM, c.world);
    EXPECT_EQ(node->GetObjTMAfterWSM(0), objectTM);
    // The node transform by itself must not include the object offset; otherwise the origin would
    // land at y = 1.
    expectNear(Point3(0.0f, 0.0f, 0.0f) * node->GetNodeTM(0), {100.0f, 0.0f, 0.0f});
}

TEST_F(SceneTest, RecordsTheTimesCallsPassAndTheRedraws) {
    INode* node = box();
    scene->SetTime(160);
    EXPECT_EQ(scene->GetTime(), 160);
    node->EvalWorldState(160);
    node->GetObjectTM(320);
    scene->RedrawViews(160);
    scene->ForceCompleteRedraw();
    // Times are kept as a set, so 160 appears once although several calls pass it.
    EXPECT_EQ(scene->timesPassed(), (std::set<TimeValue>{160, 320}));
    // Both kinds of redraw request add to the same count.
    EXPECT_EQ(scene->redrawCount(), 2);
    scene->resetScene();
    EXPECT_TRUE(scene->timesPassed().empty());
    EXPECT_EQ(scene->redrawCount(), 0);
    EXPECT_EQ(scene->GetTime(), 0);
}

TEST_F(SceneTest, EvaluationGivesTheNodesOwnObjectEvenWhenHidden) {
    INode* node = scene->CreateObjectNode(std::make_unique<CameraObject>());
    node->Hide(true);
    EXPECT_TRUE(node->IsHidden());
    // Hiding affects only the flag: evaluation still returns the very object the node holds.
    EXPECT_EQ(node->EvalWorldState(0).obj, node->GetObjectRef());
    EXPECT_EQ(toUtf8(node->GetName()), "Camera001");
    auto material = std::make_shared<StdMat>(KT("Stone"));
    node->SetMtl(material);
    EXPECT_EQ(node->GetMtl(), material.get());
}

TEST_F(SceneTest, NodeValuesAreOnePerNodeAndRefuseDeletedNodes) {
    INode* node = box(KT("Crate"));
    Value* value = MAXNode::intern(node);
    EXPECT_EQ(MAXNode::intern(node), value);
    EXPECT_EQ(value->to_node(), node);
    EXPECT_EQ(toUtf8(value->describe()), "$Crate");
    EXPECT_EQ(MAXNode::intern(nullptr), &undefined);
    // Holds the value for the collector while the node is deleted and further values are
    // allocated. The value outlives its node and must then report the deletion instead of
    // following the old pointer.
    OneValueLocal keep;
    keep.value = value;
    scene->DeleteNode(node);
    EXPECT_THROW(value->to_node(), RuntimeError);
    EXPECT_EQ(toUtf8(value->describe()), "<Deleted scene node>");
    // A value that was never a node fails with a different exception than one whose node is gone.
    EXPECT_THROW((new Integer(1))->to_node(), ConversionError);
}

TEST_F(SceneTest, ANodeValueReclaimedByTheCollectorIsMadeAgain) {
    INode* node = box();
    // Collecting on every allocation makes the loss of an unheld value certain instead of a matter
    // of timing.
    Collector::instance().setCollectOnEveryAllocation(true);
    Value* first = MAXNode::intern(node);
    Collector::instance().collect();
    // Nothing holds the first value, so the node must have let go of it by now; otherwise intern
    // would return a reclaimed value.
    Value* second = MAXNode::intern(node);
    const bool firstLive = first->isLive();
    // The collector is shared by the process, so this setting has to be undone or it would carry
    // over into later tests.
    Collector::instance().setCollectOnEveryAllocation(false);
    EXPECT_FALSE(firstLive);
    EXPECT_TRUE(second->isLive());
    EXPECT_EQ(second->to_node(), node);
}

}  // namespace
