/*
 * Checks MNMesh face normals and flipping, the spreading of flags between vertices, edges and
 * faces, the merging of equal map vertices, and the conversion to and from Mesh. Apart from the
 * conversion test, the tests begin with the same pair of quads, and their expected values depend
 * on its vertex, edge and face numbers. Map channels are addressed by their index in the maps
 * list, so a test grows that list to one past the channel it wants and marks the channel
 * supported.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/scene/mesh_builders.h"
#include "host/scene/mn_mesh.h"

namespace {

// Two unit quads side by side in z = 0, facing +Z: face 0 on x in [0, 1],
// face 1 on x in [1, 2]; the edge between them is 1-4.
MNMesh twoQuads() {
    MNMesh mesh;
    // With y in the outer loop, vertices 0 1 2 lie along y = 0 and 3 4 5 along y = 1. The corner
    // lists 0 1 4 3 and 1 2 5 4 therefore run counter-clockwise seen from +Z.
    for (float y : {0.0f, 1.0f}) {
        for (float x : {0.0f, 1.0f, 2.0f})
            mesh.NewVert({x, y, 0.0f});
    }
    mesh.NewFace({0, 1, 4, 3});
    mesh.NewFace({1, 2, 5, 4});
    mesh.FillInMesh();
    return mesh;
}

TEST(MNMesh, FaceNormalFollowsTheCornerOrderAlsoOnABentFace) {
    MNMesh mesh = twoQuads();
    EXPECT_EQ(mesh.GetFaceNormal(0, true), Point3(0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(mesh.GetFaceNormal(0).z, 2.0f);  // twice the area
    // Corner 4 lifted: the face is not flat, its normal still leans up.
    mesh.v[4].p.z = 0.5f;
    // The diagonals of the bent face are (1, 1, 0) and (-1, 1, 0.5). Their cross product is (0.5,
    // -0.5, 2), whose unit z is about 0.94, so 0.8 leaves some room.
    const Point3 bent = mesh.GetFaceNormal(1, true);
    EXPECT_GT(bent.z, 0.8f);
    EXPECT_NEAR(bent.Length(), 1.0f, 1e-6f);
    // A repeated corner leaves the face without area. Its normal has no length to divide by, and
    // the result must be Point3() and not NaN, which would fail the comparison.
    mesh.NewFace({0, 0, 1});
    EXPECT_EQ(mesh.GetFaceNormal(2, true), Point3());
}

TEST(MNMesh, FlipNormalReversesCornersEdgesAndMapFacesFromTheSameFirstCorner) {
    MNMesh mesh = twoQuads();
    mesh.maps.resize(2);
    mesh.maps[1].supported = true;
    mesh.maps[1].v.assign(6, Point3());
    // The map corners are the vertex numbers plus ten, so a map list filled from the wrong source
    // would stand out.
    mesh.maps[1].f = {MNMapFace{{10, 11, 14, 13}}, MNMapFace{{11, 12, 15, 14}}};
    const std::vector<int> edgesBefore = mesh.f[1].edg;

    mesh.FlipNormal(1);
    const MNFace& face = mesh.f[1];
    // The first corner stays in place and the rest are reversed: 1 2 5 4 becomes 1 4 5 2. The map
    // corners must follow the same pattern to keep matching their vertices.
    EXPECT_EQ(face.vtx, (std::vector<int>{1, 4, 5, 2}));
    EXPECT_EQ(mesh.maps[1].f[1].tv, (std::vector<int>{11, 14, 15, 12}));
    EXPECT_EQ(mesh.GetFaceNormal(1, true), Point3(0.0f, 0.0f, -1.0f));
    // Edge i still runs from corner i to corner i + 1.
    for (int i = 0; i < face.deg(); ++i) {
        const MNEdge& edge = mesh.e[static_cast<size_t>(face.edg[static_cast<size_t>(i)])];
        const int a = face.vtx[static_cast<size_t>(i)];
        const int b = face.vtx[static_cast<size_t>((i + 1) % face.deg())];
        EXPECT_TRUE((edge.v1 == a && edge.v2 == b) || (edge.v1 == b && edge.v2 == a)) << i;
        // Edges whose first face is this one run in its new order.
        if (edge.f1 == 1) {
            EXPECT_EQ(edge.v1, a) << i;
        }
    }
    // Reversing about a fixed first corner undoes itself, so a second flip must bring back the
    // edge list exactly.
    mesh.FlipNormal(1);
    EXPECT_EQ(mesh.f[1].edg, edgesBefore);
}

TEST(MNMesh, PropegateComponentFlagsOnlySetsAcrossLevels) {
    constexpr std::uint32_t kMark = 0x4000000;
    struct Case {
        const char* what;
        int to;
        int from;
        // The component that carries the selection bit at `from` level.
        int source;
        int expectedCount;
    };
    // In twoQuads the edges are 0-1, 1-4, 4-3, 3-0, 1-2, 2-5, 5-4.
    const Case cases[] = {
        {"face to its edges", MNM_SL_EDGE, MNM_SL_FACE, 0, 4},
        {"face to its vertices", MNM_SL_VERTEX, MNM_SL_FACE, 1, 4},
        {"face to itself", MNM_SL_FACE, MNM_SL_FACE, 1, 1},
        {"shared edge to both faces", MNM_SL_FACE, MNM_SL_EDGE, 1, 2},
        {"border edge to one face", MNM_SL_FACE, MNM_SL_EDGE, 0, 1},
        {"edge to its ends", MNM_SL_VERTEX, MNM_SL_EDGE, 5, 2},
        {"middle vertex to both faces", MNM_SL_FACE, MNM_SL_VERTEX, 1, 2},
        {"corner vertex to its edges", MNM_SL_EDGE, MNM_SL_VERTEX, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MNMesh mesh = twoQuads();
        ASSERT_EQ(mesh.nume(), 7);
        // The explicit reference return type lets the |= below write into the mesh; a deduced type
        // would return a copy of the flags.
        auto flagsAt = [&](int level, int i) -> std::uint32_t& {
            if (level == MNM_SL_FACE)
                return mesh.f[static_cast<size_t>(i)].flags;
            if (level == MNM_SL_EDGE)
                return mesh.e[static_cast<size_t>(i)].flags;
            return mesh.v[static_cast<size_t>(i)].flags;
        };
        // Indexed by the level constants, so it relies on vertex, edge and face levels being 1, 2
        // and 3 in that order. Slot 0 is a filler.
        const int sizes[] = {0, mesh.numv(), mesh.nume(), mesh.numf()};
        // A mark already set elsewhere stays: the call only sets.
        const int other = c.to == c.from ? (c.source + 1) % sizes[c.to] : sizes[c.to] - 1;
        flagsAt(c.to, other) |= kMark;
        flagsAt(c.from, c.source) |= MN_SEL;
        // The result counts the components reached, including those that already had the mark. For
        // "face to its vertices", vertex 5 is marked beforehand and belongs to face 1, yet 4 is
        // expected.
        EXPECT_EQ(mesh.PropegateComponentFlags(c.to, kMark, c.from, MN_SEL), c.expectedCount);
        int marked = 0;
        for (int i = 0; i < sizes[c.to]; ++i)
            marked += (flagsAt(c.to, i) & kMark) != 0;
        // There may be one more mark than the call reached: face 0 reaches edges 0 to 3, and edge
        // 6 was marked beforehand, which makes 5.
        EXPECT_GE(marked, c.expectedCount);
        EXPECT_TRUE(flagsAt(c.to, other) & kMark);
    }
}

TEST(MNMesh, PropegateComponentFlagsSkipsDeadSources) {
    MNMesh mesh = twoQuads();
    // The face matches the selection bit, so the dead bit is what keeps the count at 0.
    mesh.f[0].flags |= MN_SEL | MN_DEAD;
    EXPECT_EQ(mesh.PropegateComponentFlags(MNM_SL_VERTEX, 0x1000000, MNM_SL_FACE, MN_SEL), 0);
}

TEST(MNMesh, EliminateDoubledMappingVertsMergesEqualOnesIntoTheFirst) {
    MNMesh mesh = twoQuads();
    mesh.maps.resize(3);
    MNMap& map = mesh.maps[2];
    map.supported = true;
    // Entry 2 equals entry 1 and entry 4 equals entry 0. The survivors 0, 1, 3, 5 close ranks as
    // 0, 1, 2, 3, so the second map face 2 5 3 1 becomes 1 3 2 1.
    map.v = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f},
             {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};
    map.f = {MNMapFace{{0, 1, 3, 4}}, MNMapFace{{2, 5, 3, 1}}};
    mesh.EliminateDoubledMappingVerts();
    EXPECT_EQ(map.v,
              (std::vector<Point3>{
                  {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}));
    EXPECT_EQ(map.f[0].tv, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(map.f[1].tv, (std::vector<int>{1, 3, 2, 1}));
}

TEST(MNMesh, MapChannelsCrossTheTriangleMeshConversions) {
    Mesh tri = meshFromLists(
        {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {{0, 1, 2}, {0, 2, 3}});
    tri.setMapSupport(3);
    tri.Map(3).tv = {
        {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    tri.Map(3).tf[0] = TVFace{{0, 1, 2}};
    tri.Map(3).tf[1] = TVFace{{0, 2, 3}};

    MNMesh poly;
    poly.SetFromTri(tri);
    // M gives null for a channel without support and for a negative number, so callers can test
    // the pointer instead of checking the range first.
    ASSERT_NE(poly.M(3), nullptr);
    EXPECT_EQ(poly.M(1), nullptr);
    EXPECT_EQ(poly.M(-1), nullptr);
    EXPECT_EQ(poly.M(3)->f[1].tv, (std::vector<int>{0, 2, 3}));

    // A quad with its map face comes back as a fan with fanned map faces.
    poly.f[1].SetFlag(MN_DEAD);
    poly.f[0].vtx = {0, 1, 2, 3};
    poly.M(3)->f[0].tv = {0, 1, 2, 3};
    Mesh back;
    poly.OutToTri(back);
    ASSERT_EQ(back.getNumFaces(), 2);
    ASSERT_TRUE(back.mapSupport(3));
    EXPECT_EQ(back.Map(3).tf.size(), 2u);
    // The second triangle of the fan takes corners 0, 2, 3, and its map face has to be cut the
    // same way.
    EXPECT_EQ(back.Map(3).tf[1].t[1], 2u);
    EXPECT_EQ(back.Map(3).tf[1].t[2], 3u);
    EXPECT_FALSE(back.mapSupport(1));
}

}  // namespace
