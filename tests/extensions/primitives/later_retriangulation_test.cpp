/*
 * Runs the primitives "rtg" and "srtg" on small scenes and measures the triangle meshes they
 * leave. "rtg" swaps the object of the node it is given for a new triangulation and returns that
 * node; "srtg" builds a new node out of the outlines of two. Results are judged by world points,
 * by area seen from above and by which vertices the faces use, not by an exact list of triangles,
 * so another valid triangulation would still pass. The tests share one scene, which the fixture
 * resets around each of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "extensions/primitives/later_retriangulation.h"
#include "host/scene/camera_object.h"
#include "host/scene/circle_shape.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/scene/poly_builders.h"
#include "host/scene/shape_builders.h"
#include "host/scene/tri_object.h"
#include "host/script/values.h"
#include "tests/plugin/arg_count_check.h"
#include "tests/plugin/primitive_call.h"
#include "tests/plugin/triangulation_measures.h"

namespace {

Point3 pt(double x, double y, double z) {
    return Point3(x, y, z);
}

// The (n + 1)² vertices (i, j, height(i, j)) and the quads of the unit squares
// whose lower-left corners `keep` accepts.
template <class Height, class Keep>
MNMesh polyGrid(int n, Height height, Keep keep) {
    // Vertices go in row by row, and those that no kept square touches stay in the list. The L
    // below relies on that: its corner point has no face.
    std::vector<Point3> vertices;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i)
            vertices.push_back(pt(i, j, height(i, j)));
    }
    std::vector<std::vector<int>> faces;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Vertex (i, j) has index j * (n + 1) + i. With n = 3 the square (1, 1) starts at a =
            // 5 and its corners are 5, 6, 10, 9, counterclockwise seen from above.
            const int a = j * (n + 1) + i;
            if (keep(i, j))
                faces.push_back({a, a + 1, a + n + 2, a + n + 1});
        }
    }
    return polyFromLists(vertices, faces);
}

bool everySquare(int, int) {
    return true;
}

// The node's mesh vertices in world space.
std::vector<Point3> worldVertices(INode* node) {
    // The cast is unchecked, so the node must already hold a triangle mesh object. The object
    // transform includes the offset of the object from its node, which the node transform alone
    // would miss.
    Mesh& mesh = static_cast<TriObject*>(node->GetObjectRef())->mesh;
    const Matrix3 tm = node->GetObjectTM(GetCOREInterface()->GetTime());
    std::vector<Point3> world;
    for (const Point3& p : mesh.verts)
        world.push_back(p * tm);
    return world;
}

// Each of `expected` has a point of `actual` within 1e-4, and the counts agree.
void expectSamePoints(std::vector<Point3> actual, const std::vector<Point3>& expected) {
    // Given equal counts, finding each expected point is enough as long as the expected points lie
    // well apart: no actual point can then serve for two of them. A failed count leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (const Point3& e : expected) {
        const auto near = [&e](const Point3& a) {
            return std::fabs(a.x - e.x) < 1e-4 && std::fabs(a.y - e.y) < 1e-4 &&
                   std::fabs(a.z - e.z) < 1e-4;
        };
        EXPECT_TRUE(std::any_of(actual.begin(), actual.end(), near))
            << e.x << ", " << e.y << ", " << e.z;
    }
}

// The faces' XY area in world space.
double worldArea(INode* node) {
    TriangulationRecord record = recordOf(static_cast<TriObject*>(node->GetObjectRef())->mesh);
    const std::vector<Point3> world = worldVertices(node);
    // The record keeps its triangles and only has its points overwritten, index by index, so the
    // two lists must have the same order and length.
    for (size_t i = 0; i < world.size(); ++i)
        record.points[i] = {world[i].x, world[i].y, world[i].z};
    return totalArea(record);
}

TEST(LaterSwitchText, FollowsTheFormSegmentsAndAngle) {
    TriangulationRecord withSegments;
    withSegments.segments = {{0, 1}};
    const TriangulationRecord none;
    struct Case {
        // Held by reference, so both records have to outlive the table.
        const TriangulationRecord& input;
        std::optional<float> angle;
        const char* text;
    };
    // Without an angle the text starts with z, and p follows when there are segments; once an
    // angle is given, even 0, p comes first. An angle of 0 or below adds no q part. A positive one
    // is written with three decimals, so 12.34567 becomes 12.346.
    const Case cases[] = {
        {none, std::nullopt, "zQ"}, {withSegments, std::nullopt, "zpQ"},
        {none, 0.0f, "zQ"},         {withSegments, 0.0f, "pzQ"},
        {none, -5.0f, "zQ"},        {withSegments, 25.0f, "pzq25.000Q"},
        {none, 20.0f, "zq20.000Q"}, {withSegments, 12.34567f, "pzq12.346Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(triangleSwitchText(laterSwitches(c.input, c.angle)), c.text);
    }
}

class LaterRetriangulationTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }

    static Value* node(INode* n) { return MAXNode::intern(n); }
    static Value* rtg(INode* n, bool region) {
        // The option travels as a keyword argument: first the marker, then the name, then the
        // value.
        return callPrimitive("rtg", {node(n), &keyarg_marker, Name::intern(KT("region")),
                                     region ? &true_value : &false_value});
    }

    Interface* scene = GetCOREInterface();
};

TEST_F(LaterRetriangulationTest, RtgOfAMovedPolyGridKeepsItsWorldPointsAndTransform) {
    const MNMesh grid = polyGrid(
        3, [](int i, int j) { return 0.25 * i * j; }, everySquare);
    INode* n = createPolyNode(grid);
    Matrix3 tm;
    tm.Translate(pt(100, -20, 5));
    n->SetNodeTM(0, tm);
    n->SetObjOffsetPos(pt(1, 2, 3));
    std::vector<Point3> expected;
    // Worked out before the call, because the call replaces the object these vertices belong to.
    // The last vertex, (3, 3, 2.25), goes by the offset (1, 2, 3) and the node's move (100, -20,
    // 5) to (104, -15, 10.25).
    for (const MNVert& v : grid.v)
        expected.push_back(v.p * n->GetObjectTM(0));

    EXPECT_EQ(rtg(n, false), node(n));
    // Has to hold before the helpers below run, as they cast the object to a triangle object
    // without looking.
    ASSERT_EQ(n->GetObjectRef()->ClassID(), triObjectClassID);
    EXPECT_EQ(n->GetNodeTM(0), tm);
    expectSamePoints(worldVertices(n), expected);
    // Seen from above the slopes do not count, so the area is that of the flat 3 x 3 grid.
    EXPECT_NEAR(worldArea(n), 9.0, 1e-3);
}

TEST_F(LaterRetriangulationTest, RegionKeepsTheOuterBorderAndFillsTheHole) {
    // A 3 x 3 grid without its middle square, and an L without its corner square.
    const MNMesh ring = polyGrid(
        3, [](int, int) { return 0.0; }, [](int i, int j) { return !(i == 1 && j == 1); });
    const MNMesh corner = polyGrid(
        2, [](int, int) { return 0.0; }, [](int i, int j) { return !(i == 1 && j == 1); });
    struct Case {
        const char* what;
        const MNMesh& mesh;
        bool region;
        double area;
    };
    // Without the region option the triangles cover the convex hull of all the points. For the L
    // that is the full 2 x 2 square, because the point (2, 2) is still there; without that point
    // the hull would be 3.5. With the option the L stays at its three unit squares, while the
    // ring's hole is filled either way.
    const Case cases[] = {
        {"ring, region", ring, true, 9.0},
        {"ring, no region", ring, false, 9.0},
        {"L, region", corner, true, 3.0},
        {"L, no region", corner, false, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INode* n = createPolyNode(c.mesh);
        ASSERT_EQ(rtg(n, c.region), node(n));
        EXPECT_NEAR(worldArea(n), c.area, 1e-4);
    }
}

TEST_F(LaterRetriangulationTest, SrtgJoinsTwoOutlinesInANewIdentityNode) {
    INode* outline =
        createShapeNode(shapeFromPointLists({rectangleOutline(pt(0, 0, 1), pt(10, 10, 1))}, true));
    // A square of side 2 with an offset node: its world place is (4..6, 4..6).
    INode* inner = createMeshNode(meshFromLists(
        {pt(0, 0, 2), pt(2, 0, 2), pt(2, 2, 2), pt(0, 2, 2)}, {{0, 1, 2}, {0, 2, 3}}));
    Matrix3 tm;
    tm.Translate(pt(3, 3, 0));
    inner->SetNodeTM(0, tm);
    inner->SetObjOffsetPos(pt(1, 1, 0));
    // A time other than 0, so that the new node's transform is checked at the time the scene
    // shows.
    scene->SetTime(160);

    Value* result = callPrimitive("srtg", {node(outline), node(inner)});
    INode* made = result->to_node();
    // The result must be a third node, not one of the inputs reused.
    ASSERT_NE(made, outline);
    ASSERT_NE(made, inner);
    // The points below are expected in world space, so the new node needs no transform of its own.
    EXPECT_TRUE(made->GetNodeTM(160).IsIdentity());
    expectSamePoints(worldVertices(made), {pt(0, 0, 1), pt(10, 0, 1), pt(10, 10, 1), pt(0, 10, 1),
                                           pt(4, 4, 2), pt(6, 4, 2), pt(6, 6, 2), pt(4, 6, 2)});
    EXPECT_NEAR(worldArea(made), 100.0, 1e-4);
    // The inner square's points follow the outline's four, and its border is
    // kept: faces of its own corners only cover it.
    const TriangulationRecord measured =
        recordOf(static_cast<TriObject*>(made->GetObjectRef())->mesh);
    // Vertices 0 to 3 come from the outline and 4 to 7 from the inner square. A face reaching
    // across the inner border would mix the two groups and be left out here, and the sum would
    // fall short of 2 * 2 = 4.
    double innerArea = 0.0;
    for (const auto& t : measured.triangles) {
        if (std::all_of(t.begin(), t.end(), [](int v) { return v >= 4; }))
            innerArea += signedArea(measured, t);
    }
    EXPECT_NEAR(innerArea, 4.0, 1e-4);
}

// Two nodes sharing a corner, or one node given twice, hand Triangle points
// at one place with segments on them, which crashed it; the place reaches it
// once, and the first node's height there is the one the faces use.
TEST_F(LaterRetriangulationTest, SrtgTakesOutlinesThatMeetAtAPoint) {
    // The two triangles meet at (1, 0), where `a` has height 0 and `b` has height 2.
    INode* a = createMeshNode(meshFromLists({pt(0, 0, 0), pt(1, 0, 0), pt(0, 1, 0)}, {{0, 1, 2}}));
    INode* b = createMeshNode(meshFromLists({pt(1, 0, 2), pt(2, 0, 0), pt(2, 1, 0)}, {{0, 1, 2}}));
    struct Case {
        const char* what;
        INode* first;
        INode* second;
        double area;
        std::vector<std::uint32_t> repeats;  // points no face may use
    };
    // The first node's points are numbered 0 to 2 and the second's 3 to 5. In the first row vertex
    // 3 repeats vertex 1; in the second all three points repeat. The areas are those of the
    // triangles themselves, 0.5 each, so the gap between `a` and `b` is not filled.
    const Case cases[] = {
        {"touching at a corner", a, b, 1.0, {3}},
        {"one node twice", a, a, 0.5, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value* result = callPrimitive("srtg", {node(c.first), node(c.second)});
        ASSERT_NE(result, &false_value);
        INode* made = result->to_node();
        EXPECT_NEAR(worldArea(made), c.area, 1e-6);
        const Mesh& mesh = static_cast<TriObject*>(made->GetObjectRef())->mesh;
        // Repeated points stay in the mesh as vertices without faces, so the numbering of both
        // inputs holds.
        EXPECT_EQ(mesh.getNumVerts(), 6);
        for (const Face& f : mesh.faces) {
            for (const std::uint32_t v : f.v) {
                EXPECT_EQ(std::count(c.repeats.begin(), c.repeats.end(), v), 0) << v;
                // Only vertex 3 of the first case has another height, 2, so a face built on it
                // instead of vertex 1 would show here.
                EXPECT_EQ(mesh.getVert(static_cast<int>(v)).z, 0.0f) << v;
            }
        }
    }
}

// The outline is the geometry at time 0 (the node's object, and a shape's
// editable-spline copy); only the placing and flattening take the time the
// scene shows.
TEST_F(LaterRetriangulationTest, OutlinesAreTakenAtTimeZero) {
    struct Case {
        const char* what;
        // Run late on purpose: the nodes are made inside the call, after the loop has reset the
        // scene and moved its time.
        std::function<Value*()> run;
    };
    const auto meshNode = [] { return createMeshNode(planeGrid(2.0f, 2.0f, 2, 2)); };
    const auto circleNode = [this] {
        return scene->CreateObjectNode(std::make_unique<CircleShape>(5.0f));
    };
    const Case cases[] = {
        {"rtg of a mesh", [&] { return rtg(meshNode(), false); }},
        {"rtg of a circle", [&] { return rtg(circleNode(), true); }},
        {"srtg of a circle and a mesh",
         [&] {
             return callPrimitive("srtg", {node(circleNode()), node(meshNode())});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->resetScene();
        scene->SetTime(160);
        ASSERT_NE(c.run(), &false_value);
        // The set has to match exactly, so a call that used just one of the two times, or some
        // third time, would fail.
        EXPECT_EQ(scene->timesPassed(), (std::set<TimeValue>{0, 160}));
    }
}

TEST_F(LaterRetriangulationTest, RefusalsReturnFalseAndChangeNothing) {
    // Three points on one line span no area, so there is no triangle to make.
    INode* collinear =
        createMeshNode(meshFromLists({pt(0, 0, 0), pt(1, 1, 0), pt(2, 2, 0)}, {{0, 1, 2}}));
    INode* twoPoints = createShapeNode(shapeFromPointLists({{pt(0, 0, 0), pt(1, 0, 0)}}, false));
    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>());
    Mesh nanMesh = planeGrid(1.0f, 1.0f, 1, 1);
    // One height that is not a number is enough for the whole mesh to be refused.
    nanMesh.verts[0].z = std::nanf("");
    INode* nanHeight = createMeshNode(nanMesh);
    // Open segments that enclose nothing: no triangle is left.
    INode* openLine =
        createShapeNode(shapeFromPointLists({{pt(0, 0, 0), pt(1, 0, 0), pt(1, 1, 0)}}, false));
    INode* flattened = createMeshNode(planeGrid(1.0f, 1.0f, 1, 1));
    // A scale of 0 in z makes the transform impossible to invert, so world points could not be
    // taken back into the object's space.
    flattened->SetNodeTM(0, ScaleMatrix(pt(1, 1, 0)));
    for (INode* n : {collinear, twoPoints, camera, nanHeight, openLine, flattened}) {
        SCOPED_TRACE(toUtf8(n->GetName()));
        // Comparing the pointer shows that the object was not even swapped for an equal copy.
        Object* before = n->GetObjectRef();
        EXPECT_EQ(rtg(n, true), &false_value);
        EXPECT_EQ(n->GetObjectRef(), before);
    }
    // Counted after all the nodes above exist, so that a node left behind by a refused "srtg"
    // would raise it.
    const int children = scene->GetRootNode()->NumberOfChildren();
    EXPECT_EQ(callPrimitive("srtg", {node(collinear), node(camera)}), &false_value);
    EXPECT_EQ(callPrimitive("srtg", {node(openLine), node(camera)}), &false_value);
    EXPECT_EQ(scene->GetRootNode()->NumberOfChildren(), children);
}

TEST_F(LaterRetriangulationTest, ArgumentCountsAreChecked) {
    INode* n = createMeshNode(planeGrid(1.0f, 1.0f, 1, 1));
    // The two numbers are the count the primitive wants and the count it was given.
    expectArgCountError("rtg", {}, 1, 0);
    expectArgCountError("rtg", {node(n), node(n)}, 1, 2);
    expectArgCountError("srtg", {node(n)}, 2, 1);
}

#if KALDER_GENERATION >= 4
TEST_F(LaterRetriangulationTest, AngleLimitAddsVerticesWithinTheInputsHeights) {
    // Two close inner vertices of heights 2 and 0 in a square of corner heights 0, 2, 0, 2.
    INode* n = createMeshNode(meshFromLists(
        {pt(0, 0, 0), pt(10, 0, 2), pt(10, 10, 0), pt(0, 10, 2), pt(5, 5, 2), pt(5.2, 5, 0)},
        {{0, 1, 4}, {1, 5, 4}, {1, 2, 5}, {2, 3, 4}, {2, 4, 5}, {3, 0, 4}}));
    Value* result = callPrimitive(
        "rtg", {node(n), &keyarg_marker, Name::intern(KT("angle")), new Float(33.0f)});
    ASSERT_EQ(result, node(n));
    const Mesh& mesh = static_cast<TriObject*>(n->GetObjectRef())->mesh;
    // The input has 6 vertices, so at least 11 must have been added to reach the angle.
    ASSERT_GT(mesh.getNumVerts(), 16);
    EXPECT_GE(smallestAngleDegrees(recordOf(mesh)), 33.0 - 1e-3);
    // The input heights are only 0 and 2, so an added vertex whose height is interpolated stays
    // between them, while one extrapolated from a steep triangle could leave the range.
    for (const Point3& p : mesh.verts) {
        EXPECT_GE(p.z, 0.0f);
        EXPECT_LE(p.z, 2.0f);
    }
    // Above the angle the library can promise: refused, the mesh kept.
    Object* before = n->GetObjectRef();
    EXPECT_EQ(callPrimitive("rtg",
                            {node(n), &keyarg_marker, Name::intern(KT("angle")), new Float(35.0f)}),
              &false_value);
    EXPECT_EQ(n->GetObjectRef(), before);
}
#endif

}  // namespace
