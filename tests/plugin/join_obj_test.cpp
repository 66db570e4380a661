// joinObj, which only the first builds register in this form: it draws one
// poly's open border onto another's.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "host/scene/camera_object.h"
#include "host/scene/mesh_builders.h"
#include "host/script/exceptions.h"
#include "host/script/values.h"
#include "tests/plugin/poly_fixture.h"

namespace {

// A is the grid x 0..2, y 0..2 in unit quads at z = 0, at the origin. B lies
// to its right at z = 10 (x 2..12); its left column comes close to A's right
// border with small gaps: at y 0 0.05 off A's corner, at 0.5 and 1.5 exactly
// halfway along A's edges, at 1.97 and 2 both within 0.1 of A's corner (2, 2).
// B's node is moved and has an object offset, which joinObj must honour.
class JoinTest : public PolyPrimitiveTest {
  protected:
    static std::vector<Point3> liveVertices(const MNMesh& mesh, const Matrix3& toWorld) {
        std::vector<Point3> points;
        for (const MNVert& vert : mesh.v) {
            if (!vert.GetFlag(MN_DEAD))
                points.push_back(vert.p * toWorld);
        }
        return points;
    }
    static int countNear(const std::vector<Point3>& points, const Point3& p, float tolerance) {
        return static_cast<int>(std::count_if(
            points.begin(), points.end(), [&](const Point3& q) { return q.Equals(p, tolerance); }));
    }
    void SetUp() override {
        PolyPrimitiveTest::SetUp();
        PolyLists a;
        a.addGrid({0.0f, 1.0f, 2.0f}, {0.0f, 1.0f, 2.0f}, 0.0f);
        nodeA = createPolyNode(a.mesh(), KT("A"));
        PolyLists b;
        b.addGrid({2.05f, 7.0f, 12.0f}, {0.0f, 0.5f, 1.5f, 1.97f, 2.0f}, 10.0f);
        const float leftX[] = {2.05f, 2.0f, 2.0f, 2.03f, 2.05f};
        for (int row = 0; row < 5; ++row)
            b.vertices[static_cast<size_t>(row) * 3].x = leftX[row];
        // Keeps B's right border free of short edges.
        b.vertices[11].y = 1.8f;
        placeB = {-100.0f, 50.0f, 0.0f};
        for (Point3& p : b.vertices)
            p = p - placeB - offsetB;
        nodeB = createPolyNode(b.mesh(), KT("B"));
        nodeB->SetNodeTM(0, TransMatrix(placeB));
        nodeB->SetObjOffsetPos(offsetB);
    }
    Value* join(float d, float w) {
        return call("joinObj", {node(nodeA), node(nodeB), new Float(d), new Float(w)});
    }

    INode* nodeA = nullptr;
    INode* nodeB = nullptr;
    Point3 placeB;
    const Point3 offsetB{0.0f, 0.0f, 3.0f};
};

TEST_F(JoinTest, DrawsTheSecondBorderOntoTheFirst) {
    ASSERT_EQ(join(0.1f, 10.0f), &true_value);
    const std::vector<Point3> a = liveVertices(poly(nodeA), nodeA->GetObjectTM(0));
    const std::vector<Point3> b = liveVertices(poly(nodeB), nodeB->GetObjectTM(0));
    // A's right border was split where B's vertices lay halfway along it.
    EXPECT_EQ(a.size(), 11u);
    struct Row {
        float y;
        int inA;  // live vertices of A there
    };
    const Row rows[] = {{0.0f, 1}, {0.5f, 1}, {1.0f, 1}, {1.5f, 1}, {2.0f, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.y);
        const Point3 onBorder(2.0f, row.y, 0.0f);
        EXPECT_EQ(countNear(a, onBorder, 1e-5f), row.inA);
        // B meets A there with exactly one vertex, z included: B's vertex at
        // y 1 is new (B's edge split at A's corner), and the two near (2, 2)
        // were welded into one.
        EXPECT_EQ(countNear(b, onBorder, 1e-5f), 1);
    }
    EXPECT_EQ(b.size(), 15u);
}

TEST_F(JoinTest, BlendsHeightsWithinTheBlendDistance) {
    ASSERT_EQ(join(0.1f, 10.0f), &true_value);
    const std::vector<Point3> b = liveVertices(poly(nodeB), nodeB->GetObjectTM(0));
    struct Case {
        const char* what;
        Point3 where;  // x, y in the world
        float z;
    };
    const Case cases[] = {
        {"5 from the border loses half its height", {7.0f, 0.5f, 0.0f}, 5.0f},
        {"5 from the border at the bottom", {7.0f, 0.0f, 0.0f}, 5.0f},
        {"10 from the border keeps it", {12.0f, 0.5f, 0.0f}, 10.0f},
        {"10 from the border at the top", {12.0f, 2.0f, 0.0f}, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto found = std::find_if(b.begin(), b.end(), [&](const Point3& p) {
            return std::fabs(p.x - c.where.x) < 1e-4f && std::fabs(p.y - c.where.y) < 1e-4f;
        });
        ASSERT_NE(found, b.end());
        EXPECT_NEAR(found->z, c.z, 1e-4f);
    }
    // A is never blended.
    for (const MNVert& vert : poly(nodeA).v)
        EXPECT_EQ(vert.p.z, 0.0f);
}

TEST_F(JoinTest, RefusedWeldOfATriangleStillReturns) {
    // B: one triangle whose first two corners both snap to A's corner (2, 2),
    // leaving a border edge of no length that a triangle cannot lose.
    scene->DeleteNode(nodeB);
    nodeB = createPolyNode(
        polyFromLists({{2.03f, 1.97f, 5.0f}, {2.05f, 2.0f, 5.0f}, {4.0f, 4.0f, 5.0f}}, {{0, 1, 2}}),
        KT("B"));
    ASSERT_EQ(join(0.1f, 1.0f), &true_value);
    const MNMesh& b = poly(nodeB);
    for (const MNVert& vert : b.v)
        EXPECT_FALSE(vert.GetFlag(MN_DEAD));
    EXPECT_TRUE(b.v[0].p.Equals(Point3(2.0f, 2.0f, 0.0f)));
    EXPECT_TRUE(b.v[1].p.Equals(Point3(2.0f, 2.0f, 0.0f)));
    EXPECT_EQ(b.f[0].deg(), 3);
}

TEST_F(JoinTest, ObjectsOtherThanPolysAreRefusedUnchanged) {
    INode* mesh = createMeshNode(planeGrid(2.0f, 2.0f, 1, 1), KT("Mesh"));
    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>(), KT("Cam"));
    const Point3 before = poly(nodeB).v[0].p;
    struct Case {
        const char* what;
        INode* first;
        INode* second;
    };
    const Case cases[] = {
        {"mesh first", mesh, nodeB},
        {"mesh second", nodeA, mesh},
        {"camera second", nodeA, camera},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The distances are read only once both objects qualify.
        EXPECT_EQ(call("joinObj", {node(c.first), node(c.second), &undefined, &undefined}),
                  &false_value);
    }
    EXPECT_EQ(poly(nodeB).v[0].p, before);
    EXPECT_THROW(call("joinObj", {node(nodeA), node(nodeB), new Float(0.1f)}), ArgCountError);
    EXPECT_THROW(call("joinObj", {node(nodeA), node(nodeB), &undefined, new Float(1.0f)}),
                 ConversionError);
}

}  // namespace
