/*
 * Drives the node collapse and the normal check on small hand-built scenes and verifies that
 * geometry stays put in world space while the object, its offset and its materials are made plain.
 * A typical test places a node with a transform and perhaps an object offset, records world points
 * and facings, collapses the node, then records them again and compares. The scene and the held
 * state of SHIFT are shared by the tests, so the fixture resets them. Checks that depend on the
 * generation under test are skipped through collapseMovesShapesAsTheyAre and
 * collapseWeldsPolyBorders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/circle_shape.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/multi_mtl.h"
#include "host/scene/node_value.h"
#include "host/scene/shape_builders.h"
#include "host/scene/std_mat.h"
#include "host/script/exceptions.h"
#include "host/script/primitive.h"
#include "host/script/values.h"
#include "host/win/win_shim.h"
#include "plugin/face_orientation.h"
#include "plugin/node_collapse.h"
#include "plugin/primitives.h"
#include "tests/plugin/world_geometry.h"
#include "tests/tested_generation.h"

namespace {

void expectSameFacing(const std::vector<Point3>& actual, const std::vector<Point3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_GT(actual[i] % expected[i], 0.999f) << "face " << i;
}

// An object that claims to convert to an editable poly but cannot.
class BrokenObject : public Object {
  public:
    SClass_ID SuperClassID() const override { return GEOMETRIC_SUPER_CLASS; }
    Class_ID ClassID() const override { return Class_ID(0x4B5000F0, 0); }
    Text DefaultNodeName() const override { return KT("Broken"); }

  protected:
    // Answers yes for the poly class alone, while this class supplies no conversion, so a caller
    // has to check what the conversion returns and cannot rely on this answer.
    bool convertibleTo(Class_ID id) const override { return id == polyObjectClassID; }
};

class NodeCollapseTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    // Lets go of SHIFT as well: a key left held would make the next test's collapse orient faces.
    void TearDown() override {
        setKeyHeld(VK_SHIFT, false);
        scene->resetScene();
    }

    // The result is owned by the caller and must outlive the local box, so id has to name a class
    // other than the box's own; the tests pass the mesh and poly ids.
    static std::unique_ptr<Object> boxAs(Class_ID id) {
        BoxObject box(2.0f, 3.0f, 4.0f);
        return std::unique_ptr<Object>(box.ConvertToType(0, id));
    }
    INode* nodeOf(std::unique_ptr<Object> object) {
        return scene->CreateObjectNode(std::move(object));
    }
    // Uneven scale along turned axes, on top of a turn and a shift, makes the result depend on the
    // order of the parts, so an offset baked in wrongly moves the points.
    static void giveOffset(INode* node) {
        node->SetObjOffsetPos({1.0f, -2.0f, 0.5f});
        node->SetObjOffsetRot(Quat(RotateXMatrix(0.5f)));
        node->SetObjOffsetScale({{1.0f, 2.0f, 0.5f}, Quat(RotateZMatrix(0.3f))});
    }
    // Compared exactly: the offset has to be set to its plain values, not worked back to something
    // close to them.
    static void expectPlainOffset(INode* node) {
        EXPECT_EQ(node->GetObjOffsetPos(), Point3());
        EXPECT_EQ(node->GetObjOffsetRot(), Quat());
        EXPECT_EQ(node->GetObjOffsetScale().s, Point3(1.0f, 1.0f, 1.0f));
        EXPECT_EQ(node->GetObjOffsetScale().q, Quat());
    }

    Interface* scene = GetCOREInterface();
};

TEST_F(NodeCollapseTest, BakesOffsetScaleAndMirrorIntoTheGeometryInPlace) {
    // Scale stands to the left of the turn in the rows below, so it changes the length of the
    // matrix rows and leaves them at right angles. That is why normalising the rows is enough to
    // get the expected rotation.
    const Matrix3 turn = RotateZMatrix(0.4f) * RotateXMatrix(0.2f);
    struct Case {
        const char* what;
        Matrix3 nodeTM;
        bool offset;
    };
    const Case cases[] = {
        {"turned and moved", framed(turn, {5.0f, 6.0f, 7.0f}), false},
        {"scaled with an offset",
         framed(ScaleMatrix({2.0f, 2.0f, 2.0f}) * turn, {5.0f, 6.0f, 7.0f}), true},
        {"mirrored", framed(ScaleMatrix({-1.0f, 1.0f, 1.0f}) * turn, {5.0f, 6.0f, 7.0f}), false},
        {"mirrored, scaled unequally, with an offset",
         framed(ScaleMatrix({-2.0f, 1.0f, 3.0f}) * turn, {-5.0f, 0.0f, 1.0f}), true},
    };
    for (Class_ID kind : {triObjectClassID, polyObjectClassID}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (kind == triObjectClassID ? ", mesh" : ", poly"));
            INode* node = nodeOf(boxAs(kind));
            node->SetNodeTM(0, c.nodeTM);
            if (c.offset)
                giveOffset(node);
            // Taken before the collapse, since the geometry and the transform both change under it
            // and just their product has to stay the same.
            const std::vector<Point3> points = worldPoints(node);
            const std::vector<Point3> facing = worldFacing(node);

            ASSERT_TRUE(collapseNode(node, 0.0f));
            EXPECT_EQ(node->GetObjectRef()->ClassID(), kind);
            expectPlainOffset(node);
            const Matrix3 tm = node->GetNodeTM(0);
            // A mirrored transform has a negative determinant, and negating all three rows makes
            // it positive. Scale -1, 1, 1 gives rows -x, y, z, which become x, -y, -z: a pure
            // rotation, with the mirror left to the geometry.
            const float side = tmParity(c.nodeTM) < 0.0f ? -1.0f : 1.0f;
            for (int i = 0; i < 3; ++i) {
                EXPECT_TRUE(tm.GetRow(i).Equals(Normalize(c.nodeTM.GetRow(i)) * side, 1e-6f)) << i;
            }
            EXPECT_EQ(tm.GetTrans(), c.nodeTM.GetTrans());
            EXPECT_GT(tmParity(tm), 0.0f);
            expectPointsNear(worldPoints(node), points, 1e-4f);
            // Baking a mirror into the vertices turns the faces inside out unless their corners
            // are reversed as well, which the points alone would not reveal.
            expectSameFacing(worldFacing(node), facing);
        }
    }
}

TEST_F(NodeCollapseTest, ConvertsOtherGeometryToAnEditablePolyInPlace) {
    INode* node = nodeOf(std::make_unique<BoxObject>(2.0f, 3.0f, 4.0f));
    node->SetNodeTM(0, framed(ScaleMatrix({1.0f, -1.0f, 1.0f}), {0.0f, 0.0f, 9.0f}));
    // The collapse alters the object transform, so the expected points are computed with the one
    // from before.
    const Matrix3 before = node->GetObjectTM(0);
    // A second box converted on its own serves as the reference, because the node's box is not yet
    // a poly with vertices to read.
    const std::unique_ptr<Object> converted = boxAs(polyObjectClassID);
    std::vector<Point3> points;
    for (const MNVert& v : static_cast<PolyObject*>(converted.get())->mm.v)
        points.push_back(v.p * before);

    ASSERT_TRUE(collapseNode(node, 0.0f));
    ASSERT_EQ(node->GetObjectRef()->ClassID(), polyObjectClassID);
    expectPointsNear(worldPoints(node), points, 1e-5f);
    // The box's faces look out of it in world space as they did.
    const std::vector<Point3> facing = worldFacing(node);
    const MNMesh& mm = static_cast<PolyObject*>(node->GetObjectRef())->mm;
    // The box stands on its base with height 4, so its middle is at z 2, and the move by 9 takes
    // it to z 11.
    const Point3 centre = Point3(0.0f, 0.0f, 2.0f) * before;
    for (int f = 0; f < mm.numf(); ++f) {
        Point3 middle;
        // A box face has four corners. Indexing the recorded points with the result's corners
        // relies on the vertex order being kept.
        for (int v : mm.f[static_cast<size_t>(f)].vtx)
            middle += points[static_cast<size_t>(v)] / 4.0f;
        // Positive means the face looks away from the middle of the box; the mirror in Y would
        // make it negative if the winding were not turned.
        EXPECT_GT(facing[static_cast<size_t>(f)] % (middle - centre), 0.0f) << f;
    }
}

TEST_F(NodeCollapseTest, ShapesBecomeEditableSplinesWithCornerEndsRunningClockwise) {
    if (collapseMovesShapesAsTheyAre())
        GTEST_SKIP() << "releases 16000 to 21000 move shapes as they are (LaterCollapseTest)";
    // Three knots: a Bezier start, a corner and an automatic end.
    auto openSpline = [](float endY) {
        // endY decides the winding: going from 0,0 over 3,0 to 5,endY, the turn has the sign of 3
        // * endY, so -2 runs clockwise and 2 anticlockwise.
        BezierShape shape;
        Spline3D* spline = shape.NewSpline();
        spline->AddKnot(
            {KTYPE_BEZIER, {0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}});
        spline->AddKnot(SplineKnot::corner({3.0f, 0.0f, 0.0f}));
        spline->AddKnot({KTYPE_AUTO, {5.0f, endY, 0.0f}, {4.0f, endY, 1.0f}, {6.0f, endY, 0.0f}});
        return shape;
    };
    struct Case {
        const char* what;
        float endY;
        bool reversed;
    };
    const Case cases[] = {{"clockwise", -2.0f, false}, {"anticlockwise", 2.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INode* node = createShapeNode(openSpline(c.endY));
        node->SetNodeTM(
            0, framed(ScaleMatrix({2.0f, 2.0f, 2.0f}) * RotateZMatrix(0.3f), {1.0f, 2.0f, 3.0f}));
        giveOffset(node);
        // Point, in and out handle per knot.
        const std::vector<Point3> before = worldPoints(node);

        ASSERT_TRUE(collapseNode(node, 0.0f));
        expectPlainOffset(node);
        const std::vector<Point3> after = worldPoints(node);
        // Three knots of three points each: index 3k is the point, 3k + 1 the in handle and 3k + 2
        // the out handle.
        ASSERT_EQ(after.size(), 9u);
        const Spline3D& spline =
            *static_cast<SplineShape*>(node->GetObjectRef())->shape.GetSpline(0);
        // Knot k of the result is knot `from(k)` of the source, its handles
        // swapped when the spline was reversed.
        auto from = [&](int k) { return c.reversed ? 2 - k : k; };
        auto handle = [&](int k, bool in) {
            // With a reversed spline, the in handle of knot 0 is the out handle of source knot 2,
            // at before[8].
            const bool sourceIn = c.reversed ? !in : in;
            return before[static_cast<size_t>(3 * from(k) + (sourceIn ? 1 : 2))];
        };
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(after[static_cast<size_t>(3 * k)].Equals(
                before[static_cast<size_t>(3 * from(k))], 1e-4f))
                << k;
        // first is where the source's Bezier start lands in the result, at 2 after a reversal;
        // last is the opposite end.
        const int first = c.reversed ? 2 : 0;
        const int last = 2 - first;
        // The Bezier start: a Bezier corner, its outer handle on its point.
        EXPECT_EQ(spline.GetKnotType(first), KTYPE_BEZIER_CORNER);
        // The outer handle points away from the spline: it is the in handle at knot 0 and the out
        // handle at knot 2.
        const bool startOuterIsIn = first == 0;
        EXPECT_EQ(startOuterIsIn ? spline.GetInVec(first) : spline.GetOutVec(first),
                  spline.GetKnotPoint(first));
        // The inner handle still shapes the segment next to it, so it has to survive the change of
        // knot type.
        EXPECT_TRUE(after[static_cast<size_t>(3 * first + (startOuterIsIn ? 2 : 1))].Equals(
            handle(first, !startOuterIsIn), 1e-4f));
        // The automatic end likewise, its inner handle kept.
        EXPECT_EQ(spline.GetKnotType(last), KTYPE_BEZIER_CORNER);
        EXPECT_EQ(last == 2 ? spline.GetOutVec(last) : spline.GetInVec(last),
                  spline.GetKnotPoint(last));
        EXPECT_TRUE(after[static_cast<size_t>(3 * last + (last == 2 ? 1 : 2))].Equals(
            handle(last, last == 2), 1e-4f));
        EXPECT_TRUE(spline.IsClockWise());
    }
}

TEST_F(NodeCollapseTest, ParametricShapesAndRenderedSplinesBecomeEditableSplines) {
    INode* circle = nodeOf(std::make_unique<CircleShape>(2.0f));
    auto rendered = std::make_unique<SplineShape>(
        shapeFromPointLists({{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}}, false));
    // With its render mesh shown, the spline might be taken for geometry; it must still come out
    // as an editable spline.
    rendered->SetDispRenderMesh(true);
    INode* wire = nodeOf(std::move(rendered));
    for (INode* node : {circle, wire}) {
        node->SetNodeTM(0, framed(ScaleMatrix({3.0f, 3.0f, 3.0f}), {1.0f, 0.0f, 0.0f}));
        ASSERT_TRUE(collapseNode(node, 0.0f));
        EXPECT_EQ(node->GetObjectRef()->ClassID(), splineShapeClassID);
        // The scale of 3 has left the transform and must be found in the knots instead.
        EXPECT_EQ(node->GetNodeTM(0).GetRow(0), Point3(1.0f, 0.0f, 0.0f));
    }
    // The circle's knot at +X lies 6 from the centre in world space.
    const std::vector<Point3> points = worldPoints(circle);
    // Radius 2 times scale 3 gives 6, and the node's x of 1 makes it 7. The step of 3 visits the
    // knot points and passes over the handles.
    bool found = false;
    for (size_t i = 0; i < points.size(); i += 3)
        found = found || points[i].Equals({7.0f, 0.0f, 0.0f}, 1e-5f);
    EXPECT_TRUE(found);
}

TEST_F(NodeCollapseTest, WeldsMeshVerticesWithinTheThresholdButNotPolyVerticesBefore16000) {
    // Corners 1 and 3, and 2 and 5, lie 0.005 apart.
    const std::vector<Point3> corners = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f},
                                         {0.0f, 1.0f, 0.0f}, {1.005f, 0.0f, 0.0f},
                                         {1.0f, 1.0f, 0.0f}, {0.0f, 1.005f, 0.0f}};
    // The two triangles share no vertex index, so without a weld they are separate pieces along
    // their common edge.
    const Mesh doubled = meshFromLists(corners, {{0, 1, 2}, {3, 4, 5}});
    const Matrix3 tm = framed(ScaleMatrix({2.0f, 2.0f, 2.0f}), {3.0f, 0.0f, 0.0f});

    INode* mesh = createMeshNode(doubled);
    mesh->SetNodeTM(0, tm);
    const std::vector<Point3> before = worldPoints(mesh);
    ASSERT_TRUE(collapseNode(mesh, 0.01f));
    const std::vector<Point3> after = worldPoints(mesh);
    // Two pairs fuse, so six vertices become four, and both triangles survive because neither
    // holds both vertices of a pair.
    EXPECT_EQ(after.size(), 4u);
    EXPECT_EQ(static_cast<TriObject*>(mesh->GetObjectRef())->mesh.getNumFaces(), 2);
    // Every corner is still there, a welded one within the threshold scaled
    // to world space (the weld works in object space).
    for (const Point3& p : before) {
        bool near = false;
        for (const Point3& q : after)
            near = near || (p - q).Length() <= 0.02f;
        EXPECT_TRUE(near) << p.x << ", " << p.y;
    }

    // The later builds weld a poly's open borders (LaterCollapseTest).
    if (collapseWeldsPolyBorders())
        return;
    auto poly = std::make_unique<PolyObject>();
    poly->mm.SetFromTri(doubled);
    INode* polyNode = nodeOf(std::move(poly));
    polyNode->SetNodeTM(0, tm);
    ASSERT_TRUE(collapseNode(polyNode, 0.01f));
    // The poly has the same doubled corners and the same threshold, but keeps all six vertices.
    EXPECT_EQ(worldPoints(polyNode).size(), 6u);
}

TEST_F(NodeCollapseTest, ShiftOrientsOnlyThePieceOfFaceZeroOfAMesh) {
    // Two pieces of two triangles each; the second triangle of each faces down.
    Mesh mesh = meshFromLists({{0.0f, 0.0f, 0.0f},
                               {1.0f, 0.0f, 0.0f},
                               {1.0f, 1.0f, 0.0f},
                               {0.0f, 1.0f, 0.0f},
                               {5.0f, 0.0f, 0.0f},
                               {6.0f, 0.0f, 0.0f},
                               {6.0f, 1.0f, 0.0f},
                               {5.0f, 1.0f, 0.0f}},
                              {{0, 1, 2}, {0, 3, 2}, {4, 5, 6}, {4, 7, 6}});
    // No face joins vertices 0 to 3 with 4 to 7, so orientation cannot spread from face 0 to the
    // second piece: with SHIFT, face 1 turns up and face 3 stays at -1.
    struct Case {
        const char* what;
        bool shift;
        float expectedUp[4];
    };
    const Case cases[] = {
        {"SHIFT held", true, {1.0f, 1.0f, 1.0f, -1.0f}},
        {"SHIFT not held", false, {1.0f, -1.0f, 1.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in both directions, so the second row is not run with the key still held from the
        // first.
        setKeyHeld(VK_SHIFT, c.shift);
        INode* node = createMeshNode(mesh);
        node->SetNodeTM(0, TransMatrix({0.0f, 0.0f, 2.0f}));
        const std::vector<Point3> points = worldPoints(node);
        ASSERT_TRUE(collapseNode(node, 0.0f));
        expectPointsNear(worldPoints(node), points, 1e-6f);
        const std::vector<Point3> facing = worldFacing(node);
        for (int f = 0; f < 4; ++f)
            EXPECT_FLOAT_EQ(facing[static_cast<size_t>(f)].z, c.expectedUp[f]) << f;
    }

    setKeyHeld(VK_SHIFT, true);
    // A mesh without faces has no face 0 to start from; that counts as success.
    INode* empty = createMeshNode(Mesh());
    EXPECT_TRUE(collapseNode(empty, 0.0f));
}

TEST_F(NodeCollapseTest, ShiftOrientsAPolyFromItsSelectedFaceAndASecondRunChangesNothing) {
    auto box = boxAs(polyObjectClassID);
    MNMesh& mm = static_cast<PolyObject*>(box.get())->mm;
    // Two faces are turned inward, and the selected top, which still looks outward, sets the
    // direction for the rest.
    mm.FlipNormal(2);
    mm.FlipNormal(5);
    mm.f[1].SetFlag(MN_SEL);  // the top
    INode* node = nodeOf(std::move(box));
    node->SetNodeTM(0, framed(RotateXMatrix(0.7f), {1.0f, 1.0f, 1.0f}));
    setKeyHeld(VK_SHIFT, true);

    ASSERT_TRUE(collapseNode(node, 0.0f));
    const MNMesh& result = static_cast<PolyObject*>(node->GetObjectRef())->mm;
    // Checked in object space: with neither scale nor offset on the node, the box keeps its own
    // coordinates and its middle at z 2.
    const Point3 centre(0.0f, 0.0f, 2.0f);
    for (int f = 0; f < result.numf(); ++f) {
        EXPECT_GT(result.GetFaceNormal(f) % (polyFaceCentroid(result, f) - centre), 0.0f) << f;
    }
    // Copies are needed, since result refers to the live poly that the second collapse works on.
    std::vector<std::vector<int>> corners;
    for (const MNFace& face : result.f)
        corners.push_back(face.vtx);
    const std::vector<Point3> points = worldPoints(node);

    ASSERT_TRUE(collapseNode(node, 0.0f));
    // Reads through the reference taken after the first run, which relies on an editable poly
    // being kept and edited in place.
    for (int f = 0; f < result.numf(); ++f)
        EXPECT_EQ(result.f[static_cast<size_t>(f)].vtx, corners[static_cast<size_t>(f)]) << f;
    expectPointsNear(worldPoints(node), points, 1e-5f);
}

// A multi-material of standard materials of the given names, slot i named
// "slot i"; a null name leaves its slot empty and unnamed.
std::shared_ptr<MultiMtl> multiOf(const std::vector<const char*>& names) {
    std::shared_ptr<MultiMtl> multi = NewDefaultMultiMtl();
    multi->SetNumSubMtls(static_cast<int>(names.size()));
    // i counts slots, not materials, so a name that follows an empty slot keeps its position.
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i])
            continue;
        auto material = std::make_shared<StdMat>(fromUtf8(names[i]));
        const Text slot = fromUtf8("slot " + std::to_string(i));
        multi->SetSubMtlAndName(static_cast<int>(i), material.get(), slot);
    }
    return multi;
}

// Anything but a multi-material, null included, gives an empty list. An empty slot shows as a dash
// after its name, so a slot with neither name nor material reads as =-.
std::vector<std::string> slotNames(Mtl* material) {
    std::vector<std::string> names;
    auto* multi = dynamic_cast<MultiMtl*>(material);
    for (int i = 0; multi && i < multi->NumSubMtls(); ++i) {
        Mtl* sub = multi->GetSubMtl(i);
        names.push_back(toUtf8(multi->GetSubMtlSlotName(i)) + "=" +
                        (sub ? toUtf8(sub->GetName()) : std::string("-")));
    }
    return names;
}

TEST_F(NodeCollapseTest, GivesTheNodeJustTheMaterialsItsFacesUse) {
    auto nested = multiOf({"N0", "N1"});
    struct Case {
        const char* what;
        std::shared_ptr<Mtl> material;
        std::vector<MtlID> ids;
        // The node's material afterwards: its name, or its slots as
        // "slot name=material name"; and the faces' identifiers.
        std::string name;
        std::vector<std::string> slots;
        std::vector<MtlID> newIds;
    };
    // An identifier picks its slot modulo the slot count, and the slots in use are renumbered in
    // the order the faces meet them. With four slots, 3, 1, 7, 5 mean D, B, D, B and become 0, 1,
    // 0, 1. With three slots of which the middle one is empty, 4 falls on slot 1 and so stays 4,
    // while C moves from 2 to 1.
    const Case cases[] = {
        {"two of four slots, met as 3 then 1",
         multiOf({"A", "B", "C", "D"}),
         {3, 1, 7, 5},
         "",
         {"D=D", "B=B"},
         {0, 1, 0, 1}},
        {"one slot in use", multiOf({"A", "B", "C", "D"}), {2, 6, 2, 10}, "C", {}, {0, 0, 0, 0}},
        {"an empty slot keeps its faces' identifiers",
         multiOf({"A", nullptr, "C"}),
         {0, 1, 2, 4},
         "",
         {"A=A", "C=C"},
         {0, 1, 1, 4}},
        {"a standard material",
         std::make_shared<StdMat>(KT("Plain")),
         {0, 3, 9, 1},
         "Plain",
         {},
         {0, 0, 0, 0}},
        {"no material", nullptr, {0, 3, 9, 1}, "", {}, {0, 3, 9, 1}},
        {"no slot holds a material",
         multiOf({nullptr, nullptr}),
         {0, 1, 2, 3},
         "",
         {"=-", "=-"},
         {0, 1, 2, 3}},
    };
    for (Class_ID kind : {triObjectClassID, polyObjectClassID}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (kind == triObjectClassID ? ", mesh" : ", poly"));
            // Two cells of two triangles each make the four faces that the identifier lists
            // describe.
            Mesh grid = planeGrid(2.0f, 1.0f, 2, 1);
            for (int f = 0; f < 4; ++f)
                grid.setFaceMtlIndex(f, c.ids[static_cast<size_t>(f)]);
            INode* node;
            if (kind == triObjectClassID) {
                node = createMeshNode(grid);
            } else {
                auto poly = std::make_unique<PolyObject>();
                poly->mm.SetFromTri(grid);
                node = nodeOf(std::move(poly));
            }
            node->SetMtl(c.material);
            ASSERT_TRUE(collapseNode(node, 0.0f));
            Mtl* result = node->GetMtl();
            // The row decides the check: no material stays none, an empty slots list means a
            // single material took the place of the whole, and otherwise the slots are compared.
            if (!c.material) {
                EXPECT_EQ(result, nullptr);
            } else if (c.slots.empty()) {
                ASSERT_NE(result, nullptr);
                EXPECT_EQ(toUtf8(result->GetName()), c.name);
                EXPECT_NE(result->ClassID(), multiMtlClassID);
            } else {
                // The source slots were named slot 3 and slot 1; the new ones carry their
                // material's name, hence D=D and B=B. A multi-material with nothing in it keeps
                // its two empty slots.
                EXPECT_EQ(slotNames(result), c.slots);
            }
            std::vector<MtlID> ids;
            Object* object = node->GetObjectRef();
            for (int f = 0; f < 4; ++f) {
                ids.push_back(
                    kind == triObjectClassID
                        ? static_cast<TriObject*>(object)->mesh.getFaceMtlIndex(f)
                        : static_cast<PolyObject*>(object)->mm.f[static_cast<size_t>(f)].material);
            }
            EXPECT_EQ(ids, c.newIds);
        }
    }
    // A multi-material inside a slot is followed down with the same identifier.
    auto outer = NewDefaultMultiMtl();
    outer->SetNumSubMtls(3);
    outer->SetSubMtlAndName(1, nested.get(), KT("inner"));
    // With three outer slots, 4 modulo 3 is 1; with two inner ones, 4 modulo 2 is 0. Had the outer
    // step passed on its 1 in place of the 4, the inner slot would have been N1.
    Mesh grid = planeGrid(2.0f, 1.0f, 2, 1);
    for (int f = 0; f < 4; ++f)
        grid.setFaceMtlIndex(f, 4);  // slot 1 of the outer, then slot 0 of the inner
    INode* node = createMeshNode(grid);
    node->SetMtl(outer);
    ASSERT_TRUE(collapseNode(node, 0.0f));
    EXPECT_EQ(toUtf8(node->GetMtl()->GetName()), "N0");
}

TEST_F(NodeCollapseTest, FailsAndChangesNothingWhenTheObjectCannotBecomeEditable) {
    const Matrix3 tm = framed(ScaleMatrix({2.0f, 2.0f, 2.0f}), {1.0f, 2.0f, 3.0f});
    for (INode* node :
         {nodeOf(std::make_unique<CameraObject>()), nodeOf(std::make_unique<BrokenObject>())}) {
        SCOPED_TRACE(toUtf8(node->GetName()));
        Object* object = node->GetObjectRef();
        node->SetNodeTM(0, tm);
        giveOffset(node);
        // The object transform includes the offset, so comparing it afterwards covers the offset
        // too.
        const Matrix3 objectTM = node->GetObjectTM(0);
        // A refused collapse must not cause a redraw either.
        const int redraws = scene->redrawCount();
        EXPECT_FALSE(collapseNode(node, 0.0f));
        EXPECT_EQ(node->GetObjectRef(), object);
        EXPECT_EQ(node->GetNodeTM(0), tm);
        EXPECT_EQ(node->GetObjectTM(0), objectTM);
        EXPECT_EQ(scene->redrawCount(), redraws);
    }
    // A null node is answered with false, like an object that cannot be converted.
    EXPECT_FALSE(collapseNode(nullptr, 0.0f));
}

// A node scaled past the single-precision range, or whose vertices, knots or
// handles would leave it in the pivot frame, is not collapsed: false, and
// the node keeps its object, transforms and geometry.
TEST_F(NodeCollapseTest, RefusesNodesWhoseGeometryWouldNotStayFinite) {
    // What a scale of 1e39 becomes in single precision, as a script's does.
    const float huge = std::numeric_limits<float>::infinity();
    // 1e20 times the scale of 1e19 is 1e39, beyond the largest float of about 3.4e38, though the
    // vertex and the scale each fit on their own.
    const auto farMesh = [] {
        return std::unique_ptr<Object>(std::make_unique<TriObject>(meshFromLists(
            {{0.0f, 0.0f, 0.0f}, {1e20f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, {{0, 1, 2}})));
    };
    // The knot points reach just 3e19 after scaling; the out handle alone leaves the range, so
    // looking at points without handles would miss it.
    const auto farHandle = [] {
        BezierShape shape;
        Spline3D* spline = shape.NewSpline();
        spline->AddKnot(SplineKnot::corner({0.0f, 0.0f, 0.0f}));
        // A corner knot's handle moves with it, far or not.
        spline->AddKnot(
            {KTYPE_CORNER, {3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {1e20f, 0.0f, 0.0f}});
        return std::make_unique<SplineShape>(shape);
    };
    struct Case {
        const char* what;
        std::unique_ptr<Object> object;
        Matrix3 tm;
    };
    Case cases[] = {
        {"a mesh scaled by 1e39", boxAs(triObjectClassID), ScaleMatrix({huge, huge, huge})},
        {"a box scaled by 1e39", std::make_unique<BoxObject>(2.0f, 3.0f, 4.0f),
         ScaleMatrix({1.0f, huge, 1.0f})},
        // Scaled within the range (1e19 squared still fits a float), the
        // geometry beyond it.
        {"a mesh vertex at 1e39", farMesh(), ScaleMatrix({1e19f, 1e19f, 1e19f})},
        {"a handle at 1e39", farHandle(), ScaleMatrix({1e19f, 1e19f, 1e19f})},
    };
    // Not const, because the object is moved out of the row into the node.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        INode* node = nodeOf(std::move(c.object));
        // Kept to compare identity: after a refusal the node must still hold this very object.
        Object* object = node->GetObjectRef();
        node->SetNodeTM(0, c.tm);
        const Matrix3 objectTM = node->GetObjectTM(0);
        const std::vector<Point3> points = worldPoints(node);
        EXPECT_FALSE(collapseNode(node, 0.0f));
        EXPECT_EQ(node->GetObjectRef(), object);
        EXPECT_EQ(node->GetNodeTM(0), c.tm);
        // Compared bit for bit: the huge scales make some numbers infinite or
        // NaN in world space.
        const Matrix3 objectTMAfter = node->GetObjectTM(0);
        EXPECT_EQ(std::memcmp(&objectTMAfter, &objectTM, sizeof(Matrix3)), 0);
        const std::vector<Point3> after = worldPoints(node);
        ASSERT_EQ(after.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(std::memcmp(&after[i], &points[i], sizeof(Point3)), 0) << i;
    }
}

// Runs a registered primitive by name. The vector is taken by value, which gives the primitive a
// modifiable array that lives until the call returns.
Value* call(const char* name, std::vector<Value*> args) {
    Function* function = findFunction(fromUtf8(name));
    if (!function)
        throw std::runtime_error(std::string(name) + " is not registered");
    return function->apply(args.data(), static_cast<int>(args.size()));
}

TEST_F(NodeCollapseTest, BrevCollapseNodeReadsWeldCoreAndChecksItsArguments) {
    INode* mesh = createMeshNode(meshFromLists(
        {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.005f, 0.0f, 0.0f}},
        {{0, 1, 2}, {3, 2, 0}}));
    Value* node = MAXNode::intern(mesh);
    Value* weld = new Float(0.01f);
    // Vertices 1 and 3 are 0.005 apart, within the 0.01 given, so four vertices become three.
    EXPECT_EQ(call("BrevCollapseNode", {node, &keyarg_marker, n_weldCore, weld}), &true_value);
    EXPECT_EQ(static_cast<TriObject*>(mesh->GetObjectRef())->mesh.getNumVerts(), 3);
    // The keyword may be left out, and a mesh that has been collapsed before can be collapsed
    // again.
    EXPECT_EQ(call("BrevCollapseNode", {node}), &true_value);
    Value* camera = MAXNode::intern(nodeOf(std::make_unique<CameraObject>()));
    // An object that cannot be converted is answered with false, while wrong arguments raise an
    // error.
    EXPECT_EQ(call("BrevCollapseNode", {camera}), &false_value);

    EXPECT_THROW(call("BrevCollapseNode", {node, &keyarg_marker, n_weldCore, new String(KT("x"))}),
                 ConversionError);
    EXPECT_THROW(call("BrevCollapseNode", {new Integer(1)}), ConversionError);
    struct Case {
        std::vector<Value*> args;
        int given;
    };
    // The last row passes five values, but just the two before the marker are counted.
    const Case cases[] = {
        {{}, 0}, {{node, node}, 2}, {{node, node, &keyarg_marker, n_weldCore, weld}, 2}};
    for (const Case& c : cases) {
        try {
            call("BrevCollapseNode", c.args);
            ADD_FAILURE() << "no ArgCountError for " << c.given;
        } catch (const ArgCountError& error) {
            EXPECT_EQ(toUtf8(error.functionName), "BrevCollapseNode");
            EXPECT_EQ(error.wanted, 1);
            EXPECT_EQ(error.got, c.given);
        }
    }
}

TEST_F(NodeCollapseTest, CheckNormalsOrientsMeshesAndPolysInPlaceAndAnswersOk) {
    // The second triangle lists its corners the other way round, so it faces down while the first
    // faces up.
    Mesh twoFaces = meshFromLists(
        {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {{0, 1, 2}, {0, 3, 2}});
    INode* mesh = createMeshNode(twoFaces);
    auto poly = std::make_unique<PolyObject>();
    poly->mm.SetFromTri(twoFaces);
    // Selecting face 0 makes it the one the other face is matched to.
    poly->mm.f[0].SetFlag(MN_SEL);
    INode* polyNode = nodeOf(std::move(poly));
    INode* camera = nodeOf(std::make_unique<CameraObject>());
    const Matrix3 tm = framed(RotateXMatrix(0.3f), {0.0f, 0.0f, 5.0f});
    // The camera has no faces to orient, yet it gets the same answer and the same single redraw.
    for (INode* node : {mesh, polyNode, camera}) {
        node->SetNodeTM(0, tm);
        const int redraws = scene->redrawCount();
        // The temporary vector lives to the end of the full expression, long enough for the call
        // to read its data.
        EXPECT_EQ(checkNormals_cf(std::vector<Value*>{MAXNode::intern(node)}.data(), 1), &ok);
        // Unlike a collapse, this leaves the node transform as it is.
        EXPECT_EQ(node->GetNodeTM(0), tm);
        EXPECT_EQ(scene->redrawCount(), redraws + 1);
    }
    for (INode* node : {mesh, polyNode}) {
        const std::vector<Point3> facing = worldFacing(node);
        // SHIFT is not held in this test: here the faces are turned without it.
        EXPECT_GT(facing[0] % facing[1], 0.999f);
    }
    // The null array is acceptable with a count of 0, since the count has to be rejected before an
    // argument is read.
    EXPECT_THROW(checkNormals_cf(nullptr, 0), ArgCountError);
}

}  // namespace
