/*
 * Runs the primitives rtg, rtga and rtgq by name on nodes built from small meshes and examines the
 * mesh each node holds afterwards. Helpers build inputs, often on a sloped plane, and measure
 * results by area, circumcircles and face corners, so that expected values follow from geometry.
 * Success shows as the node's own value coming back, refusal as false_value with the object left
 * as it was, and wrong arguments as exceptions. All tests work in the one global scene, which the
 * fixture resets before and after each of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/scene/poly_object.h"
#include "host/scene/shape_builders.h"
#include "host/scene/tri_object.h"
#include "host/script/exceptions.h"
#include "host/script/values.h"
#include "tests/plugin/primitive_call.h"
#include "tests/plugin/triangulation_measures.h"

namespace {

using Vertices = std::vector<Point3>;
using Faces = std::vector<std::array<int, 3>>;

// Takes doubles and narrows them here, so that tests can pass integers and double expressions
// without casts.
Point3 pt(double x, double y, double z) {
    return Point3(x, y, z);
}

// Heights on the plane z = 0.5x + 0.25y, which interpolation keeps.
Point3 onPlane(double x, double y) {
    return pt(x, y, 0.5 * x + 0.25 * y);
}

// The height a vertex should have if it lies on the plane of onPlane, worked out from its stored x
// and y; at (2, 2) it is 1.5.
float planeHeight(const Point3& p) {
    return 0.5f * p.x + 0.25f * p.y;
}

// The vertices (i, j) for i, j in 0..2 (index 3j + i) and the faces of the
// unit squares at the given lower-left corners.
Mesh squares(const std::vector<std::array<int, 2>>& corners) {
    // All nine vertices are made whichever squares are asked for, so those outside the chosen
    // squares belong to no face. Tests rely on this for vertex 8.
    Vertices vertices;
    for (int j = 0; j <= 2; ++j) {
        for (int i = 0; i <= 2; ++i)
            vertices.push_back(onPlane(i, j));
    }
    Faces faces;
    for (const auto& c : corners) {
        // For corner (1, 0), a is 1 and the faces are {1, 2, 5} and {5, 4, 1}: both
        // counter-clockwise, sharing the diagonal from 1 to 5.
        const int a = 3 * c[1] + c[0];
        faces.push_back({a, a + 1, a + 4});
        faces.push_back({a + 4, a + 3, a});
    }
    return meshFromLists(vertices, faces);
}

double meshArea(const Mesh& mesh) {
    return totalArea(recordOf(mesh));
}

// No vertex lies inside the circumcircle of any face (the Delaunay test;
// vertices on a circle, as the corners of a grid square, are allowed).
bool emptyCircumcircles(const Mesh& mesh) {
    for (const Face& f : mesh.faces) {
        const Point3 a = mesh.getVert(static_cast<int>(f.v[0]));
        const Point3 b = mesh.getVert(static_cast<int>(f.v[1]));
        const Point3 c = mesh.getVert(static_cast<int>(f.v[2]));
        for (const Point3& d : mesh.verts) {
            const double ax = a.x - d.x, ay = a.y - d.y, bx = b.x - d.x, by = b.y - d.y;
            const double cx = c.x - d.x, cy = c.y - d.y;
            // The in-circle determinant with d as the origin, using x and y only. It is positive
            // for a d inside the circle when a, b, c run counter-clockwise; a clockwise face flips
            // the sign, so the winding has to be checked separately. The face's own corners give
            // zero.
            const double inCircle = (ax * ax + ay * ay) * (bx * cy - cx * by) -
                                    (bx * bx + by * by) * (ax * cy - cx * ay) +
                                    (cx * cx + cy * cy) * (ax * by - bx * ay);
            // The small margin keeps rounding on cocircular vertices from counting as inside.
            if (inCircle > 1e-9)
                return false;
        }
    }
    return true;
}

// Copies the corner indices into plain arrays, so that two triangulations compare with EXPECT_EQ;
// the order of the faces and each face's first corner count too.
std::vector<std::array<std::uint32_t, 3>> faceCorners(const Mesh& mesh) {
    std::vector<std::array<std::uint32_t, 3>> corners;
    for (const Face& f : mesh.faces)
        corners.push_back({f.v[0], f.v[1], f.v[2]});
    return corners;
}

class RetriangulationTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }

    static Value* call(const char* name, std::vector<Value*> args) {
        return callPrimitive(name, std::move(args));
    }
    // Tests compare returned values by address, which works because interning gives the same Value
    // for the same node.
    static Value* node(INode* n) { return MAXNode::intern(n); }
    // The cast is unchecked, so use this only on nodes that hold a TriObject, such as those from
    // createMeshNode.
    static Mesh& mesh(INode* n) { return static_cast<TriObject*>(n->GetObjectRef())->mesh; }

    Interface* scene = GetCOREInterface();
};

TEST_F(RetriangulationTest, RtgRemakesAFlatGridAsTheDelaunayTriangulationOfItsVertices) {
    Mesh grid = planeGrid(2.0f, 2.0f, 2, 2);
    // Uneven heights show that z is carried through unchanged while the triangulation goes by x
    // and y alone.
    for (int i = 0; i < grid.getNumVerts(); ++i)
        grid.verts[i].z = 0.1f * i;
    grid.verts[4] = pt(0.3, 0.2, 7.0);  // the centre moved, so the diagonals change
    const Vertices before = grid.verts;
    INode* n = createMeshNode(grid);
    scene->SetTime(320);

    EXPECT_EQ(call("rtg", {node(n)}), node(n));
    const Mesh& result = mesh(n);
    EXPECT_EQ(result.verts, before);
    // Nine vertices, eight of them on the border, give 2 * 9 - 2 - 8 = 8 triangles.
    ASSERT_EQ(result.getNumFaces(), 8);
    EXPECT_NEAR(meshArea(result), 4.0, 1e-6);
    EXPECT_TRUE(emptyCircumcircles(result));
    const TriangulationRecord measured = recordOf(result);
    for (size_t i = 0; i < result.faces.size(); ++i) {
        const Face& f = result.faces[i];
        EXPECT_GT(signedArea(measured, measured.triangles[i]), 0.0);
        EXPECT_EQ(f.flags & EDGE_ALL, EDGE_ALL);
        EXPECT_EQ(f.smGroup, 1u);
    }
    // The face selection has to be sized to match the new faces.
    EXPECT_EQ(result.faceSel.GetSize(), 8);
    // The scene was set to 320 above, so this shows that the primitive worked at the current time
    // and not at a fixed one.
    EXPECT_TRUE(scene->timesPassed().count(320));
}

TEST_F(RetriangulationTest, RtgaBoundsTheAreaWithinTheOpenBorder) {
    // An L of three squares; vertex 8, the far corner, belongs to no face.
    INode* plain = createMeshNode(squares({{0, 0}, {1, 0}, {0, 1}}));
    ASSERT_EQ(call("rtg", {node(plain)}), node(plain));
    EXPECT_NEAR(meshArea(mesh(plain)), 4.0, 1e-6);  // the convex hull, vertex 8 included

    INode* n = createMeshNode(squares({{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_EQ(call("rtga", {node(n), new Float(0.05f)}), node(n));
    const Mesh& result = mesh(n);
    EXPECT_NEAR(meshArea(result), 3.0, 1e-6);  // the concave corner stays open
    // An area of 3 cut into triangles of at most 0.05 takes at least 3 / 0.05 = 60 of them.
    EXPECT_GE(result.getNumFaces(), 60);
    const TriangulationRecord measured = recordOf(result);
    for (const auto& triangle : measured.triangles)
        EXPECT_LE(signedArea(measured, triangle), 0.05 + 1e-6);
    // Added vertices follow the nine of the input, so vertex 8 keeps its index and place although
    // no face used it.
    ASSERT_GT(result.getNumVerts(), 9);
    EXPECT_EQ(result.getVert(8), onPlane(2, 2));
    // Heights of added vertices are interpolated, so with a planar input they must lie on the same
    // plane.
    for (const Point3& p : result.verts)
        EXPECT_NEAR(p.z, planeHeight(p), 1e-5);
}

TEST_F(RetriangulationTest, RtgqRaisesTheSmallestAngleOverTheConvexHull) {
    // A flat 10 x 1 rectangle of two triangles (smallest angle under 6 degrees),
    // with a notch that the angle limit fills, having no segments to keep.
    INode* n = createMeshNode(meshFromLists(
        {onPlane(0, 0), onPlane(10, 0), onPlane(10, 1), onPlane(5, 0.5), onPlane(0, 1)},
        {{0, 1, 3}, {1, 2, 3}, {0, 3, 4}}));
    EXPECT_EQ(call("rtgq", {node(n), new Float(28.0f)}), node(n));
    const Mesh& result = mesh(n);
    EXPECT_GT(result.getNumFaces(), 10);
    EXPECT_GE(smallestAngleDegrees(recordOf(result)), 28.0 - 1e-3);
    // The input faces cover 7.5; the notch between (0, 1), (5, 0.5) and (10, 1) adds the remaining
    // 2.5.
    EXPECT_NEAR(meshArea(result), 10.0, 1e-4);
    for (const Point3& p : result.verts)
        EXPECT_NEAR(p.z, planeHeight(p), 1e-5);
}

// Vertices the limits add take heights between those of the input's
// vertices; the library alone extrapolates them beyond that range.
TEST_F(RetriangulationTest, AddedVerticesStayWithinTheInputsHeights) {
    Mesh bumpy = planeGrid(4.0f, 4.0f, 4, 4);
    // This comes to i % 3, since 7i leaves the same remainder as i and the other term is a
    // multiple of 3. The heights are therefore 0, 1 and 2, the range checked below.
    for (int i = 0; i < bumpy.getNumVerts(); ++i)
        bumpy.verts[i].z = static_cast<float>((i * 7 + i / 5 * 3) % 3);
    // Vertices 4 and 5 are 0.2 apart but differ by 2 in height, a slope of 10 that extrapolation
    // would soon carry outside 0 to 2.
    const Mesh closePair = meshFromLists(
        {pt(0, 0, 0), pt(10, 0, 2), pt(10, 10, 0), pt(0, 10, 2), pt(5, 5, 2), pt(5.2, 5, 0)},
        {{0, 1, 4}, {1, 5, 4}, {1, 2, 5}, {2, 3, 4}, {2, 4, 5}, {3, 0, 4}});
    struct Case {
        const char* primitive;
        const Mesh& mesh;
        float limit;
    };
    const Case cases[] = {{"rtga", bumpy, 0.05f}, {"rtgq", closePair, 33.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.primitive);
        INode* n = createMeshNode(c.mesh);
        ASSERT_EQ(call(c.primitive, {node(n), new Float(c.limit)}), node(n));
        const Mesh& result = mesh(n);
        // Without enough added vertices the height checks below would pass on the input's own
        // vertices and prove nothing.
        ASSERT_GT(result.getNumVerts(), c.mesh.getNumVerts() + 10);
        for (const Point3& p : result.verts) {
            EXPECT_GE(p.z, 0.0f);
            EXPECT_LE(p.z, 2.0f);
        }
    }
}

// A repeated vertex whose open edges become segments crashed Triangle; the
// vertex now reaches it once, and the repeat (index 3, raised) stays unused.
TEST_F(RetriangulationTest, RtgaTakesAMeshWithTwoVerticesAtOnePlace) {
    // Vertices 1 and 3 share x and y but not z, so the diagonal to vertex 2 is stored as two open
    // edges, one per face.
    const Mesh repeated = meshFromLists(
        {pt(0, 0, 0), pt(1, 0, 0), pt(0, 1, 0), pt(1, 0, 4), pt(1, 1, 0)}, {{0, 1, 2}, {3, 4, 2}});
    for (const float area : {0.1f, 0.0f}) {
        SCOPED_TRACE(area);
        INode* n = createMeshNode(repeated);
        ASSERT_EQ(call("rtga", {node(n), new Float(area)}), node(n));
        const Mesh& result = mesh(n);
        EXPECT_NEAR(meshArea(result), 1.0, 1e-6);
        // A unit square at 0.1 per triangle needs at least 10 triangles; with no limit its two
        // halves are enough.
        EXPECT_GE(result.getNumFaces(), area > 0.0f ? 10 : 2);
        for (const Face& f : result.faces) {
            for (const std::uint32_t v : f.v) {
                EXPECT_NE(v, 3u);
                // The repeat is the only vertex off z = 0, so any height taken from it would show
                // up here.
                EXPECT_EQ(result.getVert(static_cast<int>(v)).z, 0.0f) << v;
            }
        }
    }
}

TEST_F(RetriangulationTest, LimitsOfZeroOrBelowGiveThePlainTriangulation) {
    const Mesh grid = squares({{0, 0}, {1, 0}, {0, 1}});
    INode* reference = createMeshNode(grid);
    call("rtg", {node(reference)});
    struct Case {
        const char* primitive;
        float limit;
    };
    const Case cases[] = {{"rtga", 0.0f}, {"rtga", -3.0f}, {"rtgq", 0.0f}, {"rtgq", -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.primitive) + " " + std::to_string(c.limit));
        INode* n = createMeshNode(grid);
        EXPECT_EQ(call(c.primitive, {node(n), new Float(c.limit)}), node(n));
        // The reference fills the concave corner of the L, as rtg does. Equal corners therefore
        // mean that rtga keeps the open border only under a positive limit.
        EXPECT_EQ(faceCorners(mesh(n)), faceCorners(mesh(reference)));
    }
}

// Each row would end, crash or hang the process inside Triangle, or leave
// no triangle; all run in this one process and leave the mesh as it was.
TEST_F(RetriangulationTest, RefusedAndEmptyTriangulationsReturnFalseAndKeepTheMesh) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Mesh unitSquare = squares({{0, 0}});
    // An area of 4,000,000, which at 0.1 per triangle asks for 40 million triangles.
    Mesh wide = planeGrid(2000.0f, 2000.0f, 1, 1);
    Mesh withNaN = unitSquare;
    // Vertices 4 and 0, spoiled here and below, are both corners of the square's faces, not unused
    // ones.
    withNaN.verts[4].x = nan;
    Mesh withInf = unitSquare;
    withInf.verts[0].y = inf;
    const Mesh collinear =
        meshFromLists({pt(0, 0, 0), pt(1, 1, 0), pt(2, 2, 0), pt(3, 3, 0)}, {{0, 1, 2}, {1, 2, 3}});
    // Three vertices, but the last two differ only in z, so just two distinct points remain in the
    // plane.
    const Mesh twoDistinct = meshFromLists({pt(0, 0, 0), pt(1, 0, 0), pt(1, 0, 5)}, {{0, 1, 2}});
    Mesh noFaces = unitSquare;
    noFaces.setNumFaces(0);
    // A tetrahedron: every edge has two faces, so no segment bounds anything.
    const Mesh closed = meshFromLists({pt(0, 0, 0), pt(1, 0, 0), pt(0, 1, 0), pt(0, 0, 1)},
                                      {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}});
    struct Case {
        const char* what;
        // Held by reference, so the meshes above must outlive the table.
        const Mesh& mesh;
        const char* primitive;
        float limit;
    };
    const Case cases[] = {
        {"x not a number", withNaN, "rtg", 0.0f},
        {"infinite y", withInf, "rtga", 0.5f},
        {"collinear under an angle limit", collinear, "rtgq", 20.0f},
        {"collinear, plain", collinear, "rtg", 0.0f},
        {"two distinct points", twoDistinct, "rtg", 0.0f},
        {"area written as zero", unitSquare, "rtga", 1e-7f},
        {"infinite area", unitSquare, "rtga", inf},
        {"angle above 34 degrees", unitSquare, "rtgq", 34.5f},
        {"area asking for 4e7 triangles", wide, "rtga", 0.1f},
        {"no faces, so no segments", noFaces, "rtga", 1.0f},
        {"closed surface", closed, "rtga", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INode* n = createMeshNode(c.mesh);
        std::vector<Value*> args = {node(n)};
        // The argument count is checked exactly: rtg takes the node alone, the other two also need
        // a limit.
        if (std::string(c.primitive) != "rtg")
            args.push_back(new Float(c.limit));
        EXPECT_EQ(call(c.primitive, args), &false_value);
        const Mesh& kept = mesh(n);
        ASSERT_EQ(kept.getNumVerts(), c.mesh.getNumVerts());
        for (int i = 0; i < kept.getNumVerts(); ++i) {
            const Point3 a = kept.getVert(i), b = c.mesh.getVert(i);
            // Compares bytes because NaN is unequal to itself, so == would fail on the untouched
            // vertex of the first row.
            EXPECT_TRUE(std::memcmp(&a, &b, sizeof a) == 0) << "vertex " << i;
        }
        EXPECT_EQ(faceCorners(kept), faceCorners(c.mesh));
    }
    // The process is still here, and Triangle still works.
    INode* n = createMeshNode(unitSquare);
    EXPECT_EQ(call("rtga", {node(n), new Float(0.25f)}), node(n));
}

// Having too few vertices counts as success with nothing to do, so the node comes back; three
// vertices at only two distinct points are refused with false_value instead.
TEST_F(RetriangulationTest, AMeshOfFewerThanThreeVerticesIsLeftAsItIs) {
    for (int count : {0, 1, 2}) {
        Mesh small;
        small.setNumVerts(count);
        for (int i = 0; i < count; ++i)
            small.verts[i] = pt(i, 2 * i, 3);
        INode* n = createMeshNode(small);
        EXPECT_EQ(call("rtga", {node(n), new Float(1.0f)}), node(n));
        EXPECT_EQ(mesh(n).verts, small.verts);
        EXPECT_EQ(mesh(n).getNumFaces(), 0);
    }
}

TEST_F(RetriangulationTest, OnlyANodesOwnEditableMeshIsRemade) {
    auto poly = std::make_unique<PolyObject>();
    poly->mm.SetFromTri(planeGrid(2.0f, 2.0f, 2, 2));
    INode* polyNode = scene->CreateObjectNode(std::move(poly));
    // Fetched from the node because the unique_ptr was moved into it; the face count taken next is
    // compared after all the calls.
    Object* polyObject = polyNode->GetObjectRef();
    const int polyFaces = static_cast<PolyObject*>(polyObject)->mm.numf();
    INode* box = scene->CreateObjectNode(std::make_unique<BoxObject>(1.0f, 1.0f, 1.0f));
    INode* shape = createShapeNode(shapeFromPointLists({rectangleOutline({}, pt(1, 1, 0))}, true));
    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>());
    for (INode* n : {polyNode, box, shape, camera}) {
        const Object* object = n->GetObjectRef();
        for (const char* primitive : {"rtg", "rtga", "rtgq"}) {
            SCOPED_TRACE(primitive);
            std::vector<Value*> args = {node(n)};
            if (std::string(primitive) != "rtg")
                args.push_back(new Float(0.5f));
            EXPECT_EQ(call(primitive, args), &false_value);
            // The same pointer means that the node still holds its own object and was not turned
            // into an editable mesh on the way to the refusal.
            EXPECT_EQ(n->GetObjectRef(), object);
        }
    }
    EXPECT_EQ(static_cast<PolyObject*>(polyObject)->mm.numf(), polyFaces);
}

TEST_F(RetriangulationTest, ArgumentCountsAndKindsAreChecked) {
    INode* n = createMeshNode(squares({{0, 0}}));
    struct Case {
        const char* primitive;
        std::vector<Value*> args;
        int wanted;
        int got;
    };
    // Counting stops at the keyword marker, so the last row has one argument and not four.
    const Case cases[] = {
        {"rtg", {}, 1, 0},
        {"rtg", {node(n), new Float(1.0f)}, 1, 2},
        {"rtga", {node(n)}, 2, 1},
        {"rtgq", {node(n), new Float(1.0f), new Float(1.0f)}, 2, 3},
        {"rtgq", {node(n), &keyarg_marker, n_pivot, &true_value}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.primitive);
        try {
            call(c.primitive, c.args);
            // Reached only when the call did not throw; an exception of another type leaves the
            // try block and fails the test as well.
            ADD_FAILURE() << "accepted " << c.args.size() << " arguments";
        } catch (const ArgCountError& error) {
            EXPECT_EQ(toUtf8(error.functionName), c.primitive);
            EXPECT_EQ(error.wanted, c.wanted);
            EXPECT_EQ(error.got, c.got);
        }
    }
    // The counts are right in these three calls and one argument is of the wrong kind: an integer
    // for the node, a string for the limit, a float for the node.
    EXPECT_THROW(call("rtg", {new Integer(1)}), ConversionError);
    EXPECT_THROW(call("rtga", {node(n), new String(KT("big"))}), ConversionError);
    EXPECT_THROW(call("rtgq", {new Float(1.0f), new Float(20.0f)}), ConversionError);
    // Extra keyword arguments are allowed and ignored.
    EXPECT_EQ(call("rtga", {node(n), new Float(0.5f), &keyarg_marker, n_pivot, &true_value}),
              node(n));
}

}  // namespace
