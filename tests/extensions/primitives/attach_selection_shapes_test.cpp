// The later AttachSelection: selected shapes merge into one "Shape_attach"
// node where they stood in the world, beside the mesh merge.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

#include "host/scene/box_object.h"
#include "host/scene/interface.h"
#include "host/scene/shape_builders.h"
#include "host/scene/spline_shape.h"
#include "host/scene/tri_object.h"
#include "host/script/primitive.h"
#include "host/script/values.h"
#include "host/text/host_text.h"

namespace {

// Host points are floats: their coordinates are compared within this.
constexpr float kFloatCoordinateTolerance = 1e-4f;

class AttachSelectionShapes : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }

    // The merged mesh node, checked to be the only selected node.
    INode* attach() {
        Function* function = findFunction(KT("AttachSelection"));
        if (!function)
            throw std::runtime_error("AttachSelection is not registered");
        INode* node = function->apply(nullptr, 0)->to_node();
        EXPECT_EQ(node->GetObjectRef()->ClassID(), triObjectClassID);
        EXPECT_EQ(scene->GetSelNodeCount(), 1);
        EXPECT_EQ(scene->GetSelNode(0), node);
        // The new mesh is told that its channels changed.
        EXPECT_EQ(node->GetObjectRef()->changedChannels(), std::vector<std::uint32_t>{0x800027FF});
        return node;
    }
    INode* selected(INode* node) {
        scene->SelectNode(node, false);
        return node;
    }
    // A selected shape node of open corner-knot splines through the points.
    INode* shapeNode(const std::vector<std::vector<Point3>>& lines, TextView name) {
        return selected(createShapeNode(shapeFromPointLists(lines, false), name));
    }
    INode* boxNode(TextView name = {}) {
        return selected(
            scene->CreateObjectNode(std::make_unique<BoxObject>(2.0f, 2.0f, 2.0f), name));
    }
    // Looked up by name: a node made after a deletion may take the deleted
    // node's address.
    bool inScene(TextView name) const { return scene->GetINodeByName(name) != nullptr; }
    // The scene's nodes that carry an editable spline.
    std::vector<INode*> shapeNodes() const {
        std::vector<INode*> found;
        for (INode* n : scene->sceneNodes()) {
            if (n->GetObjectRef()->ClassID() == splineShapeClassID)
                found.push_back(n);
        }
        return found;
    }
    static const BezierShape& shapeOf(INode* node) {
        return static_cast<SplineShape*>(node->GetObjectRef())->shape;
    }
    // Every knot point of the node's shape in world space, spline by spline.
    static std::vector<Point3> worldKnots(INode* node) {
        std::vector<Point3> points;
        const BezierShape& shape = shapeOf(node);
        const Matrix3 tm = node->GetObjectTM(0);
        for (int i = 0; i < shape.SplineCount(); ++i) {
            for (int k = 0; k < shape.GetSpline(i)->KnotCount(); ++k)
                points.push_back(shape.GetSpline(i)->GetKnotPoint(k) * tm);
        }
        return points;
    }
    static void expectSamePoints(const std::vector<Point3>& actual,
                                 const std::vector<Point3>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, kFloatCoordinateTolerance) << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, kFloatCoordinateTolerance) << i;
            EXPECT_NEAR(actual[i].z, expected[i].z, kFloatCoordinateTolerance) << i;
        }
    }

    Interface* scene = GetCOREInterface();
};

TEST_F(AttachSelectionShapes, WithoutSelectionOnlyAnEmptyMeshNodeIsMade) {
    INode* result = attach();
    EXPECT_EQ(static_cast<TriObject*>(result->GetObjectRef())->mesh.getNumFaces(), 0);
    EXPECT_TRUE(result->GetNodeTM(0).IsIdentity());
    EXPECT_EQ(scene->sceneNodes().size(), 1u);
    EXPECT_TRUE(scene->systemSettingCalls().empty());
}

TEST_F(AttachSelectionShapes, OnlyShapesGiveOneUniqueShapeNodeAndAnEmptyMesh) {
    // The name is taken, so the new shape node is numbered.
    createShapeNode(BezierShape(), KT("Shape_attach"));
    INode* first = shapeNode({{{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}},
                              {{0.0f, 5.0f, 0.0f}, {10.0f, 5.0f, 0.0f}, {10.0f, 9.0f, 0.0f}}},
                             KT("Road"));
    first->SetWireColor(0x0000FF);
    INode* second = shapeNode({{{-3.0f, -3.0f, 1.0f}, {3.0f, 3.0f, 1.0f}}}, KT("Path"));
    std::vector<Point3> expected = worldKnots(first);
    for (const Point3& p : worldKnots(second))
        expected.push_back(p);

    INode* result = attach();
    EXPECT_EQ(static_cast<TriObject*>(result->GetObjectRef())->mesh.getNumVerts(), 0);
    EXPECT_FALSE(inScene(KT("Road")));
    EXPECT_FALSE(inScene(KT("Path")));
    EXPECT_TRUE(scene->systemSettingCalls().empty()) << "no mesh was merged";
    const std::vector<INode*> shapes = shapeNodes();
    ASSERT_EQ(shapes.size(), 2u);
    INode* attached = shapes[1];
    EXPECT_EQ(toQString(attached->GetName()), QStringLiteral("Shape_attach001"));
    EXPECT_EQ(shapeOf(attached).SplineCount(), 3);
    expectSamePoints(worldKnots(attached), expected);
    // The first spline's line colour is the first node's wire colour.
    EXPECT_EQ(attached->GetWireColor(), 0x0000FFu);
}

TEST_F(AttachSelectionShapes, MeshesAndShapesMergeSideBySide) {
    boxNode(KT("Дом"));
    shapeNode({{{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}}}, KT("Дорога"));
    boxNode(KT("Second"));
    INode* result = attach();
    EXPECT_EQ(toQString(result->GetName()), QString::fromUtf8("Дом"));
    EXPECT_EQ(static_cast<TriObject*>(result->GetObjectRef())->mesh.getNumFaces(), 24);
    // The sources went; the mesh node and the shape node are left.
    EXPECT_FALSE(inScene(KT("Дорога")));
    EXPECT_FALSE(inScene(KT("Second")));
    EXPECT_EQ(scene->sceneNodes().size(), 2u);
    // Asked once per merged mesh node.
    EXPECT_EQ(scene->systemSettingCalls(), (std::vector<int>{2, 2}));
    const std::vector<INode*> shapes = shapeNodes();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(toQString(shapes[0]->GetName()), QStringLiteral("Shape_attach"));
    EXPECT_EQ(shapeOf(shapes[0]).SplineCount(), 1);
}

TEST_F(AttachSelectionShapes, ShapesUnderTheirOwnTransformsAndOffsetsKeepTheirWorldPositions) {
    INode* turned =
        shapeNode({{{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {10.0f, 4.0f, 0.0f}}}, KT("Turned"));
    Matrix3 tm = RotateZMatrix(0.7f);
    tm.SetRow(3, Point3(30.0f, -20.0f, 4.0f));
    turned->SetNodeTM(0, tm);
    turned->SetObjOffsetPos(Point3(2.0f, 3.0f, 5.0f));
    INode* scaled = shapeNode({{{1.0f, 1.0f, 1.0f}, {2.0f, 3.0f, 4.0f}}}, KT("Scaled"));
    scaled->SetNodeTM(0, ScaleMatrix(Point3(2.0f, 3.0f, 0.5f)));
    std::vector<Point3> expected = worldKnots(turned);
    for (const Point3& p : worldKnots(scaled))
        expected.push_back(p);

    attach();
    const std::vector<INode*> shapes = shapeNodes();
    ASSERT_EQ(shapes.size(), 1u);
    expectSamePoints(worldKnots(shapes[0]), expected);
    // The first shape's node transform places the new node.
    for (int r = 0; r < 4; ++r)
        expectSamePoints({shapes[0]->GetNodeTM(0).GetRow(r)}, {tm.GetRow(r)});
}

TEST_F(AttachSelectionShapes, ShapesThatGiveNoSplineStayUnselected) {
    INode* dot = shapeNode({{{1.0f, 1.0f, 1.0f}}}, KT("Dot"));
    INode* flat = shapeNode({{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}}}, KT("Flat"));
    flat->SetNodeTM(0, ScaleMatrix(Point3(1.0f, 0.0f, 1.0f)));
    attach();
    EXPECT_EQ(scene->GetINodeByName(KT("Dot")), dot);
    EXPECT_EQ(scene->GetINodeByName(KT("Flat")), flat);
    EXPECT_EQ(shapeOf(flat).GetSpline(0)->KnotCount(), 2) << "left as it was";
    EXPECT_EQ(shapeNodes().size(), 2u) << "no Shape_attach";
}

}  // namespace
