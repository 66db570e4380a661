/*
 * Checks the geometry of editable splines and the render mesh that shapes can convert to. Splines
 * are built knot by knot with known handles, then tested for turning direction, reversal and
 * automatic handles against values worked out by hand. The last test turns shapes into wall meshes
 * through ConvertedObject, which depends on the render mesh being switched on first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/scene/circle_shape.h"
#include "host/scene/shape_builders.h"
#include "host/scene/spline_shape.h"
#include "host/scene/tri_object.h"

namespace {

// Both handles are placed on the knot itself, which makes every segment straight whatever the knot
// type.
Spline3D splineThrough(const std::vector<Point3>& points, bool closed, int type = KTYPE_CORNER) {
    Spline3D spline;
    for (const Point3& p : points)
        spline.AddKnot({type, p, p, p});
    spline.SetClosed(closed);
    return spline;
}

TEST(Spline3D, IsClockWiseBySignedAreaOfTheCurveClosedByAChord) {
    const std::vector<Point3> anticlockwise = {
        {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {4.0f, 3.0f, 0.0f}, {0.0f, 3.0f, 0.0f}};
    const std::vector<Point3> clockwise(anticlockwise.rbegin(), anticlockwise.rend());
    struct Case {
        const char* what;
        Spline3D spline;
        bool clockwise;
    };
    // Two knots whose handles bulge the segment to the left of its direction:
    // out along the bulge and back along the chord turns clockwise.
    Spline3D bulging;
    bulging.AddKnot({KTYPE_BEZIER, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f}});
    bulging.AddKnot({KTYPE_BEZIER, {3.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, {3.0f, 0.0f, 0.0f}});
    // A straight line and a single knot enclose no area and count as not clockwise. The bulging
    // spline also has only two knots, so its area comes entirely from the handles; looking at the
    // knot points alone would give zero.
    const Case cases[] = {
        {"closed anticlockwise", splineThrough(anticlockwise, true), false},
        {"closed clockwise", splineThrough(clockwise, true), true},
        {"open clockwise", splineThrough(clockwise, false), true},
        {"straight line", splineThrough({{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}}, false), false},
        {"one knot", splineThrough({{1.0f, 1.0f, 0.0f}}, false), false},
        {"bulging segment", bulging, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.spline.IsClockWise(), c.clockwise) << c.what;
}

TEST(Spline3D, ReverseKeepsTheCurveAndRunsItTheOtherWay) {
    Spline3D spline;
    spline.AddKnot({KTYPE_BEZIER, {0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}});
    spline.AddKnot({KTYPE_CORNER, {4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}});
    spline.AddKnot(
        {KTYPE_BEZIER_CORNER, {4.0f, 4.0f, 0.0f}, {5.0f, 3.0f, 0.0f}, {3.0f, 5.0f, 0.0f}});
    // Reversing three knots turns segment 0 into segment 1 and parameter u into 1 - u, so the
    // point at 0.25 has to be found again at 0.75.
    const Point3 middle = spline.InterpBezier3D(0, 0.25f);
    spline.Reverse();
    ASSERT_EQ(spline.KnotCount(), 3);
    EXPECT_EQ(spline.GetKnotPoint(0), Point3(4.0f, 4.0f, 0.0f));
    // In and out handles trade places along with the order of the knots; otherwise the curve
    // itself would change. Each knot type travels with its knot.
    EXPECT_EQ(spline.GetInVec(0), Point3(3.0f, 5.0f, 0.0f));
    EXPECT_EQ(spline.GetOutVec(0), Point3(5.0f, 3.0f, 0.0f));
    EXPECT_EQ(spline.GetKnotType(0), KTYPE_BEZIER_CORNER);
    EXPECT_EQ(spline.GetOutVec(2), Point3(-1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(spline.InterpBezier3D(1, 0.75f).Equals(middle, 1e-5f));
}

TEST(Spline3D, ComputeBezPointsSetsAutomaticAndCornerHandlesOnly) {
    Spline3D spline;
    // The handles start at values far from any expected result, so one that was not computed shows
    // up at once.
    spline.AddKnot({KTYPE_AUTO, {0.0f, 0.0f, 0.0f}, {9.0f, 9.0f, 9.0f}, {9.0f, 9.0f, 9.0f}});
    spline.AddKnot({KTYPE_AUTO, {3.0f, 0.0f, 0.0f}, {9.0f, 9.0f, 9.0f}, {9.0f, 9.0f, 9.0f}});
    spline.AddKnot({KTYPE_CORNER, {3.0f, 6.0f, 0.0f}, {9.0f, 9.0f, 9.0f}, {9.0f, 9.0f, 9.0f}});
    spline.AddKnot({KTYPE_BEZIER, {0.0f, 6.0f, 0.0f}, {9.0f, 9.0f, 9.0f}, {8.0f, 8.0f, 8.0f}});
    spline.ComputeBezPoints();
    // Open start: towards the one neighbour, a third of the way.
    EXPECT_EQ(spline.GetInVec(0), Point3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(spline.GetOutVec(0).Equals({1.0f, 0.0f, 0.0f}, 1e-6f));
    // Along the chord from (0, 0) to (3, 6), a third of each side's length.
    const Point3 chord = Normalize(Point3(3.0f, 6.0f, 0.0f));
    // The sides next to this knot are 3 and 6 long, which puts the handles 1 back and 2 forward
    // along the chord's direction.
    EXPECT_TRUE(spline.GetInVec(1).Equals(Point3(3.0f, 0.0f, 0.0f) - chord * 1.0f, 1e-6f));
    EXPECT_TRUE(spline.GetOutVec(1).Equals(Point3(3.0f, 0.0f, 0.0f) + chord * 2.0f, 1e-6f));
    // A corner's handles collapse onto its point, while the Bezier knot after it keeps the handles
    // it was given.
    EXPECT_EQ(spline.GetInVec(2), Point3(3.0f, 6.0f, 0.0f));
    EXPECT_EQ(spline.GetOutVec(2), Point3(3.0f, 6.0f, 0.0f));
    EXPECT_EQ(spline.GetOutVec(3), Point3(8.0f, 8.0f, 8.0f));
}

TEST(ShapeObject, ConvertsToAMeshOnlyWhileShowingItsRenderMesh) {
    SplineShape square(shapeFromPointLists(
        {{{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, {0.0f, 2.0f, 0.0f}},
         {{5.0f, 5.0f, 0.0f}, {6.0f, 5.0f, 0.0f}}},
        false));
    square.shape.GetSpline(0)->SetClosed();
    CircleShape circle(1.0f);
    // Without the render mesh, both shapes refuse to become a mesh, although the circle can
    // already become a spline. Switching it on adds the mesh conversion and takes nothing away.
    EXPECT_FALSE(square.CanConvertToType(triObjectClassID));
    EXPECT_FALSE(circle.CanConvertToType(triObjectClassID));
    EXPECT_TRUE(circle.CanConvertToType(splineShapeClassID));

    square.SetDispRenderMesh(true);
    // The thickness becomes the height of the wall, seen below as z = 0.5.
    square.renderThickness = 0.5f;
    circle.SetDispRenderMesh(true);
    EXPECT_TRUE(circle.CanConvertToType(triObjectClassID));
    EXPECT_TRUE(circle.CanConvertToType(splineShapeClassID));

    ConvertedObject wall(&square, 0, triObjectClassID);
    ASSERT_TRUE(wall);
    const Mesh& mesh = static_cast<TriObject*>(wall.get())->mesh;
    // Straight segments are not subdivided: 4 closed and 1 open segment, each
    // two triangles between its bottom and top corners.
    EXPECT_EQ(mesh.getNumVerts(), 12);
    // Five segments with two triangles each. The vertices are a bottom and a top one for each of
    // the six knots, with no extra pair for the closing segment.
    ASSERT_EQ(mesh.getNumFaces(), 10);
    EXPECT_EQ(mesh.faceSel.GetSize(), 10);
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const Face& face = mesh.faces[static_cast<size_t>(f)];
        EXPECT_EQ(face.getEdgeVis(0) + face.getEdgeVis(1) + face.getEdgeVis(2), 2) << f;
    }
    // The first segment runs along +X: the wall faces -Y, up to z = 0.5.
    EXPECT_TRUE(mesh.FaceNormal(0, true).Equals({0.0f, -1.0f, 0.0f}, 1e-6f));
    EXPECT_TRUE(mesh.FaceNormal(1, true).Equals({0.0f, -1.0f, 0.0f}, 1e-6f));
    // The top vertex follows directly after the bottom one of the same knot.
    EXPECT_EQ(mesh.verts[1], Point3(0.0f, 0.0f, 0.5f));

    ConvertedObject ring(&circle, 0, triObjectClassID);
    ASSERT_TRUE(ring);
    // Curved segments are subdivided: each of the circle's four is cut into kRenderSteps + 1
    // pieces of two triangles.
    EXPECT_EQ(static_cast<TriObject*>(ring.get())->mesh.getNumFaces(),
              2 * 4 * (ShapeObject::kRenderSteps + 1));
}

}  // namespace
