/*
 * Tests selectThinPolygons, which narrows a face selection to faces with a very sharp or nearly
 * straight corner, and createHeightOfTri, which splits a selected edge at the foot of the altitude
 * from the facing corner. The tests build small meshes from point lists, set the selection flags
 * directly, call the primitive and read the same mesh again. Both primitives return false for a
 * node of another kind and throw on a wrong argument count or type.
 */
#include <memory>
#include <vector>

#include "host/scene/camera_object.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/tri_object.h"
#include "host/script/exceptions.h"
#include "host/script/values.h"
#include "tests/plugin/poly_fixture.h"

namespace {

class BorderEdgeTest : public PolyPrimitiveTest {
  protected:
    // Finds the edge in either direction. It gives -1 when the two vertices share no edge, and the
    // caller uses the result as an index, so ask only for pairs that are joined.
    static int edgeBetween(const MNMesh& mesh, int a, int b) {
        for (int ei = 0; ei < mesh.nume(); ++ei) {
            const MNEdge& edge = mesh.e[static_cast<size_t>(ei)];
            if ((edge.v1 == a && edge.v2 == b) || (edge.v1 == b && edge.v2 == a))
                return ei;
        }
        return -1;
    }
};

TEST_F(BorderEdgeTest, SelectThinPolygonsKeepsSelectedFacesWithASliverCorner) {
    PolyLists lists;
    struct Case {
        const char* what;
        std::vector<Point3> corners;
        bool selected;
        bool kept;
    };
    // The limit in the call is 10 degrees. The sharp corner has atan(1 / 10), about 5.7 degrees,
    // and the flat one about 178.9, within 10 of a straight line. The 1.944 gives atan(0.1944),
    // about 11 degrees, just past the limit.
    const Case cases[] = {
        {"sharp corner",
         {{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 0.0f}},
         true,
         true},
        {"flat corner",
         {{0.0f, 0.0f, 0.0f}, {1.0f, 0.01f, 0.0f}, {2.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f}},
         true,
         true},
        {"equilateral",
         {{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {1.0f, 1.732f, 0.0f}},
         true,
         false},
        {"square",
         {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
         true,
         false},
        {"corner of 11 degrees",
         {{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {10.0f, 1.944f, 0.0f}},
         true,
         false},
        {"unselected sliver",
         {{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 0.0f}},
         false,
         false},
    };
    for (const Case& c : cases)
        lists.addFace(c.corners);
    INode* target = createPolyNode(lists.mesh(), KT("Thin"));
    std::vector<int> expected;
    // All cases are faces of one mesh, so a face's index is its case's index. The last face has
    // the shape of the first but starts unselected, which shows that the call does not add to the
    // selection.
    for (size_t i = 0; i < std::size(cases); ++i) {
        poly(target).f[i].SetFlag(MN_SEL, cases[i].selected);
        if (cases[i].kept)
            expected.push_back(static_cast<int>(i));
    }
    EXPECT_EQ(call("selectThinPolygons", {node(target), new Integer(10)}), &true_value);
    EXPECT_EQ(selectedFaces(poly(target)), expected);
}

TEST_F(BorderEdgeTest, SelectThinPolygonsRefusesOtherObjects) {
    INode* mesh = createMeshNode(planeGrid(2.0f, 2.0f, 1, 1), KT("Mesh"));
    // With one face selected beforehand, the count below shows that a refusal leaves the selection
    // alone.
    static_cast<TriObject*>(mesh->GetObjectRef())->mesh.faceSel.Set(0);
    EXPECT_EQ(call("selectThinPolygons", {node(mesh), new Float(10.0f)}), &false_value);
    EXPECT_EQ(static_cast<TriObject*>(mesh->GetObjectRef())->mesh.faceSel.NumberSet(), 1);
    EXPECT_THROW(call("selectThinPolygons", {node(mesh)}), ArgCountError);
    EXPECT_THROW(call("selectThinPolygons", {node(mesh), &undefined}), ConversionError);
}

TEST_F(BorderEdgeTest, CreateHeightOfTriSplitsAtTheFootOfTheAltitude) {
    // The edge runs from (0, 0, 0) to (4, 0, 4). The corner (2, 2, 0) sees it
    // at a right angle, its foot at a quarter, (1, 0, 1), its altitude
    // sqrt(6); (4, -1, 2) has the shorter altitude sqrt(3), foot (3, 0, 3);
    // (5, -3, 1) the longer one, sqrt(17), foot (3, 0, 3).
    struct Case {
        const char* what;
        std::vector<Point3> vertices;
        std::vector<std::vector<int>> faces;
        Point3 foot;
        int from;  // the vertex that takes the foot's height
    };
    const Point3 v1(0.0f, 0.0f, 0.0f), v2(4.0f, 0.0f, 4.0f), right(2.0f, 2.0f, 0.0f);
    const Point3 footA(1.0f, 0.0f, 1.0f), footB(3.0f, 0.0f, 3.0f);
    const Case cases[] = {
        {"right triangle", {v1, v2, right}, {{2, 0, 1}}, footA, 2},
        {"right triangle, other way round", {v1, v2, right}, {{1, 0, 2}}, footA, 2},
        {"second face nearer",
         {v1, v2, right, {4.0f, -1.0f, 2.0f}},
         {{0, 1, 2}, {1, 0, 3}},
         footB,
         3},
        {"first face nearer",
         {v1, v2, right, {5.0f, -3.0f, 1.0f}},
         {{0, 1, 2}, {1, 0, 3}},
         footA,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->resetScene();
        INode* target = createPolyNode(polyFromLists(c.vertices, c.faces), KT("Tri"));
        // The reference is read again after the call, which works because the primitive changes
        // the node's own mesh in place.
        MNMesh& mesh = poly(target);
        const int edge = edgeBetween(mesh, 0, 1);
        mesh.e[static_cast<size_t>(edge)].flags |= MN_SEL;
        const int vertices = mesh.numv();
        const int edges = mesh.nume();
        EXPECT_EQ(call("createHeightOfTri", {node(target)}), &true_value);
        // One split only: the part the split appends is not split again.
        ASSERT_EQ(mesh.numv(), vertices + 1);
        EXPECT_EQ(mesh.nume(), edges + 1);
        // A split appends its vertex, so the new one is last.
        EXPECT_TRUE(mesh.v.back().p.Equals(c.foot, 1e-5f));
        // The facing corner is moved to the height of the foot: in the first case vertex 2 goes
        // from z = 0 to z = 1. With two faces the shorter altitude decides, so vertex 3 moves when
        // sqrt(3) meets sqrt(6).
        EXPECT_NEAR(mesh.v[static_cast<size_t>(c.from)].p.z, c.foot.z, 1e-5f);
        // The new vertex joins the faces on both sides of the edge, turning triangles into quads;
        // no edge is drawn to the facing corner.
        for (const MNFace& face : mesh.f)
            EXPECT_EQ(face.deg(), 4);
    }
}

TEST_F(BorderEdgeTest, CreateHeightOfTriSkipsEdgesWithoutAFootInside) {
    struct Case {
        const char* what;
        Point3 apex;
    };
    // Along the edge from x = 0 to x = 4 the feet lie at 6, at 4 and at 2. The last is inside, but
    // there the altitude is zero.
    const Case cases[] = {
        {"foot past the end", {6.0f, 2.0f, 0.0f}},
        {"foot at the end", {4.0f, 3.0f, 0.0f}},
        {"apex on the line", {2.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->resetScene();
        INode* target = createPolyNode(
            polyFromLists({{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, c.apex}, {{0, 1, 2}}),
            KT("Tri"));
        MNMesh& mesh = poly(target);
        for (MNEdge& edge : mesh.e)
            edge.flags |= MN_SEL;
        EXPECT_EQ(call("createHeightOfTri", {node(target)}), &true_value);
        // The other two edges may split; the edge 0-1 may not.
        EXPECT_EQ(mesh.f[0].vtx[0], 0);
        // A split of edge 0-1 would put its new vertex between these two corners, so 1 would no
        // longer come second.
        EXPECT_EQ(mesh.f[0].vtx[1], 1);
    }
}

TEST_F(BorderEdgeTest, CreateHeightOfTriWorksOnlyOnTheNodesOwnPolyAtTimeZero) {
    // The scene stands at another time, so the check for time 0 below would fail if the current
    // time were used.
    scene->SetTime(320);
    // The triangle is one that createHeightOfTri splits when it is a poly; here it must stay a
    // mesh of three vertices and not be converted.
    INode* mesh = createMeshNode(
        meshFromLists({{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 4.0f}, {2.0f, 2.0f, 0.0f}}, {{0, 1, 2}}));
    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>(), KT("Cam"));
    EXPECT_EQ(call("createHeightOfTri", {node(mesh)}), &false_value);
    EXPECT_EQ(call("createHeightOfTri", {node(camera)}), &false_value);
    EXPECT_NE(dynamic_cast<TriObject*>(mesh->GetObjectRef()), nullptr);
    EXPECT_EQ(static_cast<TriObject*>(mesh->GetObjectRef())->mesh.getNumVerts(), 3);
    EXPECT_EQ(scene->timesPassed(), std::set<TimeValue>{0});
    EXPECT_THROW(call("createHeightOfTri", {}), ArgCountError);
    EXPECT_THROW(call("createHeightOfTri", {new Float(1.0f)}), ConversionError);
}

}  // namespace
