/*
 * Checks how face normals are made consistent across a mesh, along with the helpers for face
 * centroids and shared edges. In poly meshes the selected faces are seeds: each keeps its side,
 * and the faces connected to it through live neighbours are turned to match. The tests flip chosen
 * faces of a flat grid, run the pass and read each normal's z, so +1 is up and -1 is down. Further
 * cases cover perpendicular faces, leftover flags and a mesh of over 100,000 faces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/scene/mesh_builders.h"
#include "host/scene/mn_mesh.h"
#include "plugin/face_orientation.h"

namespace {

// A grid of n x n unit quads in z = 0, all facing +Z; face r * n + c is the
// quad in row r, column c.
MNMesh quadGrid(int n) {
    MNMesh mesh;
    for (int r = 0; r <= n; ++r) {
        for (int c = 0; c <= n; ++c)
            mesh.NewVert({static_cast<float>(c), static_cast<float>(r), 0.0f});
    }
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // Each row has n + 1 vertices. For n = 3 the middle face (r = 1, c = 1) has a = 5 and
            // corners 5, 6, 10, 9, which run counter-clockwise seen from above and so face +Z.
            const int a = r * (n + 1) + c;
            mesh.NewFace({a, a + 1, a + n + 2, a + n + 1});
        }
    }
    // Fills in the edges that connect neighbouring faces.
    mesh.FillInMesh();
    return mesh;
}

// The entries of dead faces mean nothing; callers must overwrite or skip them.
std::vector<float> upness(const MNMesh& mesh) {
    std::vector<float> up;
    for (int f = 0; f < mesh.numf(); ++f)
        up.push_back(mesh.GetFaceNormal(f, true).z);
    return up;
}

TEST(MeshFaceCentroid, IsTheMeanOfTheThreeCorners) {
    const Mesh mesh =
        meshFromLists({{0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {0.0f, 6.0f, 9.0f}}, {{0, 1, 2}});
    // By axis: (0 + 3 + 0) / 3 = 1, (0 + 0 + 6) / 3 = 2 and (0 + 0 + 9) / 3 = 3.
    const Point3 centre = meshFaceCentroid(mesh, 0);
    EXPECT_NEAR(centre.x, 1.0f, 1e-6f);
    EXPECT_NEAR(centre.y, 2.0f, 1e-6f);
    EXPECT_NEAR(centre.z, 3.0f, 1e-6f);
}

TEST(SharedFaceEdge, GivesTheFirstTwoCommonCornersInTheFirstFacesOrder) {
    const Mesh mesh = meshFromLists({{0.0f, 0.0f, 0.0f},
                                     {1.0f, 0.0f, 0.0f},
                                     {0.0f, 1.0f, 0.0f},
                                     {1.0f, 1.0f, 0.0f},
                                     {2.0f, 2.0f, 0.0f},
                                     {3.0f, 3.0f, 0.0f},
                                     {4.0f, 4.0f, 0.0f}},
                                    {{0, 1, 2}, {2, 1, 3}, {3, 2, 0}, {4, 5, 6}, {2, 5, 6}});
    struct Case {
        int a, b;
        bool shared;
        int pair[2];
    };
    // Swapping the faces swaps the pair, as the order follows the first face: 0 and 1 share {1,
    // 2}, while 1 and 0 give {2, 1}. One common corner is not an edge, but it is still written to
    // the first slot. A face compared with itself stops after two corners.
    const Case cases[] = {
        {0, 1, true, {1, 2}},    {1, 0, true, {2, 1}},   {0, 2, true, {0, 2}},
        {0, 3, false, {-1, -1}}, {0, 4, false, {2, -1}}, {0, 0, true, {0, 1}},
    };
    for (const Case& c : cases) {
        // Neither a valid result nor -1 here, so a slot left unwritten shows up even when no edge
        // is shared.
        int pair[2] = {7, 7};
        EXPECT_EQ(sharedFaceEdge(mesh, c.a, c.b, pair), c.shared) << c.a << "," << c.b;
        EXPECT_EQ(pair[0], c.pair[0]) << c.a << "," << c.b;
        EXPECT_EQ(pair[1], c.pair[1]) << c.a << "," << c.b;
    }
}

TEST(UnifyPolyNormals, FollowsEachSelectedFaceAcrossItsPiece) {
    struct Case {
        const char* what;
        std::vector<int> flipped;
        std::vector<int> selected;
        std::vector<int> dead;
        // Per face of a 3 x 3 grid: +1 facing up, -1 down, afterwards; 0 dead.
        std::vector<float> up;
    };
    // The result follows the seed, not the majority: one flipped seed in the centre turns the
    // whole grid down. In the last case face 8 stays down because the dead row keeps the seed at
    // face 1 from reaching it.
    const Case cases[] = {
        {"no seed: nothing turns", {2, 4}, {}, {}, {1, 1, -1, 1, -1, 1, 1, 1, 1}},
        {"a flipped seed keeps its side", {2, 4}, {4}, {}, {-1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"a seed in the corner", {2, 4, 8}, {0}, {}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        // The dead middle row cuts the grid in two pieces with a seed each.
        {"two pieces, two seeds", {0, 8}, {1, 7}, {3, 4, 5}, {1, 1, 1, 0, 0, 0, 1, 1, 1}},
        {"a piece without seed", {0, 8}, {1}, {3, 4, 5}, {1, 1, 1, 0, 0, 0, 1, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MNMesh mesh = quadGrid(3);
        for (int f : c.flipped)
            mesh.FlipNormal(f);
        for (int f : c.selected)
            mesh.f[static_cast<size_t>(f)].SetFlag(MN_SEL);
        for (int f : c.dead)
            mesh.f[static_cast<size_t>(f)].SetFlag(MN_DEAD);
        unifyPolyNormals(mesh);
        // Dead faces are set to 0 so that the comparison does not depend on whether their normals
        // were touched.
        std::vector<float> up = upness(mesh);
        for (int f : c.dead)
            up[static_cast<size_t>(f)] = 0.0f;
        EXPECT_EQ(up, c.up);
    }
}

TEST(UnifyPolyNormals, LetsTheCentroidsDecideBetweenPerpendicularFaces) {
    // A floor facing up and a wall standing on its far edge; a wall facing
    // the floor's side (-Y) runs the shared edge against the floor.
    struct Case {
        const char* what;
        std::vector<int> wall;
        bool turned;
    };
    // The floor runs the shared edge from vertex 2 to 3. The first wall runs it from 3 to 2, which
    // already matches; the second runs it from 2 to 3 like the floor and has to turn. The two
    // normals are at right angles, so their dot product is 0 and cannot tell the cases apart.
    const Case cases[] = {
        {"wall facing the floor's side", {3, 2, 4, 5}, false},
        {"wall facing away", {2, 3, 5, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MNMesh mesh;
        for (const Point3& p :
             {Point3(0.0f, 0.0f, 0.0f), Point3(1.0f, 0.0f, 0.0f), Point3(1.0f, 1.0f, 0.0f),
              Point3(0.0f, 1.0f, 0.0f), Point3(1.0f, 1.0f, 1.0f), Point3(0.0f, 1.0f, 1.0f)})
            mesh.NewVert(p);
        mesh.NewFace({0, 1, 2, 3});
        mesh.NewFace(c.wall);
        mesh.FillInMesh();
        mesh.f[0].SetFlag(MN_SEL);
        const Point3 before = mesh.GetFaceNormal(1, true);
        // The wall must face straight along y, or the sign check after the pass would prove
        // nothing.
        ASSERT_EQ(std::fabs(before.y), 1.0f);
        unifyPolyNormals(mesh);
        EXPECT_EQ(mesh.GetFaceNormal(1, true).y, c.turned ? -before.y : before.y);
        EXPECT_EQ(mesh.GetFaceNormal(0, true).z, 1.0f);
    }
}

TEST(UnifyPolyNormals, IgnoresMarksLeftOnTheMeshAndMarksTheFacesItReached) {
    MNMesh mesh = quadGrid(3);
    mesh.FlipNormal(8);
    mesh.f[0].SetFlag(MN_SEL);
    mesh.f[4].SetFlag(MN_DEAD);
    // Stale flags on every face and edge would make a pass that trusted them treat the whole grid
    // as done and leave face 8 down.
    for (MNFace& face : mesh.f)
        face.flags |= kOrientedFace | kOrientationMark;
    for (MNEdge& edge : mesh.e)
        edge.flags |= kOrientationMark;
    unifyPolyNormals(mesh);
    // With the centre dead, face 8 is still reached around the rim, for example through faces 1, 2
    // and 5.
    EXPECT_EQ(upness(mesh)[8], 1.0f);
    for (int f = 0; f < mesh.numf(); ++f) {
        // The dead face began with the flag set, so it must be cleared there as well as set on the
        // reached faces.
        EXPECT_EQ(mesh.f[static_cast<size_t>(f)].GetFlag(kOrientedFace), f != 4) << f;
        EXPECT_FALSE(mesh.f[static_cast<size_t>(f)].GetFlag(kOrientationMark)) << f;
    }
    for (const MNEdge& edge : mesh.e)
        EXPECT_FALSE(edge.GetFlag(kOrientationMark));
}

TEST(FaceOrientation, OrientsATerrainOfAHundredThousandFaces) {
    // A spread that recursed once per reached face would overflow the stack
    // here, and one that rescanned the mesh per face would run for hours.
    Mesh mesh = planeGrid(100.0f, 100.0f, 224, 224);
    // 224 x 224 cells of two triangles make 100,352 faces.
    ASSERT_GT(mesh.getNumFaces(), 100000);
    // Turns about a third of the faces over. Face 0 is spared and face 1 flipped in its place,
    // which leaves the poly mesh's seed facing up.
    for (int f = 0; f < mesh.getNumFaces(); f += 3)
        mesh.FlipNormal(f == 0 ? 1 : f);
    MNMesh poly;
    // Copied after the flips and before either pass, so both meshes start with the same mixed
    // normals.
    poly.SetFromTri(mesh);
    poly.f[0].SetFlag(MN_SEL);

    unifyMeshNormals(mesh);
    unifyPolyNormals(poly);
    // Counts downward faces of both meshes together; a single one in either fails the test.
    int down = 0;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        down += mesh.FaceNormal(f).z < 0.0f;
        down += poly.GetFaceNormal(f).z < 0.0f;
    }
    EXPECT_EQ(down, 0);
}

}  // namespace
