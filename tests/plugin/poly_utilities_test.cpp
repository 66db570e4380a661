/*
 * Tests the primitives SetPolyPoint, which puts one vertex of an editable poly at a world
 * position, and SelectSimilarPolygon, which selects the faces whose perimeter matches that of the
 * first selected face. Both work only on poly nodes and answer true or false. An argument of the
 * wrong kind prints a line to the listener and gives false, whereas too few arguments throw.
 * Meshes are built with PolyLists, and results are read straight from the node's mesh.
 */
#include <memory>

#include "geometry/math/angles.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/tri_object.h"
#include "host/script/exceptions.h"
#include "host/script/listener.h"
#include "host/script/values.h"
#include "tests/plugin/poly_fixture.h"

namespace {

class PolyUtilitiesTest : public PolyPrimitiveTest {
  protected:
    // One quad with its vertices row by row: 0 at (0, 0), 1 at (1, 0), 2 at (0, 1) and 3 at (1,
    // 1). The tests rely on this numbering.
    INode* square(TextView name = KT("Square")) {
        PolyLists lists;
        lists.addGrid({0.0f, 1.0f}, {0.0f, 1.0f}, 0.0f);
        return createPolyNode(lists.mesh(), name);
    }
};

TEST_F(PolyUtilitiesTest, SetPolyPointPlacesTheVertexAtTheWorldPosition) {
    struct Case {
        const char* what;
        Matrix3 nodeTM;
        Point3 offset;
        Point3 world;
        Point3 local;
    };
    // The world point has to go back through the offset as well as the node transform. With the
    // node at x = 10 and an offset of z = 5, world (10, 0, 0) is local (0, 0, -5). In the turned
    // case local x points along world y, so (0, 2, 0) becomes (2, 0, 0).
    const Case cases[] = {
        {"moved node",
         TransMatrix({10.0f, 0.0f, 0.0f}),
         {},
         {10.0f, 0.0f, 0.0f},
         {0.0f, 0.0f, 0.0f}},
        {"moved node with an offset",
         TransMatrix({10.0f, 0.0f, 0.0f}),
         {0.0f, 0.0f, 5.0f},
         {10.0f, 0.0f, 0.0f},
         {0.0f, 0.0f, -5.0f}},
        {"turned node",
         RotateZMatrix(static_cast<float>(Angle::kHalfPi)),
         {},
         {0.0f, 2.0f, 0.0f},
         {2.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->resetScene();
        INode* target = square();
        target->SetNodeTM(0, c.nodeTM);
        target->SetObjOffsetPos(c.offset);
        EXPECT_EQ(call("SetPolyPoint", {node(target), new Integer(2), new Point3Value(c.world)}),
                  &true_value);
        const MNMesh& mesh = poly(target);
        EXPECT_TRUE(mesh.v[2].p.Equals(c.local, 1e-5f));
        EXPECT_TRUE((mesh.v[2].p * target->GetObjectTM(0)).Equals(c.world, 1e-5f));
        // A neighbouring vertex must stay where it was; this also catches an index that is off by
        // one.
        EXPECT_TRUE(mesh.v[1].p.Equals(Point3(1.0f, 0.0f, 0.0f)));
    }
}

TEST_F(PolyUtilitiesTest, SetPolyPointRefusesMissingVerticesAndOtherObjects) {
    INode* target = square();
    INode* mesh = createMeshNode(planeGrid(1.0f, 1.0f, 1, 1), KT("Mesh"));
    const Point3 far(50.0f, 50.0f, 50.0f);
    // The square has vertices 0 to 3, so these are the nearest indices outside the range on either
    // side.
    for (int index : {-1, 4}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(call("SetPolyPoint", {node(target), new Integer(index), new Point3Value(far)}),
                  &false_value);
    }
    EXPECT_EQ(call("SetPolyPoint", {node(mesh), new Integer(0), new Point3Value(far)}),
              &false_value);
    // No vertex starts at the far point, so finding one there would mean that a refused call had
    // written it.
    for (const MNVert& vert : poly(target).v)
        EXPECT_NE(vert.p, far);
    EXPECT_NE(static_cast<TriObject*>(mesh->GetObjectRef())->mesh.verts[0], far);
    EXPECT_THROW(call("SetPolyPoint", {node(target), new Integer(0)}), ArgCountError);
}

TEST_F(PolyUtilitiesTest, WrongKindsArePrintedAndRefused) {
    INode* target = square();
    Value* n = node(target);
    Value* index = new Integer(0);
    Value* point = new Point3Value(Point3(7.0f, 7.0f, 7.0f));
    Value* number = new Float(0.0f);
    struct Case {
        const char* primitive;
        std::vector<Value*> args;
        const char* line;
    };
    // The row of three numbers expects a single line, "is not node": checking stops at the first
    // wrong argument. A Float is refused as an index even when its value is whole.
    const Case cases[] = {
        {"SetPolyPoint", {point, index, point}, "is not node\n"},
        {"SetPolyPoint", {n, number, point}, "is not index\n"},
        {"SetPolyPoint", {n, index, number}, "is not Point3\n"},
        {"SetPolyPoint", {number, number, number}, "is not node\n"},
        {"SelectSimilarPolygon", {index}, "is not node\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.primitive) + ": " + c.line);
        // A new capture per case, so the text compared below comes from this call alone.
        ListenerCapture listener;
        EXPECT_EQ(call(c.primitive, c.args), &false_value);
        EXPECT_EQ(listener.utf8(), c.line);
        EXPECT_FALSE(poly(target).v[0].p.Equals(Point3(7.0f, 7.0f, 7.0f)));
    }
}

TEST_F(PolyUtilitiesTest, SelectSimilarPolygonSelectsFacesOfTheFirstSelectedPerimeter) {
    struct Case {
        const char* what;
        float width, height;  // a separate quad
        bool selected;        // before
        bool dead;
        bool similar;
    };
    // The reference perimeter is 4. A height of 1.0045 gives 2 * (1 + 1.0045) = 4.009, which still
    // matches, while 1.0055 gives 4.011 and 0.9945 gives 3.989, which do not; the tolerance lies
    // between 0.009 and 0.011. An unselected quad comes first, so that taking face 0 as the
    // reference would fail. The selected 3 by 1 quad must lose its selection, since the result
    // replaces the old one.
    const Case cases[] = {
        {"bigger, unselected", 2.0f, 2.0f, false, false, false},
        {"the reference: first selected", 1.0f, 1.0f, true, false, true},
        {"same size", 1.0f, 1.0f, false, false, true},
        {"same perimeter, other shape", 1.5f, 0.5f, false, false, true},
        {"perimeter 0.009 longer", 1.0f, 1.0045f, false, false, true},
        {"perimeter 0.011 longer", 1.0f, 1.0055f, false, false, false},
        {"perimeter 0.011 shorter", 1.0f, 0.9945f, false, false, false},
        {"selected, other size", 3.0f, 1.0f, true, false, false},
        {"dead, same size", 1.0f, 1.0f, false, true, false},
    };
    PolyLists lists;
    float x = 0.0f;
    for (const Case& c : cases) {
        // Each quad adds one face, so face i belongs to cases[i]. The fine differences are in the
        // heights, which start at y = 0; added to a large x they would be rounded.
        lists.addFace(
            {{x, 0, 0}, {x + c.width, 0, 0}, {x + c.width, c.height, 0}, {x, c.height, 0}});
        x += 10.0f;
    }
    INode* target = createPolyNode(lists.mesh(), KT("Quads"));
    std::vector<int> expected;
    for (size_t i = 0; i < std::size(cases); ++i) {
        poly(target).f[i].SetFlag(MN_SEL, cases[i].selected);
        poly(target).f[i].SetFlag(MN_DEAD, cases[i].dead);
        if (cases[i].similar)
            expected.push_back(static_cast<int>(i));
    }
    EXPECT_EQ(call("SelectSimilarPolygon", {node(target)}), &true_value);
    EXPECT_EQ(selectedFaces(poly(target)), expected);
}

TEST_F(PolyUtilitiesTest, SelectSimilarPolygonWithoutASelectionChangesNothing) {
    PolyLists lists;
    lists.addGrid({0.0f, 1.0f, 2.0f}, {0.0f, 1.0f}, 0.0f);
    INode* target = createPolyNode(lists.mesh(), KT("Quads"));
    // A dead face keeps a selection bit, but is no reference.
    poly(target).f[0].SetFlag(MN_SEL | MN_DEAD);
    EXPECT_EQ(call("SelectSimilarPolygon", {node(target)}), &false_value);
    // Face 1 is alive and the same size as face 0, so it would appear here if the dead face had
    // served as the reference.
    EXPECT_EQ(selectedFaces(poly(target)), std::vector<int>{0});

    INode* mesh = createMeshNode(planeGrid(1.0f, 1.0f, 1, 1), KT("Mesh"));
    EXPECT_EQ(call("SelectSimilarPolygon", {node(mesh)}), &false_value);
    EXPECT_THROW(call("SelectSimilarPolygon", {}), ArgCountError);
}

}  // namespace
