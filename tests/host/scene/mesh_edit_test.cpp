/*
 * Checks edits that renumber or reorder a mesh: flipping a face, switching map channels and
 * welding vertices. Small hand-made meshes are used so that the expected indices can be followed
 * by eye. Welding runs in two steps, first a plan made by WeldByThreshold on a MeshDelta, then
 * Apply, which changes the mesh. What hangs on a face or vertex, such as map faces, edge flags and
 * selections, has to follow it through the edit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "host/scene/mesh_builders.h"
#include "host/scene/mesh_delta.h"

namespace {

TEST(Face, DirectionTellsHowTheFaceRunsAnEdge) {
    Face face;
    face.setVerts(4, 7, 9);
    struct Case {
        std::uint32_t v0, v1;
        int direction;
    };
    // The corners run 4, 7, 9 and back to 4. A pair in that order gives 1, including the closing
    // edge 9-4, and the reverse gives -1. A pair that is no edge gives 0, as with 4-5, where 5 is
    // no corner, or 4-4.
    const Case cases[] = {{4, 7, 1},  {7, 9, 1},  {9, 4, 1}, {7, 4, -1},
                          {9, 7, -1}, {4, 9, -1}, {4, 5, 0}, {4, 4, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(face.Direction(c.v0, c.v1), c.direction) << c.v0 << "-" << c.v1;
}

TEST(Mesh, FlipNormalTurnsTheFaceWithItsEdgesAndMapFaces) {
    Mesh mesh =
        meshFromLists({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, {{0, 1, 2}});
    mesh.faces[0].setEdgeVis(0, true);
    mesh.faces[0].setEdgeVis(1, true);
    mesh.faces[0].setEdgeVis(2, false);
    // Support has to be on before the channel is filled. It also sizes the map faces to the mesh,
    // which is why tf[0] can be written straight away.
    mesh.setMapSupport(3);
    mesh.Map(3).tv.assign(3, Point3());
    mesh.Map(3).tf[0].t[0] = 0;
    mesh.Map(3).tf[0].t[1] = 1;
    mesh.Map(3).tf[0].t[2] = 2;
    EXPECT_GT(mesh.FaceNormal(0).z, 0.0f);

    // Corners 1 and 2 trade places, so edges 0 and 2 trade as well, while edge 1 joins the same
    // two vertices as before. The visibility flags true, true, false thus become false, true,
    // true.
    mesh.FlipNormal(0);
    const Face& face = mesh.faces[0];
    EXPECT_EQ(face.v[0], 0u);
    EXPECT_EQ(face.v[1], 2u);
    EXPECT_EQ(face.v[2], 1u);
    EXPECT_LT(mesh.FaceNormal(0, true).z, -0.999f);
    // The hidden edge was 2-0; it is now edge A (0-2), the others visible.
    EXPECT_FALSE(face.getEdgeVis(0));
    EXPECT_TRUE(face.getEdgeVis(1));
    EXPECT_TRUE(face.getEdgeVis(2));
    const TVFace& tf = mesh.Map(3).tf[0];
    EXPECT_EQ(tf.t[0], 0u);
    EXPECT_EQ(tf.t[1], 2u);
    EXPECT_EQ(tf.t[2], 1u);
    // Twice is the face as it was.
    mesh.FlipNormal(0);
    EXPECT_EQ(mesh.faces[0].v[1], 1u);
    EXPECT_TRUE(mesh.faces[0].getEdgeVis(0));
    EXPECT_FALSE(mesh.faces[0].getEdgeVis(2));
}

TEST(HiddenMapChannels, AreKeptApartFromTheNumberedOnesAndFollowTheFaces) {
    Mesh mesh =
        meshFromLists({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, {{0, 1, 2}});
    mesh.setMapSupport(-1);
    mesh.Map(-1).tv.assign({{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}});
    mesh.Map(-1).tf[0] = {{0, 1, 2}};
    // Turning on a numbered channel must leave hidden channel -1 alone. Channel 1 starts with one
    // map vertex, while channel -2, never turned on, can still be read and is empty.
    mesh.setMapSupport(1);
    EXPECT_TRUE(mesh.mapSupport(-1));
    EXPECT_FALSE(mesh.mapSupport(-2));
    EXPECT_EQ(mesh.Map(1).tv.size(), 1u);
    EXPECT_EQ(mesh.Map(-2).tv.size(), 0u);
    // Hidden channels are not map channels a script counts.
    EXPECT_EQ(mesh.getNumMaps(), 2);
    mesh.FlipNormal(0);
    EXPECT_EQ(mesh.Map(-1).tf[0].t[1], 2u);
    // More faces lengthen the map faces of a channel in use; a channel that is off stays without
    // any.
    mesh.setNumFaces(3);
    EXPECT_EQ(mesh.Map(-1).tf.size(), 3u);
    EXPECT_EQ(mesh.Map(-2).tf.size(), 0u);
    mesh.setMapSupport(-1, false);
    EXPECT_TRUE(mesh.Map(-1).tv.empty());
    // The valid range runs from -NUM_HIDDENMAPS to MAX_MESHMAPS - 1. These are the nearest values
    // outside it, and they throw, unlike the material slots, which ignore a bad index.
    for (int channel : {-NUM_HIDDENMAPS - 1, MAX_MESHMAPS}) {
        EXPECT_THROW(mesh.Map(channel), std::out_of_range) << channel;
        EXPECT_THROW(mesh.mapSupport(channel), std::out_of_range) << channel;
        EXPECT_THROW(mesh.setMapSupport(channel), std::out_of_range) << channel;
    }
}

// Two triangles whose corners 1 and 3, and 2 and 5, lie `gap` apart.
Mesh pairOfTriangles(float gap) {
    // Vertices other than the two near pairs lie about 1 apart, so the threshold of 0.01 used in
    // these tests can join only 1 with 3 and 2 with 5.
    return meshFromLists({{0.0f, 0.0f, 0.0f},
                          {1.0f, 0.0f, 0.0f},
                          {0.0f, 1.0f, 0.0f},
                          {1.0f + gap, 0.0f, 0.0f},
                          {1.0f, 1.0f, 0.0f},
                          {0.0f, 1.0f + gap, 0.0f}},
                         {{0, 1, 2}, {3, 4, 5}});
}

// Plans the weld of every vertex and applies it when the plan welds anything.
bool weldAll(Mesh& mesh, float thresh) {
    BitArray all(mesh.getNumVerts());
    all.SetAll();
    MeshDelta weld(mesh);
    // False means the plan joins nothing, and the mesh is then left as it is.
    if (!weld.WeldByThreshold(mesh, all, thresh))
        return false;
    weld.Apply(mesh);
    return true;
}

TEST(MeshDelta, WeldsVerticesWithinTheThresholdAtTheirMean) {
    Mesh mesh = pairOfTriangles(0.005f);
    // Vertex 3 is about to be merged away, so its selection has to pass to vertex 1, which stays.
    mesh.vertSel.Set(3);
    mesh.faceSel.Set(1);
    ASSERT_TRUE(weldAll(mesh, 0.01f));
    // 3 joins 1 and 5 joins 2; the kept vertices keep their order.
    ASSERT_EQ(mesh.getNumVerts(), 4);
    // The mean of 1 and 1.005 is 1.0025: the kept vertex moves, it does not simply win.
    EXPECT_TRUE(mesh.verts[1].Equals({1.0025f, 0.0f, 0.0f}, 1e-6f));
    EXPECT_TRUE(mesh.verts[2].Equals({0.0f, 1.0025f, 0.0f}, 1e-6f));
    EXPECT_EQ(mesh.verts[3], Point3(1.0f, 1.0f, 0.0f));
    ASSERT_EQ(mesh.getNumFaces(), 2);
    // Vertices 3 and 5 become 1 and 2, and vertex 4 closes up to 3, so the face 3, 4, 5 reads 1,
    // 3, 2.
    EXPECT_EQ(mesh.faces[1].v[0], 1u);
    EXPECT_EQ(mesh.faces[1].v[1], 3u);
    EXPECT_EQ(mesh.faces[1].v[2], 2u);
    EXPECT_TRUE(mesh.vertSel[1]);
    EXPECT_EQ(mesh.vertSel.GetSize(), 4);
    EXPECT_TRUE(mesh.faceSel[1]);
    EXPECT_FALSE(mesh.faceSel[0]);
}

TEST(MeshDelta, WeldsNothingOutsideTheThresholdTheSetOrANumber) {
    struct Case {
        const char* what;
        float gap;
        float thresh;
        bool onlyFirstTriangle;
    };
    // The gap is 0 in the rows with an odd threshold, so the pairs coincide and only the threshold
    // can stop the weld. An infinite one must not join the whole mesh.
    const Case cases[] = {
        {"too far", 0.02f, 0.01f, false},
        {"zero threshold", 0.0f, 0.0f, false},
        {"negative threshold", 0.0f, -1.0f, false},
        {"NaN threshold", 0.0f, std::numeric_limits<float>::quiet_NaN(), false},
        {"infinite threshold", 0.0f, std::numeric_limits<float>::infinity(), false},
        {"near vertices outside the set", 0.005f, 0.01f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mesh mesh = pairOfTriangles(c.gap);
        BitArray set(mesh.getNumVerts());
        // With only vertices 0 to 2 in the set, their partners 3 and 5 are outside it, and a
        // distance of 0.005 is not enough to join them.
        for (int i = 0; i < (c.onlyFirstTriangle ? 3 : 6); ++i)
            set.Set(i);
        MeshDelta weld(mesh);
        EXPECT_FALSE(weld.WeldByThreshold(mesh, set, c.thresh));
        // Applying a plan that welds nothing must be harmless.
        weld.Apply(mesh);
        EXPECT_EQ(mesh.getNumVerts(), 6);
        EXPECT_EQ(mesh.getNumFaces(), 2);
    }
}

TEST(MeshDelta, RemovesFacesLeftWithARepeatedCornerWithTheirMapFaces) {
    // A sliver whose corners 1 and 2 lie 0.001 apart, between two good faces.
    Mesh mesh = meshFromLists({{0.0f, 0.0f, 0.0f},
                               {1.0f, 0.0f, 0.0f},
                               {1.001f, 0.0f, 0.0f},
                               {0.0f, 1.0f, 0.0f},
                               {2.0f, 1.0f, 0.0f}},
                              {{0, 1, 3}, {0, 2, 1}, {1, 4, 3}});
    mesh.setMapSupport(1);
    mesh.Map(1).tv.assign(3, Point3());
    // Each map face carries its face number in the first corner, so the survivors can be
    // recognised after the removal.
    for (int f = 0; f < 3; ++f)
        mesh.Map(1).tf[static_cast<size_t>(f)].t[0] = static_cast<std::uint32_t>(f);
    mesh.faceSel.Set(2);
    // Vertex 2 joins 1, which turns face 0, 2, 1 into 0, 1, 1, and that face is dropped. Old face
    // 2 moves up to index 1 and brings its map face, tagged 2, and its selection along.
    ASSERT_TRUE(weldAll(mesh, 0.01f));
    ASSERT_EQ(mesh.getNumFaces(), 2);
    EXPECT_EQ(mesh.faces[1].v[0], 1u);
    ASSERT_EQ(mesh.Map(1).tf.size(), 2u);
    EXPECT_EQ(mesh.Map(1).tf[0].t[0], 0u);
    EXPECT_EQ(mesh.Map(1).tf[1].t[0], 2u);
    EXPECT_FALSE(mesh.faceSel[0]);
    EXPECT_TRUE(mesh.faceSel[1]);
}

TEST(MeshDelta, GroupsAroundTheFirstVertexWithoutChaining) {
    // 0-1 and 1-2 lie within the threshold, 0-2 does not.
    Mesh mesh = meshFromLists(
        {{0.0f, 0.0f, 0.0f}, {0.008f, 0.0f, 0.0f}, {0.016f, 0.0f, 0.0f}, {0.0f, 5.0f, 0.0f}},
        {{0, 1, 3}, {1, 2, 3}});
    // Vertex 0 takes in vertex 1 at 0.008. Vertex 2 is 0.016 from vertex 0 and stays alone,
    // although it was within reach of vertex 1. The mean of the pair is 0.004.
    ASSERT_TRUE(weldAll(mesh, 0.01f));
    ASSERT_EQ(mesh.getNumVerts(), 3);
    EXPECT_TRUE(mesh.verts[0].Equals({0.004f, 0.0f, 0.0f}, 1e-6f));
    EXPECT_EQ(mesh.verts[1], Point3(0.016f, 0.0f, 0.0f));
}

TEST(MeshDelta, LeavesAMeshOfOtherCountsAlone) {
    Mesh planned = pairOfTriangles(0.0f);
    BitArray all(6);
    all.SetAll();
    MeshDelta weld(planned);
    ASSERT_TRUE(weld.WeldByThreshold(planned, all, 0.01f));
    Mesh other = planeGrid(1, 1, 2, 2);
    const Mesh before = other;
    // The plan refers to vertices and faces by index, so in a mesh of other counts those indices
    // would mean something else. Apply has to leave such a mesh untouched.
    weld.Apply(other);
    EXPECT_EQ(other.verts, before.verts);
    EXPECT_EQ(other.getNumFaces(), before.getNumFaces());
}

}  // namespace
