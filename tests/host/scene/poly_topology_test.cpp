/*
 * Checks the MNMesh operations that change how faces, edges and vertices connect, along with face
 * clusters, the handling of dead faces in conversion and export, and the scene's progress record.
 * Removed components stay in their lists with MN_DEAD set, so indices remain usable and the
 * helpers have to skip dead entries. An operation that cannot be done returns false or -1 and is
 * expected to leave the mesh alone; after a successful edit, expectConsistent checks that faces
 * and edges still refer to one another. Tests that use the scene share one Interface and reset it
 * before and after their work.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "host/interp/script_runner.h"
#include "host/scene/interface.h"
#include "host/scene/mn_face_clusters.h"
#include "host/scene/poly_builders.h"
#include "host/scene/poly_object.h"
#include "host/scene/tri_object.h"
#include "host/script/listener.h"
#include "tests/scratch_dir.h"

namespace {

using Corners = std::vector<int>;

// Two unit quads side by side: vertices 0 1 2 along y = 0, 3 4 5 along
// y = 1; face 0 is 0 1 4 3, face 1 is 1 2 5 4, sharing the edge 1-4.
MNMesh twoQuads() {
    return polyFromLists({{0.0f, 0.0f, 0.0f},
                          {1.0f, 0.0f, 0.0f},
                          {2.0f, 0.0f, 0.0f},
                          {0.0f, 1.0f, 0.0f},
                          {1.0f, 1.0f, 0.0f},
                          {2.0f, 1.0f, 0.0f}},
                         {{0, 1, 4, 3}, {1, 2, 5, 4}});
}

// Finds a live edge by its ends in either direction. A result of -1 means no live edge joins them,
// which the weld test uses to show that an edge has gone.
int edgeBetween(const MNMesh& mesh, int a, int b) {
    for (int ei = 0; ei < mesh.nume(); ++ei) {
        const MNEdge& edge = mesh.e[static_cast<size_t>(ei)];
        if (!edge.GetFlag(MN_DEAD) &&
            ((edge.v1 == a && edge.v2 == b) || (edge.v1 == b && edge.v2 == a)))
            return ei;
    }
    return -1;
}

// Every live face's edge i joins its corners i and i + 1, names the face as
// one of its two, and is alive; every live edge's faces hold it.
void expectConsistent(const MNMesh& mesh) {
    for (int fi = 0; fi < mesh.numf(); ++fi) {
        const MNFace& face = mesh.f[static_cast<size_t>(fi)];
        if (face.GetFlag(MN_DEAD))
            continue;
        // The loop below indexes edg by corner number, so unequal sizes must stop here. A fatal
        // failure leaves just this helper; the calling test goes on.
        ASSERT_EQ(face.edg.size(), face.vtx.size()) << "face " << fi;
        for (int i = 0; i < face.deg(); ++i) {
            const int a = face.vtx[static_cast<size_t>(i)];
            const int b = face.vtx[static_cast<size_t>((i + 1) % face.deg())];
            const MNEdge& edge = mesh.e[static_cast<size_t>(face.edg[static_cast<size_t>(i)])];
            EXPECT_FALSE(edge.GetFlag(MN_DEAD)) << "face " << fi << " slot " << i;
            EXPECT_TRUE((edge.v1 == a && edge.v2 == b) || (edge.v1 == b && edge.v2 == a))
                << "face " << fi << " slot " << i;
            EXPECT_TRUE(edge.f1 == fi || edge.f2 == fi) << "face " << fi << " slot " << i;
        }
    }
    for (int ei = 0; ei < mesh.nume(); ++ei) {
        const MNEdge& edge = mesh.e[static_cast<size_t>(ei)];
        if (edge.GetFlag(MN_DEAD))
            continue;
        // A negative face number stands for an open side, as a border edge has.
        for (int fi : {edge.f1, edge.f2}) {
            if (fi < 0)
                continue;
            const std::vector<int>& edges = mesh.f[static_cast<size_t>(fi)].edg;
            EXPECT_NE(std::find(edges.begin(), edges.end(), ei), edges.end()) << "edge " << ei;
        }
    }
}

TEST(PolyTopology, SplitEdgeInsertsTheVertexIntoBothFacesAndAppendsTheRest) {
    struct Case {
        const char* what;
        int from, to;  // the edge, by its ends
        float prop;
        Corners face0, face1;  // corners afterwards; new vertex is 6
    };
    // Face 0 runs the shared edge as 1, 4, so vertex 6 goes between them. Face 1 runs it from its
    // last corner 4 back to its first corner 1, so 6 lands at the end of the list. Edge 3-0 closes
    // face 0 in the same way.
    const Case cases[] = {
        {"shared edge", 1, 4, 0.25f, {0, 1, 6, 4, 3}, {1, 2, 5, 4, 6}},
        {"border edge", 0, 1, 0.5f, {0, 6, 1, 4, 3}, {1, 2, 5, 4}},
        {"border edge at the first corner", 3, 0, 0.5f, {0, 1, 4, 3, 6}, {1, 2, 5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MNMesh mesh = twoQuads();
        const int ee = edgeBetween(mesh, c.from, c.to);
        ASSERT_GE(ee, 0);
        // Flags are set before the split so that the new half can be seen to inherit them.
        mesh.e[static_cast<size_t>(ee)].flags |= MN_SEL | 0x1000000;
        // Has to be a copy: the split shortens this edge in place and appends another, which may
        // move the whole list.
        const MNEdge before = mesh.e[static_cast<size_t>(ee)];
        const int edges = mesh.nume();
        ASSERT_EQ(mesh.SplitEdge(ee, c.prop), 6);
        const Point3 a = mesh.v[static_cast<size_t>(before.v1)].p;
        const Point3 b = mesh.v[static_cast<size_t>(before.v2)].p;
        // The proportion is measured from v1. If the edge runs from 1 to 4, then 0.25 puts the new
        // vertex at (1, 0.25, 0).
        EXPECT_TRUE(mesh.v[6].p.Equals(a + (b - a) * c.prop));
        // The new vertex starts without flags, although the edge it came from was selected.
        EXPECT_EQ(mesh.v[6].flags, 0u);
        ASSERT_EQ(mesh.nume(), edges + 1);
        // The old slot keeps the half at v1, so an index held by a caller stays valid; the half at
        // v2 goes to the end of the list.
        const MNEdge& head = mesh.e[static_cast<size_t>(ee)];
        const MNEdge& tail = mesh.e.back();
        EXPECT_EQ(head.v1, before.v1);
        EXPECT_EQ(head.v2, 6);
        EXPECT_EQ(tail.v1, 6);
        EXPECT_EQ(tail.v2, before.v2);
        EXPECT_EQ(tail.flags, before.flags);
        EXPECT_EQ(tail.f1, before.f1);
        EXPECT_EQ(tail.f2, before.f2);
        EXPECT_EQ(mesh.f[0].vtx, c.face0);
        EXPECT_EQ(mesh.f[1].vtx, c.face1);
        expectConsistent(mesh);
    }
}

TEST(PolyTopology, SplitEdgeRefusesMissingAndDeadEdges) {
    MNMesh mesh = twoQuads();
    mesh.e[0].flags |= MN_DEAD;
    // Tries an index below the range, the edge just marked dead, and the index one past the last
    // edge.
    for (int ee : {-1, 0, mesh.nume()}) {
        EXPECT_EQ(mesh.SplitEdge(ee, 0.5f), -1) << ee;
    }
    EXPECT_EQ(mesh.numv(), 6);
}

TEST(PolyTopology, WeldEdgeMergesTheEndsAtTheMidpoint) {
    MNMesh mesh = twoQuads();
    const int ee = edgeBetween(mesh, 0, 1);
    // The flag is put on the end that will disappear, to show that the survivor collects the flags
    // of both.
    mesh.v[1].flags |= 0x1000000;
    ASSERT_TRUE(mesh.WeldEdge(ee));
    EXPECT_TRUE(mesh.v[0].p.Equals(Point3(0.5f, 0.0f, 0.0f)));
    EXPECT_TRUE(mesh.v[0].GetFlag(0x1000000));
    EXPECT_FALSE(mesh.v[0].GetFlag(MN_DEAD));
    EXPECT_TRUE(mesh.v[1].GetFlag(MN_DEAD));
    EXPECT_TRUE(mesh.e[static_cast<size_t>(ee)].GetFlag(MN_DEAD));
    // Face 0 held both ends and loses a corner: 0 1 4 3 becomes 0 4 3. Face 1 held just vertex 1,
    // which is replaced by 0, so it keeps four corners.
    EXPECT_EQ(mesh.f[0].vtx, (Corners{0, 4, 3}));
    EXPECT_EQ(mesh.f[1].vtx, (Corners{0, 2, 5, 4}));
    // The former edge 1-4 must now be found as 0-4, which shows that edges are redirected along
    // with the faces.
    EXPECT_GE(edgeBetween(mesh, 0, 4), 0);
    EXPECT_EQ(edgeBetween(mesh, 1, 4), -1);
    expectConsistent(mesh);
}

TEST(PolyTopology, WeldEdgeJoinsEdgesThatComeToCoincide) {
    // Vertex 2 neighbours both ends of the welded edge 0-1 through two
    // different faces; after the weld one edge 0-2 serves both.
    MNMesh mesh = polyFromLists({{0.0f, 0.0f, 0.0f},
                                 {1.0f, 0.0f, 0.0f},
                                 {0.5f, 1.0f, 0.0f},
                                 {1.0f, -1.0f, 0.0f},
                                 {0.0f, -1.0f, 0.0f},
                                 {2.0f, 1.0f, 0.0f},
                                 {2.0f, 2.0f, 0.0f},
                                 {-1.0f, 2.0f, 0.0f},
                                 {-1.0f, 1.0f, 0.0f}},
                                {{0, 4, 3, 1}, {1, 5, 6, 2}, {2, 7, 8, 0}});
    const int ee = edgeBetween(mesh, 0, 1);
    // The v1 end survives a weld. It is read beforehand because either 0 or 1 could be v1 here,
    // and the edge is dead afterwards.
    const int keep = mesh.e[static_cast<size_t>(ee)].v1;
    ASSERT_TRUE(mesh.WeldEdge(ee));
    // Face 0 keeps its other corners and the surviving end.
    Corners first = mesh.f[0].vtx;
    Corners expected = {keep, 3, 4};
    // Which corner comes first depends on the end that survived, so the corners are compared as a
    // set. Orientation is not tested by this.
    std::sort(first.begin(), first.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(first, expected);
    const int shared = edgeBetween(mesh, keep, 2);
    ASSERT_GE(shared, 0);
    const MNEdge& edge = mesh.e[static_cast<size_t>(shared)];
    // The edges 1-2 of face 1 and 0-2 of face 2 each had one face, so the joined edge has room for
    // both. Either face may come first.
    EXPECT_TRUE((edge.f1 == 1 && edge.f2 == 2) || (edge.f1 == 2 && edge.f2 == 1));
    // edgeBetween stops at the first match and would miss a leftover duplicate, so the live edges
    // joining the two vertices are counted here.
    int live = 0;
    for (const MNEdge& other : mesh.e)
        live += !other.GetFlag(MN_DEAD) &&
                ((other.v1 == keep && other.v2 == 2) || (other.v1 == 2 && other.v2 == keep));
    EXPECT_EQ(live, 1);
    expectConsistent(mesh);
}

TEST(PolyTopology, WeldEdgeRefusalsChangeNothing) {
    struct Case {
        const char* what;
        MNMesh mesh;
        int edge;
    };
    MNMesh deadEdge = twoQuads();
    deadEdge.e[0].flags |= MN_DEAD;
    // The edge 0-2 of face 1 cuts across face 0, which holds both ends.
    MNMesh pinched = polyFromLists({{0.0f, 0.0f, 0.0f},
                                    {1.0f, 0.0f, 0.0f},
                                    {1.0f, 1.0f, 0.0f},
                                    {0.0f, 1.0f, 0.0f},
                                    {2.0f, 2.0f, 0.0f},
                                    {3.0f, 2.0f, 0.0f}},
                                   {{0, 1, 2, 3}, {0, 2, 4, 5}});
    MNMesh triangle =
        polyFromLists({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, {{0, 1, 2}});
    std::vector<Case> cases;
    cases.push_back({"a triangle would lose a corner", triangle, 0});
    // Vertices 0 and 2 are opposite corners of face 0. Merging them would make that face visit one
    // vertex twice.
    cases.push_back({"another face holds both ends", pinched, edgeBetween(pinched, 0, 2)});
    cases.push_back({"dead edge", deadEdge, 0});
    cases.push_back({"negative index", twoQuads(), -1});
    // Two quads that share an edge have seven edges, numbered 0 to 6, so 7 is the first index out
    // of range.
    cases.push_back({"index past the edges", twoQuads(), 7});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Snapshot for the comparison below: a refusal has to be decided before positions, vertex
        // flags or corner lists are touched.
        const MNMesh before = c.mesh;
        EXPECT_FALSE(c.mesh.WeldEdge(c.edge));
        for (int vi = 0; vi < before.numv(); ++vi) {
            EXPECT_EQ(c.mesh.v[static_cast<size_t>(vi)].p, before.v[static_cast<size_t>(vi)].p);
            EXPECT_EQ(c.mesh.v[static_cast<size_t>(vi)].flags,
                      before.v[static_cast<size_t>(vi)].flags);
        }
        for (int fi = 0; fi < before.numf(); ++fi)
            EXPECT_EQ(c.mesh.f[static_cast<size_t>(fi)].vtx, before.f[static_cast<size_t>(fi)].vtx);
    }
}

TEST(PolyTopology, DetachElementToObjectCopiesFlaggedLiveFaces) {
    // Two separate quads; face 1 is selected, and so is dead face 2.
    MNMesh source = polyFromLists({{0.0f, 0.0f, 0.0f},
                                   {1.0f, 0.0f, 0.0f},
                                   {1.0f, 1.0f, 0.0f},
                                   {0.0f, 1.0f, 0.0f},
                                   {5.0f, 0.0f, 1.0f},
                                   {6.0f, 0.0f, 1.0f},
                                   {6.0f, 1.0f, 1.0f},
                                   {5.0f, 1.0f, 1.0f}},
                                  {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 2}});
    // A material is set so that the copy can be seen to carry it along.
    source.f[1].material = 3;
    source.f[1].SetFlag(MN_SEL);
    source.f[2].SetFlag(MN_SEL | MN_DEAD);
    for (bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "deleting" : "keeping");
        MNMesh mesh = source;
        // The target already holds a triangle. The counts of one face and four vertices below show
        // that its old content is replaced and not added to.
        MNMesh piece = polyFromLists({{9.0f, 9.0f, 9.0f}, {8.0f, 8.0f, 8.0f}, {7.0f, 7.0f, 7.0f}},
                                     {{0, 1, 2}});
        mesh.DetachElementToObject(piece, MN_SEL, remove);
        ASSERT_EQ(piece.numf(), 1);
        ASSERT_EQ(piece.numv(), 4);
        EXPECT_EQ(piece.nume(), 4);
        // The vertices in use are renumbered from 0: source vertices 4 5 6 7 become 0 1 2 3.
        // Vertex 2 of the piece is therefore the old vertex 6 at (6, 1, 1).
        EXPECT_EQ(piece.f[0].vtx, (Corners{0, 1, 2, 3}));
        EXPECT_EQ(piece.f[0].material, 3);
        EXPECT_TRUE(piece.v[2].p.Equals(Point3(6.0f, 1.0f, 1.0f)));
        expectConsistent(piece);

        // Even when deleting, the source keeps its three faces and eight vertices in place;
        // removal shows up as the dead flag.
        ASSERT_EQ(mesh.numf(), 3);
        ASSERT_EQ(mesh.numv(), 8);
        EXPECT_EQ(mesh.f[1].GetFlag(MN_DEAD), remove);
        EXPECT_FALSE(mesh.f[0].GetFlag(MN_DEAD));
        // Vertices 4 to 7 belong to the detached face alone, so they die with it. Vertices 0 to 3
        // are still used by face 0.
        for (int vi = 0; vi < 8; ++vi)
            EXPECT_EQ(mesh.v[static_cast<size_t>(vi)].GetFlag(MN_DEAD), remove && vi >= 4) << vi;
        // No edge joins the two groups, so looking at v1 is enough. Face 2 was marked dead by
        // hand, and its edges among vertices 0 to 2 are expected to stay live.
        for (const MNEdge& edge : mesh.e) {
            EXPECT_EQ(edge.GetFlag(MN_DEAD), remove && edge.v1 >= 4) << edge.v1 << "-" << edge.v2;
        }
        expectConsistent(mesh);
    }
}

TEST(PolyTopology, FaceClustersFollowSharedEdgesOfFlaggedLiveFaces) {
    // A row of unit quads along x: faces 0-1 share an edge, 1-2 share only a
    // corner (2 is lifted to touch at one vertex), 3 continues 2, 4 bridges 3
    // and 5 but is not flagged, 6 is dead beside 5.
    std::vector<Point3> vertices;
    // Adds four new vertices and returns them as lower left, lower right, upper right, upper left.
    // Sharing a side means replacing corners 0 and 3 with the left neighbour's 1 and 2; the
    // vertices replaced this way stay in the list unused.
    auto quad = [&vertices](float x0, float y0) {
        const int first = static_cast<int>(vertices.size());
        vertices.insert(
            vertices.end(),
            {{x0, y0, 0.0f}, {x0 + 1, y0, 0.0f}, {x0 + 1, y0 + 1, 0.0f}, {x0, y0 + 1, 0.0f}});
        return std::vector<int>{first, first + 1, first + 2, first + 3};
    };
    std::vector<std::vector<int>> faces = {quad(0, 0), quad(1, 0)};
    faces[1][0] = faces[0][1];
    faces[1][3] = faces[0][2];
    faces.push_back(quad(2, 1));
    faces[2][0] = faces[1][2];  // a shared corner only
    faces.push_back(quad(3, 1));
    faces[3][0] = faces[2][1];
    faces[3][3] = faces[2][2];
    faces.push_back(quad(4, 1));
    faces[4][0] = faces[3][1];
    faces[4][3] = faces[3][2];
    faces.push_back(quad(5, 1));
    faces[5][0] = faces[4][1];
    faces[5][3] = faces[4][2];
    faces.push_back(quad(6, 1));
    faces[6][0] = faces[5][1];
    faces[6][3] = faces[5][2];
    MNMesh mesh = polyFromLists(vertices, faces);
    const std::uint32_t flag = 0x1000000;
    // Face 4 is left out, so the surface from 3 to 5 is connected in the mesh but not through
    // flagged faces.
    for (int fi : {0, 1, 2, 3, 5, 6})
        mesh.f[static_cast<size_t>(fi)].SetFlag(flag);
    mesh.f[6].SetFlag(MN_DEAD);
    const MNFaceClusters clusters(mesh, flag);
    EXPECT_EQ(clusters.count, 3);
    // Clusters are numbered by their first face: 0 and 1 form cluster 0, 2 and 3 form cluster 1,
    // and 5 stands alone as cluster 2. The unflagged face 4 and the dead face 6 get -1.
    EXPECT_EQ(clusters.clust, (std::vector<int>{0, 0, 1, 1, -1, 2, -1}));
    // Lookups outside the seven faces also give -1, so a caller may pass a missing neighbour's
    // negative number directly.
    EXPECT_EQ(clusters[-1], -1);
    EXPECT_EQ(clusters[7], -1);
}

TEST(PolyTopology, ConversionsAndObjExportSkipDeadFaces) {
    Interface* scene = GetCOREInterface();
    scene->resetScene();
    MNMesh mesh = twoQuads();
    mesh.f[0].SetFlag(MN_DEAD);
    createPolyNode(mesh, KT("Cut"));
    PolyObject poly(mesh);
    ConvertedObject tri(&poly, 0, triObjectClassID);
    ASSERT_TRUE(tri);
    // The live quad gives two triangles; converting the dead one as well would give four.
    EXPECT_EQ(static_cast<TriObject*>(tri.get())->mesh.getNumFaces(), 2);

    const QString scratch = QString::fromUtf8(kalderTestScratch);
    ASSERT_TRUE(QDir().mkpath(scratch));
    const QString path = scratch + QStringLiteral("/dead_faces.obj");
    ScriptRunner runner;
    // Captures the script's output so that it can be shown if the export fails.
    ListenerCapture listener;
    ASSERT_TRUE(runner.run(fromUtf8("print (exportFile \"" + path.toStdString() + "\")")))
        << listener.utf8();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The space in the prefix limits the count to face lines. As with the conversion, the one live
    // quad is written as two triangles.
    int faceLines = 0;
    for (const QByteArray& line : file.readAll().split('\n'))
        faceLines += line.startsWith("f ");
    EXPECT_EQ(faceLines, 2);
    scene->resetScene();
}

TEST(Progress, RecordsEveryCallAndRunsTheWorkFunctionOnce) {
    Interface* scene = GetCOREInterface();
    scene->resetScene();
    // The callback is a plain function pointer, so its lambda cannot capture anything and reports
    // through statics. The counter is reset below because a static keeps its value if the test is
    // repeated in the same process.
    static int runs = 0;
    static LPVOID passed = nullptr;
    int token = 0;
    runs = 0;
    ASSERT_TRUE(scene->ProgressStart(
        KT("Work"), true,
        [](LPVOID arg) -> DWORD {
            ++runs;
            passed = arg;
            return 0;
        },
        &token));
    scene->ProgressUpdate(40, false, KT("step"));
    scene->ProgressEnd();
    EXPECT_EQ(runs, 1);
    // The argument must arrive as the same pointer, which is why the address of a local serves as
    // the token.
    EXPECT_EQ(passed, &token);
    const std::vector<ProgressCall>& calls = scene->progressCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, ProgressCall::Start);
    EXPECT_EQ(calls[0].title, Text(KT("Work")));
    EXPECT_TRUE(calls[0].shown);
    EXPECT_EQ(calls[1].kind, ProgressCall::Update);
    EXPECT_EQ(calls[1].percent, 40);
    EXPECT_EQ(calls[1].title, Text(KT("step")));
    EXPECT_FALSE(calls[1].shown);
    EXPECT_EQ(calls[2].kind, ProgressCall::End);
    scene->resetScene();
    EXPECT_TRUE(scene->progressCalls().empty());
}

}  // namespace

namespace {

// Quad A spans x 0..1 and quad B x 1.0005..2 (y 0..1): B's left corners lie
// 0.0005 from A's right ones, four border vertices in two close pairs.
// Vertex 8 is a lone triangle's corner 0.0005 above A's corner (1, 1).
MNMesh gappedQuads() {
    return polyFromLists({{0.0f, 0.0f, 0.0f},
                          {1.0f, 0.0f, 0.0f},
                          {1.0f, 1.0f, 0.0f},
                          {0.0f, 1.0f, 0.0f},
                          {1.0005f, 0.0f, 0.0f},
                          {2.0f, 0.0f, 0.0f},
                          {2.0f, 1.0f, 0.0f},
                          {1.0005f, 1.0f, 0.0f}},
                         {{0, 1, 2, 3}, {4, 5, 6, 7}});
}

// Adds the bit and keeps the other flags, so that a weld cannot pass over a vertex for lack of it.
void flagAll(MNMesh& mesh, std::uint32_t flag) {
    for (MNVert& vertex : mesh.v)
        vertex.flags |= flag;
}

int liveVertices(const MNMesh& mesh) {
    return static_cast<int>(std::count_if(mesh.v.begin(), mesh.v.end(), [](const MNVert& vertex) {
        return !vertex.GetFlag(MN_DEAD);
    }));
}

// Counts live edges with at least one open side, which is how a seam between two pieces shows up.
int borderEdges(const MNMesh& mesh) {
    return static_cast<int>(std::count_if(mesh.e.begin(), mesh.e.end(), [](const MNEdge& edge) {
        return !edge.GetFlag(MN_DEAD) && (edge.f1 < 0 || edge.f2 < 0);
    }));
}

}  // namespace

TEST(BorderVertexWeld, ClosePairsMergeIntoTheEarlierVertexOnlyWithinAPositiveThreshold) {
    struct Case {
        const char* what;
        float threshold;
        bool welds;
    };
    // The gap is 0.0005, between the first two thresholds. NaN gets its own case because it
    // compares false with everything, so a test for "zero or less" would let it through.
    const Case cases[] = {
        {"gap within the threshold", 0.001f, true},
        {"gap wider than the threshold", 0.0001f, false},
        {"zero", 0.0f, false},
        {"negative", -1.0f, false},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        MNMesh mesh = gappedQuads();
        flagAll(mesh, MN_SEL);
        EXPECT_EQ(mesh.WeldBorderVerts(c.threshold), c.welds) << c.what;
        // Two pairs lose one vertex each, which takes eight down to six.
        EXPECT_EQ(liveVertices(mesh), c.welds ? 6 : 8) << c.what;
        // The two border edges facing each other become one inner edge.
        EXPECT_EQ(borderEdges(mesh), c.welds ? 6 : 8) << c.what;
        if (c.welds) {
            // Vertex 4 gives way to 1 and vertex 7 to 2, so 4 5 6 7 becomes 1 5 6 2.
            EXPECT_EQ(mesh.f[1].vtx, (Corners{1, 5, 6, 2}));
            // The earlier vertex keeps its position, unlike in WeldEdge, which moves the survivor
            // to the midpoint.
            EXPECT_EQ(mesh.v[1].p, Point3(1.0f, 0.0f, 0.0f));
            EXPECT_NE(edgeBetween(mesh, 1, 2), -1);
            // Face 0 already has this edge as its own, so the second quad takes the open side.
            EXPECT_EQ(mesh.e[static_cast<size_t>(edgeBetween(mesh, 1, 2))].f2, 1);
        }
        expectConsistent(mesh);
    }
}

TEST(BorderVertexWeld, OnlyFlaggedBorderVerticesTakePart) {
    {
        // One of each pair lacks the flag.
        MNMesh mesh = gappedQuads();
        // Marks the first quad alone. Its corners are a full unit apart, so no two flagged
        // vertices are close enough to merge.
        for (int vi : {0, 1, 2, 3})
            mesh.v[static_cast<size_t>(vi)].flags |= MN_SEL;
        EXPECT_FALSE(mesh.WeldBorderVerts(0.001f));
        EXPECT_EQ(liveVertices(mesh), 8);
    }
    {
        // Another flag bit chooses the vertices.
        constexpr std::uint32_t mark = 1u << 24;
        MNMesh mesh = gappedQuads();
        flagAll(mesh, mark);
        EXPECT_TRUE(mesh.WeldBorderVerts(0.001f, mark));
        EXPECT_EQ(liveVertices(mesh), 6);
    }
    {
        // A vertex inside a surface is not on the border: the centre of a
        // 2 x 2 grid stays apart from a lone triangle's corner just above it.
        MNMesh mesh =
            polyFromLists({{0.0f, 0.0f, 0.0f},
                           {1.0f, 0.0f, 0.0f},
                           {2.0f, 0.0f, 0.0f},
                           {0.0f, 1.0f, 0.0f},
                           {1.0f, 1.0f, 0.0f},
                           {2.0f, 1.0f, 0.0f},
                           {0.0f, 2.0f, 0.0f},
                           {1.0f, 2.0f, 0.0f},
                           {2.0f, 2.0f, 0.0f},
                           {1.0f, 1.0f, 0.0005f},
                           {5.0f, 5.0f, 0.0f},
                           {5.0f, 6.0f, 0.0f}},
                          {{0, 1, 4, 3}, {1, 2, 5, 4}, {3, 4, 7, 6}, {4, 5, 8, 7}, {9, 10, 11}});
        flagAll(mesh, MN_SEL);
        // The threshold is twenty times the gap of 0.0005, so distance is not what prevents the
        // weld. Vertex 4 has a face on both sides of all its edges and is left out for that
        // reason.
        EXPECT_FALSE(mesh.WeldBorderVerts(0.01f));
        EXPECT_EQ(liveVertices(mesh), 12);
    }
}

TEST(PolyFaceCreation, CreateFaceJoinsExistingEdgesAndAddsTheRest) {
    MNMesh mesh = twoQuads();
    const int edges = mesh.nume();
    const int v = mesh.NewVert({1.0f, -1.0f, 0.0f});
    // The outline passes 2, 1, 0 along the quads, against the direction in which they run those
    // two edges. This lets the new face take their open sides.
    const int corners[] = {0, v, 2, 1};
    const int face = mesh.CreateFace(4, corners);
    ASSERT_EQ(face, 2);
    EXPECT_EQ(mesh.f[2].vtx, (std::vector<int>{0, v, 2, 1}));
    // Edges 0-1 and 1-2 are reused, so just the two edges that meet at the new vertex are added.
    EXPECT_EQ(mesh.nume(), edges + 2);
    EXPECT_EQ(mesh.e[static_cast<size_t>(edgeBetween(mesh, 0, 1))].f2, 2);
    EXPECT_EQ(mesh.e[static_cast<size_t>(edgeBetween(mesh, 1, 2))].f2, 2);
    expectConsistent(mesh);
}

TEST(PolyFaceCreation, CreateFaceRefusesFacesItCannotHold) {
    struct Case {
        const char* what;
        std::vector<int> corners;
    };
    // The loop below adds vertices 6 and 7 and marks 6 dead, so 7 is usable and 9 does not exist.
    // The last case fails because edge 1-4 already has a face on both sides.
    const Case cases[] = {
        {"two corners", {0, 1}},           {"a vertex outside the mesh", {0, 1, 9}},
        {"a negative vertex", {0, 1, -1}}, {"a vertex twice", {0, 1, 0, 3}},
        {"a dead vertex", {0, 3, 6}},      {"an edge with two faces already", {1, 4, 7}},
    };
    for (const Case& c : cases) {
        MNMesh mesh = twoQuads();
        mesh.NewVert({5.0f, 5.0f, 0.0f});
        mesh.NewVert({6.0f, 5.0f, 0.0f});
        mesh.v[6].flags |= MN_DEAD;
        const int faces = mesh.numf(), edges = mesh.nume();
        EXPECT_EQ(mesh.CreateFace(static_cast<int>(c.corners.size()), c.corners.data()), -1)
            << c.what;
        // Unchanged counts show that the checks finish before anything is added, including edges
        // for the corners that were valid.
        EXPECT_EQ(mesh.numf(), faces) << c.what;
        EXPECT_EQ(mesh.nume(), edges) << c.what;
    }
}

TEST(PolyFaceCreation, RemoveEdgeMergesTheTwoFacesAndTheirMaps) {
    MNMesh mesh = twoQuads();
    mesh.maps.resize(2);
    MNMap& map = mesh.maps[1];
    map.supported = true;
    // The map vertices are numbered like the mesh vertices, so after the merge the map corners
    // must read the same as the corner list.
    map.v = {{0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f},
             {0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
    map.f = {{{0, 1, 4, 3}}, {{1, 2, 5, 4}}};
    const int shared = edgeBetween(mesh, 1, 4);
    ASSERT_TRUE(mesh.RemoveEdge(shared));
    EXPECT_TRUE(mesh.e[static_cast<size_t>(shared)].GetFlag(MN_DEAD));
    EXPECT_TRUE(mesh.f[1].GetFlag(MN_DEAD));
    // Face 0 is read from the far end of the shared edge, 4 3 0 1, and then come the corners of
    // face 1 that are not on that edge, 2 and 5.
    EXPECT_EQ(mesh.f[0].vtx, (std::vector<int>{4, 3, 0, 1, 2, 5}));
    EXPECT_EQ(map.f[0].tv, (std::vector<int>{4, 3, 0, 1, 2, 5}));
    // This edge belonged to the face that is now dead, so it has to be redirected to the surviving
    // one.
    EXPECT_EQ(mesh.e[static_cast<size_t>(edgeBetween(mesh, 2, 5))].f1, 0);
    expectConsistent(mesh);
    // The merged face is the outline of both: the same area, facing up.
    EXPECT_TRUE(mesh.GetFaceNormal(0).Equals({0.0f, 0.0f, 4.0f}, 1e-6f));
}

TEST(PolyFaceCreation, RemoveEdgeRefusesWhatCannotMerge) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> faces;
        int a, b;
    };
    // A border edge has no second face. In the next case both faces list 1 before 4, so their
    // outlines do not join into one. In the last, vertex 3 is a corner of both faces and would
    // appear twice in the merged outline.
    const Case cases[] = {
        {"a border edge", {{0, 1, 4, 3}, {1, 2, 5, 4}}, 0, 1},
        {"faces running the edge the same way", {{0, 1, 4, 3}, {1, 4, 5, 2}}, 1, 4},
        {"faces meeting at another corner too", {{0, 1, 4, 3}, {1, 2, 5, 4, 3}}, 1, 4},
    };
    const std::vector<Point3> vertices = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f},
                                          {2.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f},
                                          {1.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        MNMesh mesh = polyFromLists(vertices, c.faces);
        // A copy of the faces taken first, so that corners and flags can be shown to be untouched
        // by the refusal.
        const std::vector<MNFace> faces = mesh.f;
        EXPECT_FALSE(mesh.RemoveEdge(edgeBetween(mesh, c.a, c.b))) << c.what;
        for (size_t fi = 0; fi < faces.size(); ++fi) {
            EXPECT_EQ(mesh.f[fi].vtx, faces[fi].vtx) << c.what;
            EXPECT_EQ(mesh.f[fi].flags, faces[fi].flags) << c.what;
        }
    }
    MNMesh mesh = twoQuads();
    // The first index on either side of the valid range.
    EXPECT_FALSE(mesh.RemoveEdge(-1));
    EXPECT_FALSE(mesh.RemoveEdge(mesh.nume()));
}
