/*
 * Pins down vertex lookup, welding and planar point helpers on small hand-built meshes. splitQuads
 * supplies the mesh for the lookups and for the weld that succeeds, while the refused weld builds
 * a single quad of its own. A weld is judged by what it leaves behind: the vertex count, the
 * renumbered face corners, the shared edge and the selection flags.
 */
#include <gtest/gtest.h>

#include "plugin/poly_vertices.h"
#include "plugin/xy_points.h"

namespace {

constexpr std::uint32_t kBorder = 0x1000000;

// Two unit quads side by side that do not share their middle vertices yet:
// vertices 1 and 2 of the left quad lie on vertices 4 and 7 of the right one.
MNMesh splitQuads() {
    MNMesh mesh;
    for (const Point3& p :
         {Point3(0.0f, 0.0f, 0.0f), Point3(1.0f, 0.0f, 0.0f), Point3(1.0f, 1.0f, 0.0f),
          Point3(0.0f, 1.0f, 0.0f), Point3(1.0f, 0.0f, 0.0f), Point3(2.0f, 0.0f, 0.0f),
          Point3(2.0f, 1.0f, 0.0f), Point3(1.0f, 1.0f, 0.0f)})
        mesh.NewVert(p);
    mesh.NewFace({0, 1, 2, 3});
    mesh.NewFace({4, 5, 6, 7});
    mesh.FillInMesh();
    return mesh;
}

TEST(PolyVertices, FindTheirSlotsAndTheirFirstCoincidentVertex) {
    const MNMesh mesh = splitQuads();
    struct Case {
        int face, vertex, slot;
    };
    // Vertex 4 is corner 0 of face 1 but absent from face 0; the last three rows lie past the two
    // faces, below them, and past the eight vertices.
    for (const Case& c : {Case{0, 2, 2}, Case{1, 4, 0}, Case{0, 4, -1}, Case{2, 0, -1},
                          Case{-1, 0, -1}, Case{0, 99, -1}})
        EXPECT_EQ(faceVertexSlot(mesh, c.face, c.vertex), c.slot) << c.face << " " << c.vertex;
    // Vertex 7 lies at (1, 1, 0) like vertex 2, so the lower index wins; vertex 0 has no twin and
    // finds itself; 8 is one past the end.
    EXPECT_EQ(findCoincidentVertex(mesh, 7), 2);
    EXPECT_EQ(findCoincidentVertex(mesh, 0), 0);
    EXPECT_EQ(findCoincidentVertex(mesh, 8), -1);
}

TEST(PolyVertices, WeldFlaggedCoincidentPairsAndDropTheDeadOnes) {
    MNMesh mesh = splitQuads();
    for (int i : {1, 2, 4, 7})
        mesh.v[static_cast<size_t>(i)].flags |= kBorder;
    weldFlaggedVertices(mesh, kBorder);
    ASSERT_EQ(mesh.numv(), 6);
    // Vertices 4 and 7 merge into 1 and 2; once they are dropped, old 5 and 6 become 4 and 5, so
    // {4, 5, 6, 7} reads {1, 4, 5, 2}.
    EXPECT_EQ(mesh.f[1].vtx, (std::vector<int>{1, 4, 5, 2}));
    // The shared side is one edge used by both faces.
    int shared = 0;
    for (const MNEdge& edge : mesh.e) {
        if (!edge.GetFlag(MN_DEAD) && edge.f1 >= 0 && edge.f2 >= 0)
            ++shared;
    }
    EXPECT_EQ(shared, 1);
    for (const MNVert& vert : mesh.v)
        EXPECT_FALSE(vert.GetFlag(MN_SEL));
}

// Vertices 1 and 2 coincide but are neighbours in the same face; both must survive and carry
// MN_SEL, while vertex 0 stays unmarked.
TEST(PolyVertices, MarkPairsTheWeldRefuses) {
    MNMesh mesh;
    for (const Point3& p : {Point3(0.0f, 0.0f, 0.0f), Point3(1.0f, 0.0f, 0.0f),
                            Point3(1.0f, 0.0f, 0.0f), Point3(0.0f, 1.0f, 0.0f)})
        mesh.NewVert(p);
    mesh.NewFace({0, 1, 2, 3});
    mesh.FillInMesh();
    mesh.v[1].flags |= kBorder;
    mesh.v[2].flags |= kBorder;
    weldFlaggedVertices(mesh, kBorder);
    ASSERT_EQ(mesh.numv(), 4);
    EXPECT_TRUE(mesh.v[1].GetFlag(MN_SEL));
    EXPECT_TRUE(mesh.v[2].GetFlag(MN_SEL));
    EXPECT_FALSE(mesh.v[0].GetFlag(MN_SEL));
}

TEST(XyPoints, MeasureInThePlaneAndProjectByTheCosine) {
    EXPECT_FLOAT_EQ(lengthXY(Point3(3.0f, 4.0f, 12.0f)), 5.0f);
    EXPECT_FLOAT_EQ(distanceXY(Point3(1.0f, 1.0f, 5.0f), Point3(4.0f, 5.0f, -5.0f)), 5.0f);
    // The result lies 2 from the origin on the diagonal: the length 2.8284 times 0.7071, the
    // cosine of the 45 degrees to X.
    const Point3 along = pointAlongByCosine(Point3(2.0f, 2.0f, 0.0f), Point3(0.0f, 0.0f, 0.0f),
                                            Point3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(along.x, 1.4142135f, 1e-6f);
    EXPECT_NEAR(along.y, 1.4142135f, 1e-6f);
    EXPECT_EQ(pointXY(1.5f, -2.0f), Point3(1.5f, -2.0f, 0.0f));
}

}  // namespace
