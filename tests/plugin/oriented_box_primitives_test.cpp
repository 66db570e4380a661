/*
 * Checks the script primitives getMinBBPt, getMinBB and eqNode by calling them by name and
 * unpacking the returned values into plain structs. Expected boxes come largely from running
 * minBoundingBox directly on points the tests work out themselves, so what is pinned down is which
 * points a primitive gathers and what it does to the node, not the box algorithm. worldPositions
 * reads a node's geometry separately, before and after a call, to show whether anything moved. The
 * fixtures share one global scene that is reset around each test, and redraw counts are expected
 * to start from zero there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/math/oriented_box.h"
#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/circle_shape.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/scene/poly_object.h"
#include "host/scene/shape_builders.h"
#include "host/scene/spline_shape.h"
#include "host/scene/tri_object.h"
#include "host/script/array.h"
#include "host/script/exceptions.h"
#include "host/script/listener.h"
#include "host/script/values.h"
#include "plugin/host_conversions.h"
#include "tests/plugin/primitive_call.h"
#include "tests/tested_generation.h"

namespace {

using Points = std::vector<Point3>;

Value* node(INode* n) {
    return MAXNode::intern(n);
}

// Wraps each point in its own script value, in order. An empty list gives an empty array, which
// the too-few-points cases rely on.
Value* pointArray(const Points& points) {
    auto* array = new Array();
    for (const Point3& p : points)
        array->append(new Point3Value(p));
    return array;
}

// Calls getMinBB with pivot:true. Keyword arguments travel in the same list as positional ones:
// the marker ends the positional part, and name and value pairs follow it.
Value* withPivot(Value* target) {
    return callPrimitive("getMinBB", {target, &keyarg_marker, n_pivot, &true_value});
}

// A primitive's answer in C++ form. The corners min and max are in the box's own coordinates, and
// frame takes those coordinates to the space of the input points.
struct Box {
    Point3 min, max;
    Matrix3 frame;
};

// Unpacks the three-item array the box primitives return, in the fixed order min, max, frame. It
// is not meant for the undefined result, so tests that expect that compare the raw value instead.
Box boxOf(Value* result) {
    EXPECT_TRUE(result->is_collection());
    const Array& array = *static_cast<Array*>(result);
    EXPECT_EQ(array.size(), 3);
    return {array[0]->to_point3(), array[1]->to_point3(), array[2]->to_matrix3()};
}

// The box the library gives for these points.
Box libraryBox(const Points& points) {
    // The library works in double precision, so the points are widened first and the results
    // narrowed to float afterwards. One test compares with zero tolerance, so this must keep
    // giving bit-identical results to the primitive.
    QVector<Point3d> wide;
    for (const Point3& p : points)
        wide.append(toPoint3d(p));
    Point3d min, max;
    const Matrix3d frame = minBoundingBox(wide, min, max);
    return {toPoint3(min), toPoint3(max), toMatrix3(frame)};
}

void expectNear(const Point3& actual, const Point3& expected, float tolerance, const char* what) {
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[k], expected[k], tolerance) << what << " axis " << k;
}

// Compares corners and frame within one absolute tolerance. The frame has four rows: 0 to 2 are
// the axes and row 3 is the translation, so an axis that is swapped or points the other way fails
// even if the box covers the same space.
void expectBox(const Box& actual, const Box& expected, float tolerance) {
    expectNear(actual.min, expected.min, tolerance, "min");
    expectNear(actual.max, expected.max, tolerance, "max");
    for (int i = 0; i < 4; ++i)
        expectNear(actual.frame.GetRow(i), expected.frame.GetRow(i), tolerance, "frame row");
}

// Points are row vectors multiplied from the left, so in a product such as A * B the matrix A acts
// first.
Points transformed(const Points& points, const Matrix3& m) {
    Points out;
    for (const Point3& p : points)
        out.push_back(p * m);
    return out;
}

// Every position the node's geometry has in the world: mesh vertices (of its
// conversion, for other geometry), or every knot's in-handle, point and
// out-handle (of its conversion to an editable spline, for other shapes).
Points worldPositions(INode* n) {
    Object* object = n->GetObjectRef();
    // The object transform includes the node's object offset, which the node transform alone
    // leaves out. Pivoting may change both, so only this one shows whether the geometry stayed in
    // place.
    const Matrix3 tm = n->GetObjectTM(0);
    Points points;
    if (object->SuperClassID() == SHAPE_SUPER_CLASS) {
        const ConvertedObject spline(object, 0, splineShapeClassID);
        const BezierShape& shape = static_cast<SplineShape*>(spline.get())->shape;
        for (int s = 0; s < shape.SplineCount(); ++s) {
            for (int k = 0; k < shape.GetSpline(s)->KnotCount(); ++k) {
                const SplineKnot& knot = shape.GetSpline(s)->GetKnot(k);
                // Handles are collected whatever the knot type, unlike getMinBB, which skips those
                // of corner knots. Handles that do not count for the box must still stay in place
                // when the pivot moves.
                for (const Point3& p : {knot.inVec, knot.point, knot.outVec})
                    points.push_back(p * tm);
            }
        }
        return points;
    }
    const ConvertedObject mesh(object, 0, triObjectClassID);
    for (const Point3& p : static_cast<TriObject*>(mesh.get())->mesh.verts)
        points.push_back(p * tm);
    return points;
}

// Corner knots whose handles lie well off their points, so that a box that
// took them in would be larger.
BezierShape cornersWithStrayHandles() {
    BezierShape shape;
    Spline3D* spline = shape.NewSpline();
    for (const Point3& p : rectangleOutline({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 0.0f})) {
        // The fields are type, point, in-handle, out-handle. A knot at the origin would get
        // handles at (-1, -3, 1) and (2, 5, -1), so they leave the plane of the outline and would
        // give the flat box a thickness.
        spline->AddKnot(
            {KTYPE_CORNER, p, p + Point3(-1.0f, -3.0f, 1.0f), p + Point3(2.0f, 5.0f, -1.0f)});
    }
    spline->SetClosed();
    return shape;
}

// Gives each test an empty scene and short ways to build nodes from bare points. The scene is
// reset both before and after, so nodes and redraws from one test cannot affect the next.
class OrientedBoxPrimitivesTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }
    // Builds a mesh with vertices and no faces, since the boxes depend on the points alone. An
    // empty vertex list is allowed and gives a node that has geometry but no points.
    INode* meshNode(const Points& vertices, const Matrix3& tm = Matrix3()) {
        INode* n = createMeshNode(meshFromLists(vertices, {}));
        n->SetNodeTM(0, tm);
        return n;
    }
    // Same points as meshNode but held by a PolyObject, so that a test can vary the object's class
    // and nothing else.
    INode* polyNode(const Points& vertices, const Matrix3& tm = Matrix3()) {
        auto poly = std::make_unique<PolyObject>();
        for (const Point3& p : vertices)
            poly->mm.NewVert(p);
        INode* n = scene->CreateObjectNode(std::move(poly));
        n->SetNodeTM(0, tm);
        return n;
    }
    Interface* scene = GetCOREInterface();
    // Five points in general position and a turned, moved node transform.
    const Points cloud = {{0.0f, 0.0f, 0.0f},
                          {5.0f, 1.0f, 0.0f},
                          {4.0f, 3.0f, 1.0f},
                          {-1.0f, 2.0f, 2.0f},
                          {2.0f, -2.0f, 1.0f}};
    // Turns about X by 0.4, then about Z by -0.3, then moves. No axis stays aligned with the
    // world, so mixing up node and world coordinates shows in the result.
    const Matrix3 placed =
        RotateXMatrix(0.4f) * RotateZMatrix(-0.3f) * TransMatrix({9.0f, 8.0f, 7.0f});
};

TEST_F(OrientedBoxPrimitivesTest, GetMinBBPtBoxesAnArrayOfPoints) {
    // The expected frame puts the long side along the box's Y axis. Corner (1, 2, 0) maps to 1 *
    // (0, -1, 0) + 2 * (1, 0, 0) + (2, 1, 0) = (4, 0, 0), and corner (-1, -2, 0) maps to (0, 2,
    // 0), which are opposite corners of the 4 by 2 rectangle.
    if (!orientedBoxAlongWidestSpread()) {
        // The later builds lay this box the other way round (LaterBoxPrimitivesTest).
        const Box rectangle =
            boxOf(callPrimitive("getMinBBPt", {pointArray({{0.0f, 0.0f, 0.0f},
                                                           {4.0f, 0.0f, 0.0f},
                                                           {4.0f, 2.0f, 0.0f},
                                                           {0.0f, 2.0f, 0.0f}})}));
        expectBox(rectangle,
                  {{-1.0f, -2.0f, 0.0f},
                   {1.0f, 2.0f, 0.0f},
                   Matrix3({0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f},
                           {2.0f, 1.0f, 0.0f})},
                  1e-6f);
    }
    const Box triangle = boxOf(callPrimitive(
        "getMinBBPt", {pointArray({{0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 5.0f}})}));
    // Zero tolerance: the primitive must hand back the library's box unaltered, with no rounding
    // or reordering of its own.
    expectBox(triangle, libraryBox({{0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 5.0f}}),
              0.0f);
}

TEST_F(OrientedBoxPrimitivesTest, GetMinBBPtNeedsAtLeastThreePoints) {
    struct Case {
        const char* what;
        Value* argument;
    };
    // An argument that is no array at all is treated like one that is too short: it prints the
    // message and returns undefined instead of throwing.
    const Case cases[] = {
        {"two points", pointArray({{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}})},
        {"no points", pointArray({})},
        {"not an array", new Integer(4)},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the comparison sees only that call's output. The text
        // must match to the letter, including the line end.
        ListenerCapture listener;
        EXPECT_EQ(callPrimitive("getMinBBPt", {c.argument}), &undefined) << c.what;
        EXPECT_EQ(listener.utf8(), "array size most more then 3 items\n") << c.what;
    }
    // Four items pass the count check, so the call gets as far as converting them and throws at
    // the integer. Wrong items are therefore an error, while too few are only reported.
    auto* mixed = static_cast<Array*>(
        pointArray({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}));
    mixed->append(new Integer(1));
    EXPECT_THROW(callPrimitive("getMinBBPt", {mixed}), ConversionError);
    EXPECT_THROW(callPrimitive("getMinBBPt", {}), ArgCountError);
}

TEST_F(OrientedBoxPrimitivesTest, GetMinBBBoxesTheWorldPointsOfEachKindOfNode) {
    INode* mesh = meshNode(cloud, placed);
    // Shifts the geometry relative to the node. The expected points are then moved by (1, 1, 1)
    // first and placed second, which fails if getMinBB uses the node transform alone.
    mesh->SetObjOffsetPos({1.0f, 1.0f, 1.0f});
    INode* poly = polyNode(cloud, placed);
    // Marks vertex 1 as dead, yet the expected list still holds all five points of the cloud:
    // getMinBB counts dead slots too.
    static_cast<PolyObject*>(poly->GetObjectRef())->mm.v[1].flags = MN_DEAD;
    INode* box = scene->CreateObjectNode(std::make_unique<BoxObject>(2.0f, 3.0f, 1.0f));
    box->SetNodeTM(0, placed);
    INode* corners = createShapeNode(cornersWithStrayHandles());
    INode* oneBezier = createShapeNode(cornersWithStrayHandles());
    // Only knot 2 becomes a Bezier knot, so only its two handles join the expected points. The
    // handles of the three corner knots stay out.
    static_cast<SplineShape*>(oneBezier->GetObjectRef())
        ->shape.GetSpline(0)
        ->SetKnotType(2, KTYPE_BEZIER);
    INode* circle = scene->CreateObjectNode(std::make_unique<CircleShape>(2.0f));
    // Stretched, so that its principal axes are well defined.
    const Matrix3 oval = ScaleMatrix({2.0f, 1.0f, 1.0f}) * placed;
    circle->SetNodeTM(0, oval);

    const Points rectangle = rectangleOutline({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 0.0f});
    // The two added points repeat the handle offsets used in cornersWithStrayHandles, applied to
    // knot 2. Change them together.
    Points withHandles = rectangle;
    withHandles.push_back(rectangle[2] + Point3(-1.0f, -3.0f, 1.0f));
    withHandles.push_back(rectangle[2] + Point3(2.0f, 5.0f, -1.0f));
    Points circleKnots;
    // The expected points come from the circle's own spline, with both handles of each knot, and
    // are then put through the stretched transform.
    const BezierShape roundShape = CircleShape(2.0f).bezierShape();
    const Spline3D& round = *roundShape.GetSpline(0);
    for (int k = 0; k < round.KnotCount(); ++k) {
        for (const Point3& p : {round.GetInVec(k), round.GetKnotPoint(k), round.GetOutVec(k)})
            circleKnots.push_back(p * oval);
    }
    struct Case {
        const char* what;
        INode* target;
        Points world;
    };
    const Case cases[] = {
        {"editable mesh with an offset", mesh,
         transformed(cloud, TransMatrix({1.0f, 1.0f, 1.0f}) * placed)},
        {"editable poly, dead slots too", poly, transformed(cloud, placed)},
        {"box, through its poly", box,
         transformed({{-1.5f, -1.0f, 0.0f},
                      {1.5f, -1.0f, 0.0f},
                      {-1.5f, 1.0f, 0.0f},
                      {1.5f, 1.0f, 0.0f},
                      {-1.5f, -1.0f, 1.0f},
                      {1.5f, -1.0f, 1.0f},
                      {-1.5f, 1.0f, 1.0f},
                      {1.5f, 1.0f, 1.0f}},
                     placed)},
        {"corner knots: points only", corners, rectangle},
        {"a Bezier knot adds its handles", oneBezier, withHandles},
        {"circle, through its editable spline", circle, circleKnots},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Matrix3 nodeTM = c.target->GetNodeTM(0);
        Object* object = c.target->GetObjectRef();
        const Points before = worldPositions(c.target);
        // The expected world points are computed separately in float, so small rounding
        // differences are allowed here, unlike in the array test.
        expectBox(boxOf(callPrimitive("getMinBB", {node(c.target)})), libraryBox(c.world), 1e-4f);
        EXPECT_EQ(c.target->GetNodeTM(0), nodeTM);
        EXPECT_EQ(c.target->GetObjectRef(), object);
        EXPECT_EQ(worldPositions(c.target), before);
    }
    // Without pivot:true the primitive only reads, so none of the calls above may ask for a
    // redraw.
    EXPECT_EQ(scene->redrawCount(), 0);
}

TEST_F(OrientedBoxPrimitivesTest, PivotOntoTheBoxKeepsEveryPositionInTheWorld) {
    INode* mesh = meshNode(cloud, placed);
    // Sets position, rotation and scale of the offset together. All three are cleared by the
    // pivot, so the vertices themselves must take them up for the world positions to hold.
    mesh->SetObjOffsetPos({1.0f, 2.0f, 3.0f});
    mesh->SetObjOffsetRot(Quat(RotateYMatrix(0.7f)));
    mesh->SetObjOffsetScale({{2.0f, 1.0f, 0.5f}, Quat(RotateZMatrix(0.2f))});
    // The mirror is part of the node transform, which the pivot replaces with the box's frame.
    // Positions survive only if the vertices are recomputed through the full old transform.
    INode* mirrored = meshNode(cloud, ScaleMatrix({-1.0f, 1.0f, 1.0f}) * placed);
    INode* poly = polyNode(cloud, placed);
    INode* spline = createShapeNode(cornersWithStrayHandles());
    // One knot now counts with its handles while the others stay corners. The handles of those
    // corners do not shape the box but are still checked for staying in place.
    static_cast<SplineShape*>(spline->GetObjectRef())
        ->shape.GetSpline(0)
        ->SetKnotType(1, KTYPE_BEZIER_CORNER);
    spline->SetNodeTM(0, placed);
    INode* box = scene->CreateObjectNode(std::make_unique<BoxObject>(2.0f, 3.0f, 1.0f));
    box->SetNodeTM(0, ScaleMatrix({1.0f, 2.0f, 1.0f}) * placed);
    INode* circle = scene->CreateObjectNode(std::make_unique<CircleShape>(2.0f));
    circle->SetNodeTM(0, RotateYMatrix(0.5f) * placed);
    circle->SetObjOffsetScale({{1.0f, 3.0f, 1.0f}, Quat()});
    // One node and whether the pivot may rewrite its object. Box and circle are parametric and
    // only read through a conversion, so their offsets are not expected to be cleared, just their
    // world positions kept.
    struct Case {
        const char* what;
        INode* target;
        bool rewritten;  // the node's own object takes the box's coordinates
    };
    const Case cases[] = {
        {"editable mesh with an offset", mesh, true},
        {"mirrored editable mesh", mirrored, true},
        {"editable poly", poly, true},
        {"editable spline, handles of every knot", spline, true},
        {"box, read through a converted poly", box, false},
        {"circle, read through a converted spline", circle, false},
    };
    int redraws = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* object = c.target->GetObjectRef();
        const Points before = worldPositions(c.target);
        const Box result = boxOf(withPivot(node(c.target)));
        // Each pivoting call must cause exactly one redraw, so the running count rises by one per
        // case.
        EXPECT_EQ(scene->redrawCount(), ++redraws);
        // Exact equality: the returned frame itself becomes the node transform, so a script can
        // use either one.
        EXPECT_EQ(c.target->GetNodeTM(0), result.frame);
        EXPECT_EQ(c.target->GetObjectRef(), object);
        const Points after = worldPositions(c.target);
        // Stops the test on a size mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            expectNear(after[i], before[i], 1e-4f, "position");
        if (c.rewritten) {
            EXPECT_EQ(c.target->GetObjOffsetPos(), Point3());
            EXPECT_EQ(c.target->GetObjOffsetRot(), Quat());
            EXPECT_EQ(c.target->GetObjOffsetScale().s, Point3(1.0f, 1.0f, 1.0f));
        }
    }
}

// Separates two kinds of nothing. A mesh without vertices still returns a three-item box with an
// identity frame, while an object without geometry returns undefined. In both cases pivot:true
// leaves the node where it was and asks for no redraw.
TEST_F(OrientedBoxPrimitivesTest, WithoutPointsOrGeometryNothingMoves) {
    INode* empty = meshNode({}, placed);
    empty->SetObjOffsetPos({4.0f, 5.0f, 6.0f});
    const Box none = boxOf(withPivot(node(empty)));
    expectBox(none, {{}, {}, Matrix3()}, 0.0f);
    EXPECT_EQ(empty->GetNodeTM(0), placed);
    EXPECT_EQ(empty->GetObjOffsetPos(), Point3(4.0f, 5.0f, 6.0f));

    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>());
    camera->SetNodeTM(0, placed);
    EXPECT_EQ(withPivot(node(camera)), &undefined);
    EXPECT_EQ(camera->GetNodeTM(0), placed);
    EXPECT_EQ(scene->redrawCount(), 0);
    EXPECT_THROW(callPrimitive("getMinBB", {new Integer(1)}), ConversionError);
    EXPECT_THROW(callPrimitive("getMinBB", {node(camera), node(empty)}), ArgCountError);
}

// Eight points, symmetric through the origin and about the XY plane but not
// about the X or Y axis, with their principal axes along X, Y and Z.
const Points kSlanted = {{2.0f, 0.5f, 0.5f},   {-2.0f, -0.5f, 0.5f}, {1.0f, -1.0f, 0.5f},
                         {-1.0f, 1.0f, 0.5f},  {2.0f, 0.5f, -0.5f},  {-2.0f, -0.5f, -0.5f},
                         {1.0f, -1.0f, -0.5f}, {-1.0f, 1.0f, -0.5f}};

// Adds helpers for eqNode, which returns false for different nodes and a matrix for matching ones.
// Comparisons with false_value are by identity, so a refusal must be that very object.
class EqNodeTest : public OrientedBoxPrimitivesTest {
  protected:
    // The keywords are a flat list of names and values in turn, such as {n_fast, &false_value}. An
    // empty list tests the defaults.
    Value* eq(INode* a, INode* b, const std::vector<Value*>& keywords = {}) {
        return callWithKeywords("eqNode", {node(a), node(b)}, keywords);
    }
    // The frame maps node a's points, in a's box coordinates, onto node b's.
    void expectPlacesOnto(INode* a, const Matrix3& frame, INode* b) {
        const Matrix3 boxA = boxOf(callPrimitive("getMinBB", {node(a)})).frame;
        const Points targets = worldPositions(b);
        // Inverse(boxA) takes a's world points into a's box coordinates and frame takes them on to
        // b. The search ignores point order, since a symmetric set can match in more than one way:
        // half a turn about Z maps kSlanted onto itself with its points exchanged.
        for (const Point3& p : transformed(worldPositions(a), Inverse(boxA) * frame)) {
            bool found = false;
            for (const Point3& q : targets)
                found = found || (p - q).Length() < 1e-3f;
            EXPECT_TRUE(found) << p.x << " " << p.y << " " << p.z;
        }
    }
    // Turned about Z only, by less than 45 degrees.
    const Matrix3 upright = RotateZMatrix(0.2f) * TransMatrix({3.0f, 1.0f, 0.0f});
};

TEST_F(EqNodeTest, RecognisesMovedTurnedAndMirroredCopies) {
    INode* original = meshNode(kSlanted, upright);
    INode* moved = meshNode(kSlanted, RotateZMatrix(0.55f) * TransMatrix({-4.0f, 6.0f, 2.0f}));
    // The mirror comes after the placement, so it reflects the turned and moved points across the
    // world's YZ plane.
    INode* mirrored = meshNode(kSlanted, upright * ScaleMatrix({-1.0f, 1.0f, 1.0f}));
    // The points span 4 by 2 by 1, a diagonal of sqrt(21), about 4.58. One percent more adds about
    // 0.046, which the default bias must accept.
    INode* slightlyLarger = meshNode(kSlanted, ScaleMatrix({1.01f, 1.01f, 1.01f}) * upright);

    for (INode* copy : {moved, mirrored, slightlyLarger}) {
        SCOPED_TRACE(toUtf8(copy->GetName()));
        const Matrix3 copyBox = boxOf(callPrimitive("getMinBB", {node(copy)})).frame;
        // By default the answer is exactly the copy's own box frame, even for the mirror image.
        // Telling a turned copy from a flipped one takes fast:false.
        EXPECT_EQ(eq(original, copy)->to_matrix3(), copyBox);
    }
    Value* turned = eq(original, moved, {n_fast, &false_value});
    // Must stay ahead of the conversion to a matrix, which makes sense only for a match.
    ASSERT_NE(turned, &false_value);
    expectPlacesOnto(original, turned->to_matrix3(), moved);

    Value* flipped = eq(original, mirrored, {n_fast, &false_value});
    ASSERT_NE(flipped, &false_value);
    // No copy of the points turned alone matches a mirror image: an axis is flipped.
    EXPECT_FALSE(flipped->to_matrix3() == boxOf(callPrimitive("getMinBB", {node(mirrored)})).frame);
    expectPlacesOnto(original, flipped->to_matrix3(), mirrored);
}

TEST_F(EqNodeTest, RefusesOtherGeometry) {
    INode* original = meshNode(kSlanted, upright);
    INode* copy = meshNode(kSlanted, RotateZMatrix(0.55f) * TransMatrix({-4.0f, 6.0f, 2.0f}));
    INode* larger = meshNode(kSlanted, ScaleMatrix({1.03f, 1.03f, 1.03f}) * upright);
    Points more = kSlanted;
    // A point at the centre changes neither the extents nor the principal axes, so the two boxes
    // agree and only the count differs, nine against eight.
    more.push_back({0.0f, 0.0f, 0.0f});
    INode* extraPoint = meshNode(more, upright);
    INode* poly = polyNode(kSlanted, upright);
    // Chosen to agree in everything but class: this box also has eight corners and sides of 2, 4
    // and 1, hence the same diagonal as kSlanted.
    INode* box = scene->CreateObjectNode(std::make_unique<BoxObject>(4.0f, 2.0f, 1.0f));
    // A bias of zero refuses even a copy that was only turned and moved, in both modes, so callers
    // need a positive one.
    Value* zero = new Float(0.0f);
    struct Case {
        const char* what;
        INode* other;
        std::vector<Value*> keywords;
    };
    const Case cases[] = {
        {"diagonals 0.14 apart", larger, {}},
        {"diagonals 0.14 apart, compared point by point", larger, {n_fast, &false_value}},
        {"one more point", extraPoint, {}},
        {"a mesh and a poly", poly, {}},
        {"a mesh and a box", box, {}},
        {"no bias", copy, {n_bias, zero}},
        {"no bias, compared point by point", copy, {n_bias, zero, n_fast, &false_value}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eq(original, c.other, c.keywords), &false_value) << c.what;
    // The same pair that the default bias refuses passes once the bias of 0.2 exceeds the
    // difference of 0.14, so the keyword really sets the limit.
    EXPECT_NE(eq(original, larger, {n_bias, new Float(0.2f)}), &false_value);
    EXPECT_EQ(original->GetNodeTM(0), upright);
}

TEST_F(EqNodeTest, ComparesShapesAndObjectsWithoutPoints) {
    // Ovals: a round circle has no principal axes to compare by.
    const Matrix3 stretched = ScaleMatrix({2.0f, 1.0f, 1.0f});
    INode* circle = scene->CreateObjectNode(std::make_unique<CircleShape>(2.0f));
    circle->SetNodeTM(0, stretched);
    INode* movedCircle = scene->CreateObjectNode(std::make_unique<CircleShape>(2.0f));
    // The stretch acts first and the turn and move follow, so this is a rigid copy of the first
    // oval. Turning before stretching would give a different shape.
    movedCircle->SetNodeTM(0, stretched * RotateZMatrix(0.3f) * TransMatrix({10.0f, 0.0f, 0.0f}));
    INode* largerCircle = scene->CreateObjectNode(std::make_unique<CircleShape>(3.0f));
    largerCircle->SetNodeTM(0, stretched);
    INode* spline = createShapeNode(CircleShape(2.0f).bezierShape());
    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>());
    INode* otherCamera = scene->CreateObjectNode(std::make_unique<CameraObject>(1.0f));
    otherCamera->SetNodeTM(0, upright);

    EXPECT_NE(eq(circle, movedCircle), &false_value);
    EXPECT_EQ(eq(circle, largerCircle), &false_value);
    EXPECT_EQ(eq(circle, spline), &false_value);
    // Nodes without points count as equal and give the identity matrix in both modes. Neither the
    // second camera's different constructor argument nor its placement matters.
    EXPECT_EQ(eq(camera, otherCamera)->to_matrix3(), Matrix3());
    EXPECT_EQ(eq(camera, otherCamera, {n_fast, &false_value})->to_matrix3(), Matrix3());
    EXPECT_THROW(eq(camera, nullptr), ConversionError);
    EXPECT_THROW(callPrimitive("eqNode", {node(camera)}), ArgCountError);
}

}  // namespace
