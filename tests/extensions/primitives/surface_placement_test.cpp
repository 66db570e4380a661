// Flattening a poly's selected vertices onto their best-fit plane, dropping
// them onto another node's surface, and the conversion test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "geometry/math/angles.h"
#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/mesh_builders.h"
#include "host/script/exceptions.h"
#include "host/script/listener.h"
#include "host/script/values.h"
#include "tests/plugin/arg_count_check.h"
#include "tests/plugin/poly_fixture.h"
#include "tests/plugin/world_geometry.h"

namespace {

Name* const n_normal = Name::intern(KT("normal"));
Name* const n_angle = Name::intern(KT("angle"));

// The flag is added to whatever the vertices already carry, so earlier flags are kept.
void selectVertices(MNMesh& mesh, const std::vector<int>& vertices) {
    for (int vi : vertices)
        mesh.v[static_cast<size_t>(vi)].flags |= MN_SEL;
}

std::vector<Point3> positions(const MNMesh& mesh) {
    std::vector<Point3> points;
    for (const MNVert& v : mesh.v)
        points.push_back(v.p);
    return points;
}

// The sum of squared distances of the points from the plane through c with
// unit normal n.
double planeResidual(const std::vector<Point3>& points, const Point3& c, const Point3& n) {
    double sum = 0.0;
    for (const Point3& p : points) {
        // `%` is the dot product. As `n` has length one, this is the signed distance from the
        // plane; a longer normal would inflate the sum by its squared length.
        const double d = static_cast<double>((p - c) % n);
        sum += d * d;
    }
    return sum;
}

// A plain search for the least-squares plane through c: every normal of a
// fine grid over the half sphere.
double bestResidualBySearch(const std::vector<Point3>& points, const Point3& c) {
    // Half a sphere is enough, because n and -n give the same squared distances. Both angles
    // advance by 0.225 degrees (90 / 400 and 360 / 1600), which makes 401 * 1600 = 641,600
    // normals.
    double best = std::numeric_limits<double>::max();
    const int steps = 400;
    for (int i = 0; i <= steps; ++i) {
        const double polar = Angle::kHalfPi * i / steps;
        for (int j = 0; j < 4 * steps; ++j) {
            const double azimuth = Angle::kTwoPi * j / (4 * steps);
            const Point3 n(static_cast<float>(std::sin(polar) * std::cos(azimuth)),
                           static_cast<float>(std::sin(polar) * std::sin(azimuth)),
                           static_cast<float>(std::cos(polar)));
            best = std::min(best, planeResidual(points, c, n));
        }
    }
    return best;
}

class SetSelectionPlaneTest : public PolyPrimitiveTest {
  protected:
    Value* flatten(INode* n) { return call("setSelectionPlane", {node(n)}); }
    // A 3 x 3 vertex grid (quads 0..3) at z = 0 with vertex 8 raised to 1.
    static MNMesh raisedGrid() {
        PolyLists lists;
        lists.addGrid({0.0f, 1.0f, 2.0f}, {0.0f, 1.0f, 2.0f}, 0.0f);
        // Vertex 8 belongs to quad 3 alone, so the other three quads stay flat.
        lists.vertices[8].z = 1.0f;
        return lists.mesh();
    }
};

TEST_F(SetSelectionPlaneTest, PointsOnATiltedPlaneStay) {
    PolyLists lists;
    // The corners all satisfy z = 1 + x / 2 + y / 4; for (2, 2) that is 2.5. The best-fit plane is
    // therefore the one they already lie on.
    lists.addFace({{0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 2.0f}, {2.0f, 2.0f, 2.5f}, {0.0f, 2.0f, 1.5f}});
    MNMesh mesh = lists.mesh();
    selectVertices(mesh, {0, 1, 2, 3});
    INode* n = createPolyNode(mesh);
    // With the node turned and moved, a mistake in going to world space and back would shift the
    // points even though the fit itself has nothing to do. The tolerance leaves room for the
    // rounding of that round trip.
    n->SetNodeTM(0, framed(RotateXMatrix(0.4f) * RotateZMatrix(1.1f), {3.0f, -2.0f, 5.0f}));
    const std::vector<Point3> before = positions(poly(n));
    ASSERT_EQ(flatten(n), &true_value);
    expectPointsNear(positions(poly(n)), before, 2e-5f);
}

TEST_F(SetSelectionPlaneTest, ARaisedVertexMovesOntoTheLeastSquaresPlane) {
    const std::vector<Point3> corners = {
        {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, {0.0f, 2.0f, 1.0f}};
    PolyLists lists;
    lists.addFace(corners);
    MNMesh mesh = lists.mesh();
    selectVertices(mesh, {0, 1, 2, 3});
    INode* n = createPolyNode(mesh);
    n->SetNodeTM(0, TransMatrix({1.0f, 1.0f, 1.0f}));
    ASSERT_EQ(flatten(n), &true_value);

    const std::vector<Point3> after = positions(poly(n));
    // Taken from the corners as they were, (1, 1, 0.25), since the least-squares plane passes
    // through the mean of its points.
    const Point3 mean = (corners[0] + corners[1] + corners[2] + corners[3]) / 4.0f;
    // All four now lie on one plane through the mean, each moved straight
    // across it, and no plane through the mean fits the corners better.
    const Point3 normal = Normalize((after[1] - after[0]) ^ (after[3] - after[0]));
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR((after[i] - mean) % normal, 0.0f, 1e-5f) << i;
        // The cross product with the normal vanishes only if the vertex moved along the normal, so
        // any sliding within the plane shows up here.
        EXPECT_NEAR(((corners[i] - after[i]) ^ normal).Length(), 0.0f, 1e-5f) << i;
    }
    // The grid only comes near the best normal, so its residual can be slightly above the true
    // minimum but not below it. The result has to be at least as good, give or take rounding.
    EXPECT_LE(planeResidual(corners, mean, normal), bestResidualBySearch(corners, mean) + 1e-6);
    // Vertex 3 was raised by 1, and a plane tilted to pass close to it would fail this.
    EXPECT_GT((after[3] - corners[3]).Length(), 0.1f);
}

TEST_F(SetSelectionPlaneTest, ComponentLevelsChooseTheVerticesThatMove) {
    struct Case {
        const char* what;
        int level;
        std::vector<int> vertices, edges, faces;
        bool vertex8Moves;
    };
    // Quad 3 holds vertices 4, 5, 8, 7; quad 0 holds 0, 1, 4, 3.
    const Case cases[] = {
        {"nothing selected", 1, {}, {}, {}, false},
        {"one vertex", 1, {8}, {}, {}, false},
        {"vertex level ignores a face selection", 1, {}, {}, {3}, false},
        {"face level: the raised quad", 3, {}, {}, {3}, true},
        {"face level: a flat quad", 3, {}, {}, {0}, false},
        {"edge level: the edges of the raised quad", 2, {}, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->resetScene();
        MNMesh mesh = raisedGrid();
        selectVertices(mesh, c.vertices);
        for (int fi : c.faces)
            mesh.f[static_cast<size_t>(fi)].SetFlag(MN_SEL);
        // The edges are looked up through face 3 of the finished mesh, as the face lists say
        // nothing about how edges are numbered.
        if (c.level == 2) {
            for (int ei : mesh.f[3].edg)
                mesh.e[static_cast<size_t>(ei)].flags |= MN_SEL;
        }
        INode* n = createPolyNode(mesh);
        // The level belongs to the object and not to the mesh, so it can only be set once the node
        // exists.
        static_cast<PolyObject*>(n->GetObjectRef())->SetSubSelState(c.level);
        const std::vector<Point3> before = positions(poly(n));
        ASSERT_EQ(flatten(n), &true_value);
        const std::vector<Point3> after = positions(poly(n));
        // Vertices 4, 5 and 7 may move along with vertex 8 when quad 3 is selected, so they are
        // left out of both checks.
        EXPECT_EQ(after[8] != before[8], c.vertex8Moves);
        // Vertices outside the selection never move.
        for (int vi : {0, 1, 2, 3, 6})
            EXPECT_EQ(after[static_cast<size_t>(vi)], before[static_cast<size_t>(vi)]) << vi;
    }
}

TEST_F(SetSelectionPlaneTest, RefusesWhatItCannotFlatten) {
    EXPECT_EQ(call("setSelectionPlane", {&undefined}), &false_value);
    INode* meshNode = createMeshNode(
        meshFromLists({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.0f}}, {{0, 1, 2}}));
    // A triangle mesh node is refused, although it has vertices, because only a poly is edited in
    // place.
    EXPECT_EQ(flatten(meshNode), &false_value);

    // A flattened node transform has no way back to the object's space.
    MNMesh mesh = raisedGrid();
    // These are the vertices of the raised quad, so this call would have work to do if the
    // transform could be inverted.
    selectVertices(mesh, {4, 5, 7, 8});
    INode* n = createPolyNode(mesh);
    n->SetNodeTM(0, ScaleMatrix({1.0f, 1.0f, 0.0f}));
    const std::vector<Point3> before = positions(poly(n));
    EXPECT_EQ(flatten(n), &false_value);
    EXPECT_EQ(positions(poly(n)), before);

    // A vertex so far out that the node transform takes it past the largest
    // float: no place on the plane can be worked out, and at face level the
    // vertex selection the call made is taken back.
    MNMesh far = raisedGrid();
    // Still a finite float here; the scale of 10 below takes it to 3e39, beyond the largest float
    // of about 3.4e38, and so to infinity.
    far.v[8].p.x = 3e38f;
    far.f[3].SetFlag(MN_SEL);
    INode* farNode = createPolyNode(far);
    farNode->SetNodeTM(0, ScaleMatrix({10.0f, 10.0f, 10.0f}));
    static_cast<PolyObject*>(farNode->GetObjectRef())->SetSubSelState(3);
    const std::vector<Point3> farBefore = positions(poly(farNode));
    EXPECT_EQ(flatten(farNode), &false_value);
    EXPECT_EQ(positions(poly(farNode)), farBefore);
    // Only the face was selected beforehand, so a vertex flag found here would be left over from
    // the call.
    for (const MNVert& v : poly(farNode).v)
        EXPECT_FALSE(v.GetFlag(MN_SEL));
    expectArgCountError("setSelectionPlane", {}, 1, 0);
}

class PutToSurfaceTest : public PolyPrimitiveTest {
  protected:
    // A null `normal` leaves the keyword out altogether, which lets a test see the default instead
    // of an explicit false.
    Value* drop(INode* n, INode* surface, Value* normal = nullptr) {
        std::vector<Value*> args{node(n), node(surface)};
        if (normal) {
            args.push_back(&keyarg_marker);
            args.push_back(n_normal);
            args.push_back(normal);
        }
        return call("putToSurface", args);
    }
    // A horizontal quad from (x0, y0) to (x1, y1) at height z, facing up or down.
    static void addQuad(PolyLists& lists, float x0, float y0, float x1, float y1, float z,
                        bool up) {
        std::vector<Point3> corners{{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
        // Swapping the two opposite corners reverses the order round the quad, and with it the
        // normal, without moving any point.
        if (!up)
            std::swap(corners[1], corners[3]);
        lists.addFace(corners);
    }
    // A selected flat square of side 2 at height z with its corner at (x, y).
    INode* floatingSquare(float x, float y, float z, bool faceSelected = false) {
        // The square is marked either by its face or by its four vertices, and not by both, so
        // that a test can tell which selection the call reads.
        PolyLists lists;
        addQuad(lists, x, y, x + 2.0f, y + 2.0f, z, true);
        MNMesh mesh = lists.mesh();
        if (faceSelected)
            mesh.f[0].SetFlag(MN_SEL);
        else
            selectVertices(mesh, {0, 1, 2, 3});
        return createPolyNode(mesh);
    }
};

TEST_F(PutToSurfaceTest, DropsAFlatSelectionOntoTheSurfaceBelowOrAbove) {
    // Whichever way the fitted normal points, the drop goes to the surface:
    // one of these needs the first direction turned round.
    struct Case {
        const char* what;
        float surfaceZ;
        bool facingUp;
    };
    // The square has height 5 in its object and 6 in the world, since the node is moved up by 1
    // below. The ground is thus 6 below it and the ceiling 4 above it.
    const Case cases[] = {{"ground facing up", 0.0f, true}, {"ceiling facing down", 10.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->resetScene();
        PolyLists ground;
        addQuad(ground, -10.0f, -10.0f, 10.0f, 10.0f, c.surfaceZ, c.facingUp);
        INode* surface = createPolyNode(ground.mesh());
        INode* n = floatingSquare(1.0f, 1.0f, 5.0f);
        n->SetNodeTM(0, TransMatrix({0.0f, 0.0f, 1.0f}));
        ListenerCapture capture;
        ASSERT_EQ(drop(n, surface), &ok);
        for (const Point3& p : worldPoints(n))
            EXPECT_NEAR(p.z, c.surfaceZ, 1e-5f);
        // Vertex 2 started at (3, 3), and a vertical drop must leave it there.
        EXPECT_NEAR(worldPoints(n)[2].x, 3.0f, 1e-5f);
        EXPECT_NEAR(worldPoints(n)[2].y, 3.0f, 1e-5f);
    }
}

TEST_F(PutToSurfaceTest, WithNormalTrueBackFacesLeaveTheirVerticesInPlace) {
    // The left half of the ground faces up, the right half down; the
    // selection's middle lies over the left half.
    PolyLists ground;
    // Both halves lie at height 0 and share no vertices; they differ only in the way they face.
    addQuad(ground, 0.0f, 0.0f, 2.0f, 2.0f, 0.0f, true);
    addQuad(ground, 2.0f, 0.0f, 4.0f, 2.0f, 0.0f, false);
    PolyLists lists;
    // The mean of the three x values is 5 / 3, about 1.67, which is left of the border at x = 2.
    // Vertex 2 alone lies over the right half, at x = 3.
    lists.addFace({{0.5f, 0.5f, 3.0f}, {1.5f, 0.5f, 3.0f}, {3.0f, 1.5f, 3.0f}});
    struct Case {
        Value* normal;
        float rightZ;
    };
    // With true, vertex 2 finds only a face turned away from it and keeps its height of 3; with
    // false the same face is accepted and the vertex drops to 0 like the others.
    for (const Case& c : {Case{&true_value, 3.0f}, Case{&false_value, 0.0f}}) {
        scene->resetScene();
        INode* surface = createPolyNode(ground.mesh());
        MNMesh mesh = lists.mesh();
        selectVertices(mesh, {0, 1, 2});
        INode* n = createPolyNode(mesh);
        ListenerCapture capture;
        ASSERT_EQ(drop(n, surface, c.normal), &ok);
        const std::vector<Point3> after = positions(poly(n));
        EXPECT_NEAR(after[0].z, 0.0f, 1e-5f);
        EXPECT_NEAR(after[1].z, 0.0f, 1e-5f);
        EXPECT_NEAR(after[2].z, c.rightZ, 1e-5f);
    }
}

TEST_F(PutToSurfaceTest, AtFaceLevelTheFrameFollowsTheSelectedFacesAndIsPrinted) {
    // The square's own frame, worked out by hand: X along the first eigen
    // axis of equal spreads, Z along the face normal, origin at the middle.
    struct Case {
        const char* what;
        bool faceUp;
        const char* printed;
    };
    // The four rows are X, Y, Z and the origin, which is the middle of the square (0..2, 0..2) at
    // height 3. For the face turned down Z is (0, 0, -1), and Y = Z x X becomes (0, -1, 0), so the
    // frame stays right-handed.
    const Case cases[] = {
        {"face up", true,
         "matrix3 [1.000000, 0.000000, 0.000000] [0.000000, 1.000000, 0.000000] "
         "[0.000000, 0.000000, 1.000000] [1.000000, 1.000000, 3.000000]\n"},
        {"face down", false,
         "matrix3 [1.000000, 0.000000, 0.000000] [0.000000, -1.000000, 0.000000] "
         "[0.000000, 0.000000, -1.000000] [1.000000, 1.000000, 3.000000]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->resetScene();
        PolyLists ground;
        addQuad(ground, -10.0f, -10.0f, 10.0f, 10.0f, 0.0f, true);
        INode* surface = createPolyNode(ground.mesh());
        PolyLists lists;
        addQuad(lists, 0.0f, 0.0f, 2.0f, 2.0f, 3.0f, c.faceUp);
        MNMesh mesh = lists.mesh();
        mesh.f[0].SetFlag(MN_SEL);
        INode* n = createPolyNode(mesh);
        // Without face level the call would look for selected vertices, and this mesh has none.
        static_cast<PolyObject*>(n->GetObjectRef())->SetSubSelState(3);
        ListenerCapture capture;
        ASSERT_EQ(drop(n, surface), &ok);
        // The whole text has to match, down to six decimals and the line end, so a zero printed
        // with a minus sign would fail too.
        EXPECT_EQ(capture.utf8(), c.printed);
        // For the face turned down, the frame's Z already points at the ground; for the one turned
        // up it points away. Both must land at 0.
        for (const Point3& p : positions(poly(n)))
            EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    }
}

TEST_F(PutToSurfaceTest, ASurfaceThatOnlyConvertsIsUsedAndLeftAsItIs) {
    // A box of height 2 on the ground, seen as a poly through a copy.
    INode* box = scene->CreateObjectNode(std::make_unique<BoxObject>(20.0f, 20.0f, 2.0f));
    Object* boxObject = box->GetObjectRef();
    INode* n = floatingSquare(1.0f, 1.0f, 5.0f);
    ListenerCapture capture;
    ASSERT_EQ(drop(n, box), &ok);
    for (const Point3& p : positions(poly(n)))
        EXPECT_NEAR(p.z, 2.0f, 1e-5f);
    // The node must still hold the very same box object, not the poly it was seen as.
    EXPECT_EQ(box->GetObjectRef(), boxObject);
    // One redraw for the whole call, however many vertices moved.
    EXPECT_EQ(scene->redrawCount(), 1);
}

TEST_F(PutToSurfaceTest, RefusalsChangeNothing) {
    PolyLists ground;
    addQuad(ground, -10.0f, -10.0f, 10.0f, 10.0f, 0.0f, true);
    INode* surface = createPolyNode(ground.mesh());
    INode* n = floatingSquare(1.0f, 1.0f, 5.0f);
    INode* meshNode = createMeshNode(
        meshFromLists({{0.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 5.0f}, {0.0f, 1.0f, 5.0f}}, {{0, 1, 2}}));
    INode* flattened = floatingSquare(1.0f, 1.0f, 5.0f);
    // A scale of 0 in y squashes the square to a line and leaves no inverse for bringing the moved
    // points back.
    flattened->SetNodeTM(0, ScaleMatrix({1.0f, 0.0f, 1.0f}));
    // Face level with two selected faces facing apart: no direction.
    PolyLists apart;
    // The normals are (0, 0, 1) and (0, 0, -1), and their sum is zero, so no average direction
    // comes out of them.
    addQuad(apart, 0.0f, 0.0f, 1.0f, 1.0f, 5.0f, true);
    addQuad(apart, 2.0f, 0.0f, 3.0f, 1.0f, 5.0f, false);
    MNMesh apartMesh = apart.mesh();
    apartMesh.f[0].SetFlag(MN_SEL);
    apartMesh.f[1].SetFlag(MN_SEL);
    INode* opposed = createPolyNode(apartMesh);
    static_cast<PolyObject*>(opposed->GetObjectRef())->SetSubSelState(3);

    struct Case {
        const char* what;
        Value* node;
        Value* surface;
        // The node whose object and points must not change. It is given apart from the argument
        // because the first row passes no node at all.
        INode* watched;
    };
    const Case cases[] = {
        {"no node", &undefined, node(surface), n},
        {"no surface", node(n), &undefined, n},
        {"a mesh node edits only a copy", node(meshNode), node(surface), meshNode},
        {"a flattened node transform", node(flattened), node(surface), flattened},
        {"selected normals that cancel", node(opposed), node(surface), opposed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Point3> before = worldPoints(c.watched);
        // The points alone could not show a mesh node being turned into a poly of the same shape;
        // the object pointer does.
        Object* object = c.watched->GetObjectRef();
        ListenerCapture capture;
        EXPECT_EQ(call("putToSurface", {c.node, c.surface}), &false_value);
        EXPECT_EQ(c.watched->GetObjectRef(), object);
        EXPECT_EQ(worldPoints(c.watched), before);
        // No frame may be printed either, so a refusal has to be settled before the output starts.
        EXPECT_EQ(capture.utf8(), "");
    }
    // Its faces were selected and its vertices were not, so any vertex selection made on the way
    // has to be undone.
    for (const MNVert& v : poly(opposed).v)
        EXPECT_FALSE(v.GetFlag(MN_SEL));
    // Covers all five calls together: a refused call does not ask for a redraw.
    EXPECT_EQ(scene->redrawCount(), 0);
    expectArgCountError("putToSurface", {node(n)}, 2, 1);
}

class OptimazeSurfaceTest : public PolyPrimitiveTest {};

TEST_F(OptimazeSurfaceTest, AnswersWhetherTheNodeConvertsAndReadsTheAngle) {
    INode* box = scene->CreateObjectNode(std::make_unique<BoxObject>(1.0f, 1.0f, 1.0f));
    Object* boxObject = box->GetObjectRef();
    // The answer is true with or without the angle, since the box can be converted to a poly
    // either way.
    EXPECT_EQ(call("optimazeSurface", {node(box)}), &true_value);
    EXPECT_EQ(call("optimazeSurface", {node(box), &keyarg_marker, n_angle, new Float(30.0f)}),
              &true_value);
    // Only the question is answered: the box is not replaced by the poly it could become.
    EXPECT_EQ(box->GetObjectRef(), boxObject);
    EXPECT_EQ(call("optimazeSurface", {&undefined}), &false_value);
    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>());
    EXPECT_EQ(call("optimazeSurface", {node(camera)}), &false_value);
    // An angle that is no number raises an error instead of giving false, even though the node
    // itself would pass, so the keyword is read and not ignored.
    EXPECT_THROW(
        call("optimazeSurface", {node(box), &keyarg_marker, n_angle, new String(KT("steep"))}),
        ConversionError);
    expectArgCountError("optimazeSurface", {}, 1, 0);
}

}  // namespace
