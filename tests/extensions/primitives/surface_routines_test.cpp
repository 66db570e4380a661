// The routines the later builds carry beside their surface primitives.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "extensions/primitives/surface_routines.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/poly_builders.h"
#include "plugin/poly_access.h"
#include "tests/plugin/poly_fixture.h"

namespace {

// Checks the surface routines against small hand-built inputs whose answers can be worked out by
// eye. One test passes points and segments straight in; the others build a mesh, set mark,
// selection or dead flags where the routine depends on them, call it, then read back the returned
// index, the collected points or the changed flags. The tests share no mesh, so they can run in
// any order.
TEST(MatchPointToSegment, FindsWhereAPointLiesAlongASegment) {
    const Point3 a(0.0f, 0.0f, 0.0f), b(10.0f, 0.0f, 0.0f);
    struct Case {
        const char* what;
        Point3 p, a, b;
        float tol;
        bool matched;
        float t;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // t is the foot's share of the length: in the last row the segment runs 4 along z and the
    // point lies 1 along it, so t is 0.25. In "foot within tol of the start" the point is about
    // 0.00113 from a, more than tol, yet still matches with t held at 0, because its foot
    // overshoots by only 0.0008 and it lies 0.0008 off the line.
    const Case cases[] = {
        {"within tol of the start", {0.0005f, 0.0003f, 0.0f}, a, b, 0.001f, true, 0.0f},
        {"within tol of the end", {9.9995f, 0.0f, 0.0003f}, a, b, 0.001f, true, 1.0f},
        {"exactly on the segment", {2.5f, 0.0f, 0.0f}, a, b, 0.001f, true, 0.25f},
        {"exactly on the line past the end", {12.0f, 0.0f, 0.0f}, a, b, 0.001f, false, nan},
        {"exactly on the segment needs no tol", {5.0f, 0.0f, 0.0f}, a, b, 0.0f, true, 0.5f},
        {"beside the segment within tol", {7.5f, 0.0005f, 0.0f}, a, b, 0.001f, true, 0.75f},
        {"beside the segment beyond tol", {7.5f, 0.002f, 0.0f}, a, b, 0.001f, false, nan},
        {"foot within tol of the start", {-0.0008f, 0.0008f, 0.0f}, a, b, 0.001f, true, 0.0f},
        {"foot before the start", {-1.0f, 0.0005f, 0.0f}, a, b, 0.001f, false, nan},
        {"foot past the end", {11.0f, 0.0005f, 0.0f}, a, b, 0.001f, false, nan},
        {"a segment of no length", {0.0f, 0.0f, 0.0f}, a, a, 1.0f, false, nan},
        {"in space",
         {1.0003f, 2.0f, 4.0f},
         {1.0f, 2.0f, 3.0f},
         {1.0f, 2.0f, 7.0f},
         0.001f,
         true,
         0.25f},
    };
    for (const Case& c : cases) {
        float t = -7.0f;
        EXPECT_EQ(matchPointToSegment(c.p, c.a, c.b, c.tol, t), c.matched) << c.what;
        // t is compared only on a match, so the nan in the unmatched rows never reaches
        // EXPECT_NEAR, where it would always fail.
        if (c.matched) {
            EXPECT_NEAR(t, c.t, 1e-6f) << c.what;
        }
    }
}

// A 2 x 1 strip of quads on vertices 0..5 (row y = 0: 0, 1, 2; row y = 1: 3, 4, 5).
PolyLists strip() {
    PolyLists lists;
    lists.addGrid({0.0f, 1.0f, 2.0f}, {0.0f, 1.0f}, 0.0f);
    return lists;
}

TEST(SurfaceRoutines, NearestFlaggedVertexIsMeasuredInPlanAmongLiveMarkedOnes) {
    MNMesh mesh = polyFromLists({{0.0f, 0.0f, 0.0f},
                                 {3.0f, 0.0f, 0.0f},
                                 {1.0f, 0.0f, 50.0f},
                                 {0.5f, 0.0f, 0.0f},
                                 {0.0f, 2.0f, 0.0f}},
                                {{0, 1, 4}});
    const Point3 p(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(nearestFlaggedVertexXY(mesh, p), 0) << "nothing marked: the first vertex";
    mesh.v[1].flags |= MN_MARK;
    mesh.v[2].flags |= MN_MARK;
    // In plan vertex 2 is 1 away and vertex 1 is 3 away; measured in space, the height of 50 would
    // make vertex 1 win.
    EXPECT_EQ(nearestFlaggedVertexXY(mesh, p), 2) << "high above, yet nearest in plan";
    // At 0.5 this vertex is nearer than vertex 2, so only its dead flag keeps it from being
    // chosen.
    mesh.v[3].flags |= MN_MARK | MN_DEAD;
    EXPECT_EQ(nearestFlaggedVertexXY(mesh, p), 2) << "a dead vertex is no candidate";
    EXPECT_EQ(nearestFlaggedVertexXY(MNMesh(), p), -1);
}

TEST(SurfaceRoutines, SelectedPolyVerticesFollowTheLevel) {
    struct Case {
        int level;
        std::vector<int> expected;
    };
    // Vertex 5 is selected beforehand, edge 0 (0-1) and face 1 (1, 2, 5, 4).
    const Case cases[] = {
        {0, {0, 1, 2, 3, 4, 5}}, {1, {5}},          {2, {0, 1, 5}},
        {3, {0, 1, 5}},          {4, {1, 2, 4, 5}}, {5, {1, 2, 4, 5}},
    };
    for (const Case& c : cases) {
        // A new mesh for every level keeps flags left by one call from reaching the next.
        MNMesh mesh = strip().mesh();
        mesh.v[5].flags |= MN_SEL;
        mesh.e[0].flags |= MN_SEL;
        mesh.f[1].SetFlag(MN_SEL);
        PLine points;
        // A leftover point that must be gone afterwards: the routine replaces the contents of the
        // line instead of appending.
        points.append(Point3d(9.0, 9.0, 9.0));
        selectedPolyVertices(mesh, c.level, points);
        QVector<Point3d> expected;
        for (int vi : c.expected) {
            const Point3& p = mesh.v[static_cast<size_t>(vi)].p;
            expected.append(Point3d(p.x, p.y, p.z));
        }
        // QVector equality also compares order, so the points must come in ascending vertex index.
        EXPECT_EQ(static_cast<const QVector<Point3d>&>(points), expected) << c.level;
    }
}

TEST(SurfaceRoutines, CoplanarPolyFacesMergeAndFoldedOnesStay) {
    // Two coplanar quads and a third folded up along x = 2.
    PolyLists lists = strip();
    lists.vertices.push_back({2.0f, 0.0f, 1.0f});
    lists.vertices.push_back({2.0f, 1.0f, 1.0f});
    // The strip ends at vertex 5, so the two added above are 6 and 7. This face runs 5 to 2 where
    // quad 1 runs 2 to 5, which keeps the winding consistent across the fold.
    lists.faces.push_back({2, 6, 7, 5});
    MNMesh mesh = lists.mesh();
    removeCoplanarPolyEdges(mesh, 0.01f);
    EXPECT_FALSE(mesh.f[0].GetFlag(MN_DEAD));
    EXPECT_TRUE(mesh.f[1].GetFlag(MN_DEAD));
    EXPECT_FALSE(mesh.f[2].GetFlag(MN_DEAD));
    // Two quads less the shared edge 1-4 leave 4 + 4 - 2 = 6 sides; vertices 1 and 4 stay although
    // they now lie on straight runs.
    EXPECT_EQ(mesh.f[0].deg(), 6);
    EXPECT_TRUE(mesh.GetFaceNormal(0, true).Equals({0.0f, 0.0f, 1.0f}, 1e-6f));
    // The fold is now between the merged face and the third one.
    int shared = 0;
    for (const MNEdge& e : mesh.e)
        shared += !e.GetFlag(MN_DEAD) && e.f1 >= 0 && e.f2 >= 0 ? 1 : 0;
    EXPECT_EQ(shared, 1);
}

TEST(SurfaceRoutines, CoplanarMeshEdgesAreHiddenInBothFaces) {
    // Two coplanar triangles sharing 1-2 and a third folded along 1-3.
    Mesh mesh = meshFromLists({{0.0f, 0.0f, 0.0f},
                               {1.0f, 0.0f, 0.0f},
                               {0.0f, 1.0f, 0.0f},
                               {1.0f, 1.0f, 0.0f},
                               {2.0f, 0.0f, 1.0f}},
                              {{0, 1, 2}, {2, 1, 3}, {1, 4, 3}});
    hideCoplanarMeshEdges(mesh, 0.01f);
    // Edge e starts at corner e, so 1-2 is edge 1 of the first face and edge 0 of the second.
    const bool visible[3][3] = {{true, false, true}, {false, true, true}, {true, true, true}};
    for (int f = 0; f < 3; ++f) {
        for (int e = 0; e < 3; ++e)
            EXPECT_EQ(mesh.faces[static_cast<size_t>(f)].getEdgeVis(e), visible[f][e]) << f << e;
    }
}

}  // namespace
