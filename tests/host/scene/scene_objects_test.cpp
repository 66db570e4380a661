/*
 * Checks the scene's objects by building small shapes by hand and comparing counts, indices and
 * coordinates with values that can be worked out on paper. One table drives conversions between
 * object classes through ConvertedObject; the later tests open the converted results and examine
 * the meshes, polygon meshes and splines inside them. Other tests work directly on Mesh, MNMesh,
 * BezierShape and the builder functions. ASSERT macros guard sizes and pointers that later lines
 * index or dereference, while EXPECT macros let a test carry on and report further differences.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/circle_shape.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/poly_object.h"
#include "host/scene/shape_builders.h"
#include "host/scene/spline_shape.h"
#include "host/scene/tri_object.h"

namespace {

// Cross product of two sides, left at its full length because the callers use only its sign.
// Corners listed anticlockwise as seen from +Z give a positive z: (0,0), (1,0), (0,1) yields
// (0,0,1).
Point3 faceNormal(const Mesh& mesh, const Face& face) {
    const Point3 a = mesh.verts[face.v[0]], b = mesh.verts[face.v[1]], c = mesh.verts[face.v[2]];
    return (b - a) ^ (c - a);
}

// Each row asks CanConvertToType first and then really converts, so the promise and the outcome
// have to agree. Sources come from factory functions, which gives every row an object of its own
// that no earlier conversion has touched.
TEST(ObjectConversion, FollowsEachClassesConversions) {
    using Make = std::function<std::unique_ptr<Object>()>;
    const Make tri = [] { return std::make_unique<TriObject>(planeGrid(2, 2, 1, 1)); };
    const Make poly = [] {
        auto object = std::make_unique<PolyObject>();
        object->mm.SetFromTri(planeGrid(2, 2, 1, 1));
        return object;
    };
    const Make box = [] { return std::make_unique<BoxObject>(1.0f, 2.0f, 3.0f); };
    const Make circle = [] { return std::make_unique<CircleShape>(5.0f); };
    const Make spline = [] { return std::make_unique<SplineShape>(); };
    const Make camera = [] { return std::make_unique<CameraObject>(); };
    struct Case {
        const char* what;
        Make make;
        Class_ID target;
        bool converts;
    };
    const Case cases[] = {
        {"mesh to mesh", tri, triObjectClassID, true},
        {"mesh to poly", tri, polyObjectClassID, true},
        {"mesh to spline", tri, splineShapeClassID, false},
        {"poly to mesh", poly, triObjectClassID, true},
        {"box to mesh", box, triObjectClassID, true},
        {"box to poly", box, polyObjectClassID, true},
        {"box to box", box, boxObjectClassID, true},
        {"circle to spline", circle, splineShapeClassID, true},
        {"circle to mesh", circle, triObjectClassID, false},
        {"spline to mesh", spline, triObjectClassID, false},
        {"camera to mesh", camera, triObjectClassID, false},
        {"camera to poly", camera, polyObjectClassID, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Object> source = c.make();
        EXPECT_EQ(source->CanConvertToType(c.target), c.converts);
        // The source stays owned by its unique_ptr and has to outlive the conversion, since get()
        // may hand back that very object.
        ConvertedObject converted(source.get(), 0, c.target);
        // A refused conversion is false as a bool. The assert comes before get() is dereferenced
        // below.
        ASSERT_EQ(static_cast<bool>(converted), c.converts);
        if (!c.converts)
            continue;
        EXPECT_EQ(converted.get()->ClassID(), c.target);
        // Asking for the class the object already has must return the same pointer and report no
        // copy, as in the mesh to mesh and box to box rows. Another target class must produce a
        // separate object with isCopy() true.
        const bool sameClass = source->ClassID() == c.target;
        EXPECT_EQ(converted.get() == source.get(), sameClass);
        EXPECT_EQ(converted.isCopy(), !sameClass);
    }
}

// The box stands on z = 0 and is centred in x and y. From the arguments 4, 2, 3 the vertices lie
// at y = ±2, x = ±1 and z = 0 or 3, so the first argument runs along y and the second along x.
TEST(BoxObject, ConvertsToOutwardTrianglesAndQuadsWithASideMaterialEach) {
    BoxObject box(4.0f, 2.0f, 3.0f);
    ConvertedObject tri(&box, 0, triObjectClassID);
    const Mesh& mesh = static_cast<TriObject*>(tri.get())->mesh;
    ASSERT_EQ(mesh.getNumVerts(), 8);
    ASSERT_EQ(mesh.getNumFaces(), 12);
    const Point3 centre(0.0f, 0.0f, 1.5f);
    int perMaterial[6] = {};
    for (const Face& face : mesh.faces) {
        const Point3 middle =
            (mesh.verts[face.v[0]] + mesh.verts[face.v[1]] + mesh.verts[face.v[2]]) / 3.0f;
        // In a convex solid, a face points outward exactly when its normal has a positive dot
        // product with the vector from the centre to the face. The centre is at half the height,
        // 1.5.
        EXPECT_GT(faceNormal(mesh, face) % (middle - centre), 0.0f);
        // Two visible edges per triangle: the third is the diagonal shared with the other half of
        // the quad.
        EXPECT_EQ(face.getEdgeVis(0) + face.getEdgeVis(1) + face.getEdgeVis(2), 2);
        // Stops the test before an ID of 6 or more could index past the end of perMaterial.
        ASSERT_LT(face.getMatID(), 6);
        ++perMaterial[face.getMatID()];
    }
    for (int count : perMaterial)
        EXPECT_EQ(count, 2);
    for (const Point3& p : mesh.verts) {
        EXPECT_EQ(std::fabs(p.x), 1.0f);
        EXPECT_EQ(std::fabs(p.y), 2.0f);
        EXPECT_TRUE(p.z == 0.0f || p.z == 3.0f);
    }

    ConvertedObject poly(&box, 0, polyObjectClassID);
    const MNMesh& mm = static_cast<PolyObject*>(poly.get())->mm;
    ASSERT_EQ(mm.numf(), 6);
    for (const MNFace& face : mm.f)
        EXPECT_EQ(face.deg(), 4);
    // Six quads have 24 sides, and each edge is shared by two of them, which leaves 12. A second
    // face on every edge shows that the surface is closed.
    ASSERT_EQ(mm.nume(), 12);
    for (const MNEdge& edge : mm.e)
        EXPECT_GE(edge.f2, 0);
}

TEST(MNMesh, TriangulatesLiveFacesAsFansAndSkipsDeadOnes) {
    MNMesh mm;
    for (int i = 0; i < 5; ++i) {
        // The step is a fifth of a full turn in radians, which places the five vertices on a
        // regular pentagon.
        const float angle = 1.2566371f * static_cast<float>(i);
        mm.NewVert({std::cos(angle), std::sin(angle), 0.0f});
    }
    mm.NewVert({5.0f, 5.0f, 0.0f});
    const int pentagon = mm.NewFace({0, 1, 2, 3, 4}, 3, 8);
    // This triangle shares the side 0-1 with the pentagon and is the only face using vertex 5.
    // Counted as live, it would raise the edge total from 5 to 7.
    const int dead = mm.NewFace({0, 1, 5});
    mm.f[static_cast<size_t>(dead)].SetFlag(MN_DEAD);
    mm.f[static_cast<size_t>(pentagon)].SetFlag(MN_SEL);
    mm.v[5].flags |= MN_SEL;
    // Edges are built only after the flags are set, so the dead face contributes none.
    mm.FillInMesh();
    EXPECT_EQ(mm.nume(), 5);

    Mesh mesh;
    mm.OutToTri(mesh);
    // Vertex 5 is still output although no live face uses it, so vertex indices carry over
    // unchanged.
    ASSERT_EQ(mesh.getNumVerts(), 6);
    ASSERT_EQ(mesh.getNumFaces(), 3);
    struct Expected {
        int v[3];
        bool visible[3];
    };
    // The fan starts at the pentagon's first corner, making triangle i equal to (0, i+1, i+2).
    // Edge k runs from corner k to the next one. Sides of the pentagon stay visible and the two
    // cuts, 0-2 and 0-3, are hidden in both triangles that meet there.
    const Expected expected[] = {
        {{0, 1, 2}, {true, true, false}},
        {{0, 2, 3}, {false, true, false}},
        {{0, 3, 4}, {false, true, true}},
    };
    for (int i = 0; i < 3; ++i) {
        const Face& face = mesh.faces[static_cast<size_t>(i)];
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(face.v[k], static_cast<std::uint32_t>(expected[i].v[k])) << i;
            EXPECT_EQ(face.getEdgeVis(k), expected[i].visible[k]) << i << k;
        }
        // The material 3, the smoothing group 8 and the selection of the polygon pass to all its
        // triangles.
        EXPECT_EQ(face.getMatID(), 3);
        EXPECT_EQ(face.smGroup, 8u);
        EXPECT_TRUE(mesh.faceSel[i]);
    }
    EXPECT_EQ(mesh.vertSel.NumberSet(), 1);
    EXPECT_TRUE(mesh.vertSel[5]);

    // A face needs at least three corners, and with six vertices the highest valid index is 5.
    EXPECT_THROW(mm.NewFace({0, 1}), std::invalid_argument);
    EXPECT_THROW(mm.NewFace({0, 1, 6}), std::invalid_argument);
}

TEST(MNMesh, TakesTrianglesWithSharedEdgesAndSelections) {
    Mesh mesh = planeGrid(2.0f, 2.0f, 1, 1);
    mesh.faces[1].setMatID(7);
    mesh.faceSel.Set(1);
    MNMesh mm;
    mm.SetFromTri(mesh);
    ASSERT_EQ(mm.numf(), 2);
    // Two triangles have six sides; the diagonal is common to both, leaving five edges.
    EXPECT_EQ(mm.nume(), 5);
    int shared = 0;
    // A negative f2 marks an edge with one face only, so this counts the inner edges.
    for (const MNEdge& edge : mm.e)
        shared += edge.f2 >= 0;
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(mm.f[1].material, 7);
    EXPECT_FALSE(mm.f[0].GetFlag(MN_SEL));
    EXPECT_TRUE(mm.f[1].GetFlag(MN_SEL));
}

TEST(Mesh, FaceFlagsSelectionsAndMapChannelsFollowTheCounts) {
    Face face;
    face.setMatID(0x1234);
    face.setEdgeVis(1, false);
    // The material ID fills the upper 16 bits of the flags and the edge visibility bits sit below.
    // A new face has all three edges visible, so hiding edge 1 leaves EDGE_A and EDGE_C.
    EXPECT_EQ(face.flags, 0x12340000u | EDGE_A | EDGE_C);
    EXPECT_EQ(face.getMatID(), 0x1234);

    Mesh mesh = planeGrid(2.0f, 2.0f, 2, 2);
    ASSERT_EQ(mesh.getNumFaces(), 8);
    ASSERT_EQ(mesh.getNumVerts(), 9);
    mesh.faceSel.Set(3);
    mesh.setMapSupport(1);
    EXPECT_EQ(mesh.Map(1).tf.size(), 8u);
    // The count runs up to the highest channel in use, so channel 1 alone gives 2. Removing it
    // below brings the count to 0.
    EXPECT_EQ(mesh.getNumMaps(), 2);
    // Growing the face count must enlarge the selection and the channel's face list with it, and
    // keep the bit already set.
    mesh.setNumFaces(10);
    EXPECT_EQ(mesh.faceSel.GetSize(), 10);
    EXPECT_TRUE(mesh.faceSel[3]);
    EXPECT_EQ(mesh.Map(1).tf.size(), 10u);
    mesh.setMapSupport(1, false);
    EXPECT_EQ(mesh.getNumMaps(), 0);
    // Asking about an unused channel just answers false, whereas switching on channel 100 throws.
    // Selection bits are range checked too: with ten faces, 0 to 9 are valid.
    EXPECT_FALSE(mesh.mapSupport(99));
    EXPECT_THROW(mesh.setMapSupport(100), std::out_of_range);
    EXPECT_THROW(mesh.faceSel.Set(10), std::out_of_range);
    EXPECT_THROW(mesh.faceSel[-1], std::out_of_range);
}

TEST(PlaneGrid, LaysQuadsOutRowByRowWithTheirDiagonalHidden) {
    const Mesh mesh = planeGrid(2.0f, 2.0f, 2, 2);
    EXPECT_EQ(mesh.verts.front(), Point3(-1.0f, -1.0f, 0.0f));
    EXPECT_EQ(mesh.verts.back(), Point3(1.0f, 1.0f, 0.0f));
    // Face pairs per quad: lower left, lower right, upper left, upper right.
    const Point3 quadCentres[] = {
        {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    for (int i = 0; i < 8; ++i) {
        const Face& face = mesh.faces[static_cast<size_t>(i)];
        EXPECT_GT(faceNormal(mesh, face).z, 0.0f);
        EXPECT_FALSE(face.getEdgeVis(2));
        // Edge 2 joins corners 2 and 0. Its midpoint is the quad's centre only if it is the
        // diagonal, which also identifies the quad: faces 4 and 5 belong to quad 2, centred on
        // (-0.5, 0.5).
        const Point3 diagonalMiddle = (mesh.verts[face.v[0]] + mesh.verts[face.v[2]]) / 2.0f;
        EXPECT_EQ(diagonalMiddle, quadCentres[i / 2]) << i;
    }
}

TEST(BezierShape, FlattensSplinesToKnotPointsOrCurvePoints) {
    // The empty second list still makes a spline, which must come out as a line without points
    // rather than be dropped.
    BezierShape shape = shapeFromPointLists(
        {{{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 0.0f}}, {}}, false);
    Spline3D* curved = shape.GetSpline(0);
    curved->SetKnotType(0, KTYPE_BEZIER);
    curved->SetOutVec(0, {0.0f, 2.0f, 0.0f});
    curved->SetInVec(1, {4.0f, 2.0f, 0.0f});
    curved->SetClosed();

    struct Case {
        int steps;
        bool optimize;
        std::vector<Point3> points;
    };
    // Steps are the points inserted between two knots. With one step, the curved segment's
    // midpoint is (P0 + 3 out + 3 in + P1) / 8: x = (12 + 4) / 8 = 2 and y = (6 + 6) / 8 = 1.5.
    // Optimizing leaves out the inserted points on the two straight segments, so six points become
    // four.
    const Case cases[] = {
        {0, false, {{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 0.0f}}},
        {1,
         false,
         {{0.0f, 0.0f, 0.0f},
          {2.0f, 1.5f, 0.0f},
          {4.0f, 0.0f, 0.0f},
          {4.0f, 2.0f, 0.0f},
          {4.0f, 4.0f, 0.0f},
          {2.0f, 2.0f, 0.0f}}},
        {1, true, {{0.0f, 0.0f, 0.0f}, {2.0f, 1.5f, 0.0f}, {4.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 0.0f}}},
    };
    for (const Case& c : cases) {
        PolyShape poly;
        shape.MakePolyShape(poly, c.steps, c.optimize);
        ASSERT_EQ(poly.numLines(), 2);
        EXPECT_TRUE(poly.lines[0].closed);
        EXPECT_EQ(poly.lines[1].numPts(), 0);
        ASSERT_EQ(poly.lines[0].numPts(), static_cast<int>(c.points.size())) << c.steps;
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(poly.lines[0].pts[i].p, c.points[i]) << c.steps << " point " << i;
        }
    }
    EXPECT_EQ(shape.GetSpline(2), nullptr);
}

TEST(BezierShape, KeepsOneSelectionBitPerSpline) {
    BezierShape shape = shapeFromPointLists(
        {{{0.0f, 0.0f, 0.0f}}, {{1.0f, 0.0f, 0.0f}}, {{2.0f, 0.0f, 0.0f}}}, true);
    ASSERT_EQ(shape.splineSel.GetSize(), 3);
    shape.splineSel.Set(2);
    // Deleting the first spline moves the others down by one, and the selection has to move along:
    // the bit at 2 ends up at 1.
    shape.DeleteSpline(0);
    EXPECT_EQ(shape.SplineCount(), 2);
    EXPECT_EQ(shape.splineSel.GetSize(), 2);
    EXPECT_FALSE(shape.splineSel[0]);
    EXPECT_TRUE(shape.splineSel[1]);
    EXPECT_EQ(shape.GetSpline(1)->GetKnotPoint(0), Point3(2.0f, 0.0f, 0.0f));
    // Deleting a spline that does not exist changes nothing, unlike reading a missing knot, which
    // throws.
    shape.DeleteSpline(5);
    EXPECT_EQ(shape.SplineCount(), 2);
    EXPECT_THROW(shape.GetSpline(0)->GetKnotPoint(1), std::out_of_range);
}

TEST(CircleShape, IsNotAnEditableSplineButFlattensAndConvertsToOne) {
    CircleShape circle(10.0f);
    PolyShape knots;
    circle.MakePolyShape(0, knots, 0, false);
    ASSERT_EQ(knots.numLines(), 1);
    EXPECT_TRUE(knots.lines[0].closed);
    // With no steps, only the four knots remain.
    ASSERT_EQ(knots.lines[0].numPts(), 4);
    EXPECT_EQ(knots.lines[0].pts[1].p, Point3(0.0f, 10.0f, 0.0f));

    PolyShape curve;
    circle.MakePolyShape(0, curve, 5, false);
    // Four segments, each giving its knot and five inserted points: 4 * 6 = 24. The tolerance
    // below leaves room for the small radial error of a cubic drawn as a quarter circle.
    EXPECT_EQ(curve.lines[0].numPts(), 24);
    for (const PolyPt& pt : curve.lines[0].pts)
        EXPECT_NEAR(pt.p.Length(), 10.0f, 0.005f);

    ConvertedObject converted(&circle, 0, splineShapeClassID);
    auto* spline = dynamic_cast<SplineShape*>(converted.get());
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->shape.SplineCount(), 1);
    EXPECT_EQ(spline->shape.GetSpline(0)->GetKnotType(0), KTYPE_BEZIER);
}

TEST(ShapeBuilders, RectangleOutlineRunsAnticlockwiseFromTheLowestCorner) {
    // The two corners are opposite ones in mixed order, so the smaller x comes from the second and
    // the smaller y from it as well. The whole outline lies at z = 1, not at the other corner's 7.
    const std::vector<Point3> outline = rectangleOutline({3.0f, 5.0f, 1.0f}, {-1.0f, 2.0f, 7.0f});
    const std::vector<Point3> expected = {
        {-1.0f, 2.0f, 1.0f}, {3.0f, 2.0f, 1.0f}, {3.0f, 5.0f, 1.0f}, {-1.0f, 5.0f, 1.0f}};
    EXPECT_EQ(outline, expected);
}

TEST(MeshBuilders, RefuseFacesOnMissingVertices) {
    // Index 2 is one past the end of two vertices; the next call tries a negative index.
    EXPECT_THROW(meshFromLists({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, {{0, 1, 2}}),
                 std::invalid_argument);
    EXPECT_THROW(
        meshFromLists({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, {{0, 1, -1}}),
        std::invalid_argument);
    const Mesh mesh =
        meshFromLists({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, {{0, 1, 2}});
    EXPECT_EQ(mesh.faceSel.GetSize(), 1);
    EXPECT_EQ(mesh.vertSel.GetSize(), 3);
}

}  // namespace
