/*
 * Tests sub-object levels, knot and segment selections, the flattening of splines into lines, the
 * log of redraw requests, and ray hits on polygon meshes. The tests build their own objects, apart
 * from the redraw test, which uses the shared scene interface and resets it first and last.
 * Selections are kept as bit arrays per spline whose sizes follow the knots when UpdateSels is
 * called, so an edit of a spline has to be followed by that call. The ray test compares
 * IntersectRay with distances that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/interface.h"
#include "host/scene/poly_builders.h"
#include "host/scene/poly_object.h"
#include "host/scene/shape_builders.h"
#include "host/scene/spline_shape.h"
#include "host/scene/tri_object.h"

namespace {

// Lists the set positions in ascending order, so comparing with a list also proves that no other
// bit is set.
std::vector<int> setBits(const BitArray& bits) {
    std::vector<int> set;
    for (int i = 0; i < bits.GetSize(); ++i) {
        if (bits[i])
            set.push_back(i);
    }
    return set;
}

TEST(SubObjectSelection, LevelsStayWithinWhatEachObjectHas) {
    struct Case {
        const char* what;
        std::unique_ptr<Object> object;
        // The highest level the object accepts; 0 means it has no sub-object levels.
        int top;
    };
    Case cases[] = {
        {"editable mesh", std::make_unique<TriObject>(), 3},
        {"editable poly", std::make_unique<PolyObject>(), 3},
        {"editable spline", std::make_unique<SplineShape>(), 3},
        {"box", std::make_unique<BoxObject>(1.0f, 1.0f, 1.0f), 0},
        {"camera", std::make_unique<CameraObject>(), 0},
    };
    for (Case& c : cases) {
        Object& object = *c.object;
        EXPECT_EQ(object.GetSubselState(), 0) << c.what;
        // Runs one step past the widest range, 0 to 3, on both sides.
        for (int level = -1; level <= 4; ++level) {
            // Back to 0 first, so that a refused level reads as 0. Otherwise a refused 4 would
            // still show the 3 set in the round before.
            object.SetSubSelState(0);
            object.SetSubSelState(level);
            const bool known = level >= 0 && level <= c.top;
            EXPECT_EQ(object.GetSubselState(), known ? level : 0) << c.what << " " << level;
        }
    }
}

TEST(SubObjectSelection, KnotAndSegmentSelectionsFollowTheSplines) {
    // An open spline of 3 knots (2 segments) and a closed one of 4 (4 segments).
    BezierShape shape = shapeFromPointLists(
        {{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
         {{0.0f, 5.0f, 0.0f}, {1.0f, 5.0f, 0.0f}, {1.0f, 6.0f, 0.0f}, {0.0f, 6.0f, 0.0f}}},
        false);
    // Closing adds the segment from the last knot back to the first: 4 knots then have 4 segments
    // instead of 3.
    shape.GetSpline(1)->SetClosed();
    shape.UpdateSels();
    ASSERT_EQ(shape.vertSel.size(), 2u);
    ASSERT_EQ(shape.segSel.size(), 2u);
    // Three bits per knot, so 3 knots give 9 and 4 give 12. Segments have one bit: 2 for the open
    // spline of 3 knots, 4 for the closed one.
    EXPECT_EQ(shape.vertSel[0].GetSize(), 9);
    EXPECT_EQ(shape.vertSel[1].GetSize(), 12);
    EXPECT_EQ(shape.segSel[0].GetSize(), 2);
    EXPECT_EQ(shape.segSel[1].GetSize(), 4);

    // A knot added later: the sizes follow on the next update, the bits stay.
    shape.vertSel[1].Set(4);
    shape.segSel[1].Set(3);
    shape.GetSpline(1)->AddKnot(SplineKnot::corner({-1.0f, 6.0f, 0.0f}));
    shape.UpdateSels();
    EXPECT_EQ(shape.vertSel[1].GetSize(), 15);
    EXPECT_EQ(shape.segSel[1].GetSize(), 5);
    EXPECT_EQ(setBits(shape.vertSel[1]), std::vector<int>{4});
    EXPECT_EQ(setBits(shape.segSel[1]), std::vector<int>{3});

    // Deleting a spline takes its selections with it; a new one starts empty.
    shape.DeleteSpline(0);
    ASSERT_EQ(shape.vertSel.size(), 1u);
    // The second spline has moved down to index 0 and its bits have moved with it, without a call
    // of UpdateSels.
    EXPECT_EQ(setBits(shape.vertSel[0]), std::vector<int>{4});
    shape.NewSpline();
    ASSERT_EQ(shape.segSel.size(), 2u);
    EXPECT_EQ(shape.segSel[1].GetSize(), 0);
}

TEST(SubObjectSelection, ShapesFlattenWithTheirOwnStepsAndTellClosedLines) {
    // One curved segment from (0,0,0) to (3,0,0) with handles lifting it in y.
    BezierShape shape;
    Spline3D* spline = shape.NewSpline();
    // After the type come the knot, its incoming handle and its outgoing handle, as positions and
    // not as offsets from the knot. The y values along the curve are 0, 1, 1, 0.
    spline->AddKnot({KTYPE_BEZIER, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}});
    spline->AddKnot({KTYPE_BEZIER, {3.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f}, {3.0f, 0.0f, 0.0f}});
    EXPECT_EQ(shape.steps, 6);
    // Two values, so that a step count fixed inside MakePolyShape would fail in one of the rounds.
    for (int steps : {6, 2}) {
        shape.steps = steps;
        PolyShape lines;
        shape.MakePolyShape(lines, shape.steps, false);
        ASSERT_EQ(lines.numLines(), 1);
        EXPECT_FALSE(lines.lines[0].IsClosed());
        // The two knots plus one point per step between them: 8 points for 6 steps, 4 for 2.
        ASSERT_EQ(lines.lines[0].numPts(), 2 + steps);
        // Points at parameters k / (steps + 1) of the cubic, by its formula.
        for (int k = 1; k <= steps; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(steps + 1);
            // Both knots have y = 0, so just the two handle terms of the cubic remain. For 2 steps
            // and k = 1, u is 1/3 and y is 4/9 + 2/9 = 2/3.
            const float y = 3.0f * u * (1.0f - u) * (1.0f - u) + 3.0f * u * u * (1.0f - u);
            EXPECT_NEAR(lines.lines[0][k].p.y, y, 1e-6f) << steps << " " << k;
        }
    }
    spline->SetClosed();
    PolyShape lines;
    // With 0 steps no points are put between the knots, yet the line must still be marked as
    // closed.
    shape.MakePolyShape(lines, 0, false);
    EXPECT_TRUE(lines.lines[0].IsClosed());
}

TEST(SubObjectSelection, RedrawsKeepTheirFlags) {
    Interface* scene = GetCOREInterface();
    scene->resetScene();
    // A call without flags is logged as REDRAW_NORMAL. In the next call the logged value is the
    // second argument, 1, and not the 5.
    scene->RedrawViews(0);
    scene->RedrawViews(5, 1);
    EXPECT_EQ(scene->redrawFlags(), (std::vector<DWORD>{REDRAW_NORMAL, 1}));
    EXPECT_EQ(scene->redrawCount(), 2);
    scene->resetScene();
    EXPECT_TRUE(scene->redrawFlags().empty());
}

// Face 0: the unit square at z = 0. Face 1: a pentagon at z = 2 over
// x 0..2, y 0..1 (its fan's last triangle covers x > 1). Face 2: a dead
// square at z = 1 that rays must pass through.
MNMesh layeredFaces() {
    MNMesh mesh = polyFromLists({{0.0f, 0.0f, 0.0f},
                                 {1.0f, 0.0f, 0.0f},
                                 {1.0f, 1.0f, 0.0f},
                                 {0.0f, 1.0f, 0.0f},
                                 {0.0f, 0.0f, 2.0f},
                                 {1.0f, 0.0f, 2.0f},
                                 {2.0f, 0.5f, 2.0f},
                                 {1.0f, 1.0f, 2.0f},
                                 {0.0f, 1.0f, 2.0f},
                                 {-1.0f, -1.0f, 1.0f},
                                 {3.0f, -1.0f, 1.0f},
                                 {3.0f, 3.0f, 1.0f},
                                 {-1.0f, 3.0f, 1.0f}},
                                {{0, 1, 2, 3}, {4, 5, 6, 7, 8}, {9, 10, 11, 12}});
    // The square spans -1 to 3 in x and y, wide enough to lie in the way of the rays aimed at the
    // live faces. If it counted, the ray going down from z = 1.5 would stop at 0.5 instead of
    // reaching face 0 at 1.5.
    mesh.f[2].SetFlag(MN_DEAD);
    return mesh;
}

TEST(PolyRayIntersection, FindsTheNearestFaceAheadFromEitherSide) {
    const MNMesh mesh = layeredFaces();
    struct Case {
        const char* what;
        Point3 origin, direction;
        int face;  // -1: no hit
        // The hit is origin + at * direction, in units of the direction's length. From z = 5 to
        // the face at z = 2, direction -1 gives 3 and direction -2 gives 1.5. The slanted ray
        // reaches (0.25, 0.5, 2) at 1.
        float at;
        // The face's own normal, not turned towards the ray: it stays +1 when the face is hit from
        // below.
        float normalZ;
    };
    // Rays with NaN or infinite parts must count as misses and not produce a hit from invalid
    // arithmetic.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"from above: the upper face first",
         {0.5f, 0.5f, 5.0f},
         {0.0f, 0.0f, -1.0f},
         1,
         3.0f,
         1.0f},
        {"a longer direction scales the parameter",
         {0.5f, 0.5f, 5.0f},
         {0.0f, 0.0f, -2.0f},
         1,
         1.5f,
         1.0f},
        {"from between, downwards, through the dead face",
         {0.5f, 0.5f, 1.5f},
         {0.0f, 0.0f, -1.0f},
         0,
         1.5f,
         1.0f},
        {"from between, upwards, onto the back side",
         {0.5f, 0.5f, 1.5f},
         {0.0f, 0.0f, 1.0f},
         1,
         0.5f,
         1.0f},
        {"the pentagon's last fan triangle",
         {1.5f, 0.5f, 5.0f},
         {0.0f, 0.0f, -1.0f},
         1,
         3.0f,
         1.0f},
        {"slanted", {0.0f, 0.5f, 3.0f}, {0.25f, 0.0f, -1.0f}, 1, 1.0f, 1.0f},
        {"behind the origin", {0.5f, 0.5f, -1.0f}, {0.0f, 0.0f, -1.0f}, -1, 0, 0},
        {"beside everything", {5.0f, 5.0f, 5.0f}, {0.0f, 0.0f, -1.0f}, -1, 0, 0},
        {"in the plane of a face", {-5.0f, 0.5f, 2.0f}, {1.0f, 0.0f, 0.0f}, -1, 0, 0},
        {"zero direction", {0.5f, 0.5f, 5.0f}, {0.0f, 0.0f, 0.0f}, -1, 0, 0},
        {"NaN origin", {nan, 0.5f, 5}, {0.0f, 0.0f, -1.0f}, -1, 0, 0},
        {"infinite direction", {0.5f, 0.5f, 5.0f}, {0, 0, -inf}, -1, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting values that no expected result uses, so a write during a miss shows. The face
        // starts at -7 because -1 could be mistaken for a no-hit result.
        float at = -7.0f;
        Point3 normal(7.0f, 7.0f, 7.0f);
        int face = -7;
        const bool hit = mesh.IntersectRay(Ray{c.origin, c.direction}, at, normal, face);
        EXPECT_EQ(hit, c.face >= 0) << c.what;
        if (c.face < 0) {
            // A miss leaves the outputs alone.
            EXPECT_EQ(at, -7.0f) << c.what;
            EXPECT_EQ(face, -7) << c.what;
            continue;
        }
        EXPECT_EQ(face, c.face) << c.what;
        // The parameter comes from a float division, so it gets a tolerance, while the face index
        // must match exactly.
        EXPECT_NEAR(at, c.at, 1e-5f) << c.what;
        EXPECT_NEAR(normal.z, c.normalZ, 1e-6f) << c.what;
    }
}

}  // namespace
