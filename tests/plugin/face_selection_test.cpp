/*
 * Runs the script primitives that select mesh faces or vertices by point lists, splines and zones,
 * and compares the mesh's selection bits with expected indices. The fixture builds one eight-face
 * plane in an emptied scene for each test. A typical test seeds the selection, runs a primitive
 * through call() and reads the bits back with setBits(); the seed shows whether the call replaced,
 * reduced or kept what was there. The random test checks against a plain reference loop instead of
 * a table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/math/angles.h"
#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/circle_shape.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/scene/shape_builders.h"
#include "host/scene/spline_shape.h"
#include "host/scene/tri_object.h"
#include "host/script/array.h"
#include "host/script/exceptions.h"
#include "host/script/listener.h"
#include "host/script/primitive.h"
#include "host/script/values.h"
#include "tests/plugin/plain_crossing.h"
#include "tests/plugin/primitive_call.h"
#include "tests/tested_generation.h"

namespace {

using Indices = std::vector<int>;
using Outline = std::vector<Point3>;

Point3 xy(double x, double y) {
    return Point3(x, y, 0.0);
}

// The XY rectangle between two corners, as a closed spline's knots.
Outline rect(double x0, double y0, double x1, double y1) {
    return rectangleOutline(xy(x0, y0), xy(x1, y1));
}

// Adds the points in order and no closing one. The random test appends the first point only for
// its reference loop, so the primitive has to join the last point to the first itself.
Value* points(const Outline& outline) {
    auto* array = new Array();
    for (const Point3& p : outline)
        array->append(new Point3Value(p));
    return array;
}

// Yields the indices in ascending order, so the expected lists have to be ascending too: the
// vectors are compared element by element.
Indices setBits(const BitArray& bits) {
    Indices indices;
    for (int i = 0; i < bits.GetSize(); ++i) {
        if (bits[i])
            indices.push_back(i);
    }
    return indices;
}

// The plane of 2 x 2 quads over [-1, 1] x [-1, 1] (see planeGrid): faces 0, 1
// lower left, 2, 3 lower right, 4, 5 upper left, 6, 7 upper right. Face
// centres: 0 (-1/3, -2/3), 1 (-2/3, -1/3), 2 (2/3, -2/3), 3 (1/3, -1/3),
// 4 (-1/3, 1/3), 5 (-2/3, 2/3), 6 (2/3, 1/3), 7 (1/3, 2/3).
class FaceSelectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene->resetScene();
        plane = createMeshNode(planeGrid(2.0f, 2.0f, 2, 2), KT("Plane"));
    }
    void TearDown() override { scene->resetScene(); }

    Value* call(const char* name, std::vector<Value*> args) {
        return callPrimitive(name, std::move(args));
    }
    static Value* node(INode* n) { return MAXNode::intern(n); }
    INode* shape(const std::vector<Outline>& outlines, bool closed = true) {
        return createShapeNode(shapeFromPointLists(outlines, closed));
    }
    // The cast is unchecked, so n must be a node holding a TriObject; null stands for the plane.
    // The reference reaches the node's own object, so the tests see bits written there and not on
    // a converted copy.
    Mesh& mesh(INode* n = nullptr) {
        return static_cast<TriObject*>((n ? n : plane)->GetObjectRef())->mesh;
    }
    void preselect(const Indices& faces) {
        mesh().faceSel.ClearAll();
        for (int f : faces)
            mesh().faceSel.Set(f);
    }
    Interface* scene = GetCOREInterface();
    INode* plane = nullptr;
};

// Each row starts with face 7 selected. Only the outline around everything expects it back, so a
// primitive that added to the selection would fail the other rows.
TEST_F(FaceSelectionTest, SelectFacesPoligonReplacesTheSelectionByTheFacesInside) {
    struct Case {
        const char* what;
        Outline polygon;
        Indices faces;
    };
    // The corner triangle's long side is the line x + y = -0.8. The centres of faces 0 and 1 have
    // the sum -1 and lie inside, those of faces 2 to 5 have the sum 0 and lie beyond it. The
    // clockwise row shows that the outline's direction does not matter.
    const Case cases[] = {
        {"left half", rect(-1.5, -1.5, 0, 1.5), {0, 1, 4, 5}},
        {"left half, clockwise",
         {xy(-1.5, -1.5), xy(-1.5, 1.5), xy(0, 1.5), xy(0, -1.5)},
         {0, 1, 4, 5}},
        {"around everything", rect(-5, -5, 5, 5), {0, 1, 2, 3, 4, 5, 6, 7}},
        {"corner triangle", {xy(-2, -2), xy(1.2, -2), xy(-2, 1.2)}, {0, 1}},
        {"outside", rect(3, 3, 4, 4), {}},
    };
    for (const Case& c : cases) {
        preselect({7});
        // The result is compared by address, so the primitive must return the host's shared
        // true_value itself.
        EXPECT_EQ(call("SelectFacesPoligon", {node(plane), points(c.polygon)}), &true_value)
            << c.what;
        EXPECT_EQ(setBits(mesh().faceSel), c.faces) << c.what;
        EXPECT_EQ(mesh().faceSel.GetSize(), 8);
    }
    EXPECT_EQ(scene->redrawCount(), 0);
}

// The first two rectangles share the edge y = 1, on which the centre lies, and only the upper one
// takes it, so neighbouring outlines do not both claim such a face. The rows start from each
// other's selection, so the second also shows the bit being cleared.
TEST_F(FaceSelectionTest, ACentreOnALowerEdgeIsInsideAndOnAnUpperEdgeOutside) {
    // One face whose centre is exactly (1, 1).
    INode* triangle =
        createMeshNode(meshFromLists({xy(0, 0), xy(3, 0), xy(0, 3)}, {{0, 1, 2}}), KT("Triangle"));
    struct Case {
        Outline polygon;
        Indices faces;
    };
    const Case cases[] = {
        {rect(0, 1, 2, 2), {0}},  // centre on the lower edge
        {rect(0, 0, 2, 1), {}},   // centre on the upper edge
        {rect(0.5, 0, 1.5, 2), {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call("SelectFacesPoligon", {node(triangle), points(c.polygon)}), &true_value);
        EXPECT_EQ(setBits(mesh(triangle).faceSel), c.faces);
    }
}

TEST_F(FaceSelectionTest, FaceCentresAndSplinesAreTakenToWorldSpace) {
    // The plane is moved by (100, 0, 0) through its pivot and its object offset
    // together; the spline's right half is turned half round and moved the
    // same, so it covers the plane's left half.
    plane->SetNodeTM(0, TransMatrix(xy(90, 0)));
    // 90 from the pivot and 10 from the offset make 100. A primitive that used the node transform
    // alone would see the plane 10 units too far left, outside the spline, and select nothing.
    plane->SetObjOffsetPos(xy(10, 0));
    INode* leftHalf = shape({rect(0, -1.5, 1.5, 1.5)});
    Matrix3 turned = RotateZMatrix(static_cast<float>(Angle::kPi));
    // Set after the rotation, so the shift is not turned with it. The half turn takes the x range
    // 0..1.5 to -1.5..0, and the shift takes that to 98.5..100.
    turned.SetTrans(xy(100, 0));
    leftHalf->SetNodeTM(0, turned);
    // A time other than 0, so a primitive that asked for transforms at time 0 would leave 160 out
    // of the set checked below.
    scene->SetTime(160);
    EXPECT_EQ(call("SelectFacesNumSpline", {node(plane), node(leftHalf), new Integer(0)}),
              &true_value);
    EXPECT_EQ(setBits(mesh().faceSel), (Indices{0, 1, 4, 5}));
    EXPECT_EQ(call("SelectFacesPoligon", {node(plane), points(rect(98.5, -1.5, 100, 1.5))}),
              &true_value);
    EXPECT_EQ(setBits(mesh().faceSel), (Indices{0, 1, 4, 5}));
    EXPECT_EQ(scene->timesPassed(), std::set<TimeValue>({0, 160}));  // 0 from SetNodeTM above
}

// Selecting replaces the selection by the union over all splines of the shape. Deselecting only
// removes, so {0, 2} without the left half leaves {2}. A shape without splines therefore empties
// the selection in the first case and leaves it alone in the second.
TEST_F(FaceSelectionTest, SelectAndDeselectBySplinesOfAShape) {
    if (laterSplineForms())
        GTEST_SKIP() << "these two have their later form here";
    INode* twoQuads = shape({rect(-1.5, -1.5, 0, 0), rect(0, 0, 1.5, 1.5)});
    INode* leftHalf = shape({rect(-1.5, -1.5, 0, 1.5)});
    INode* openTriangle = shape({{xy(-2, -2), xy(1.2, -2), xy(-2, 1.2)}}, false);
    INode* empty = shape({});
    struct Case {
        const char* primitive;
        INode* shape;
        Indices before;
        Indices after;
    };
    const Case cases[] = {
        {"SelectFacesSpline", twoQuads, {3}, {0, 1, 6, 7}},
        {"SelectFacesSpline", openTriangle, {}, {0, 1}},
        {"SelectFacesSpline", empty, {2, 3}, {}},
        {"DeSelectFacesSpline", leftHalf, {0, 1, 2, 3, 4, 5, 6, 7}, {2, 3, 6, 7}},
        {"DeSelectFacesSpline", leftHalf, {0, 2}, {2}},
        {"DeSelectFacesSpline", twoQuads, {1, 2, 3, 7}, {2, 3}},
        {"DeSelectFacesSpline", empty, {2, 3}, {2, 3}},
    };
    for (const Case& c : cases) {
        preselect(c.before);
        EXPECT_EQ(call(c.primitive, {node(plane), node(c.shape)}), &true_value) << c.primitive;
        EXPECT_EQ(setBits(mesh().faceSel), c.after) << c.primitive;
    }
}

// Indices count from zero: spline 0 holds faces 0 and 1, spline 1 faces 6 and 7. There is no skip
// here, so both primitives must behave this way in each tested generation.
TEST_F(FaceSelectionTest, NumberedSplineSelectsByTheSplineOfThatIndexOnly) {
    INode* twoQuads = shape({rect(-1.5, -1.5, 0, 0), rect(0, 0, 1.5, 1.5)});
    struct Case {
        const char* primitive;
        int index;
        Indices before;
        Value* result;
        Indices after;
    };
    const Indices all = {0, 1, 2, 3, 4, 5, 6, 7};
    const Case cases[] = {
        {"SelectFacesNumSpline", 0, {7}, &true_value, {0, 1}},
        {"SelectFacesNumSpline", 1, {0}, &true_value, {6, 7}},
        {"DeSelectFacesNumSpline", 0, all, &true_value, {2, 3, 4, 5, 6, 7}},
        {"DeSelectFacesNumSpline", 1, all, &true_value, {0, 1, 2, 3, 4, 5}},
        // No spline of that index: refused, the selection kept.
        {"SelectFacesNumSpline", 2, {5}, &false_value, {5}},
        {"SelectFacesNumSpline", -1, {5}, &false_value, {5}},
        {"DeSelectFacesNumSpline", 2, all, &false_value, all},
    };
    for (const Case& c : cases) {
        preselect(c.before);
        EXPECT_EQ(call(c.primitive, {node(plane), node(twoQuads), new Integer(c.index)}), c.result)
            << c.primitive << " " << c.index;
        EXPECT_EQ(setBits(mesh().faceSel), c.after) << c.primitive << " " << c.index;
    }
}

// Unselected splines cut their faces out wherever they stand in the list: with the hole first,
// faces 3 and 4 are still missing. Among selected splines the later replaces the earlier, since a
// union in the row with two selected would give all eight faces. With no spline selected, the
// preselected face 3 goes as well.
TEST_F(FaceSelectionTest, SelDeSelSplineTakesSelectedSplinesAsOutlinesAndOthersAsHoles) {
    struct Case {
        const char* what;
        std::vector<Outline> outlines;
        Indices selectedSplines;
        Indices faces;
    };
    const Case cases[] = {
        // The hole around the centre holds the centres of faces 3 and 4.
        {"ring", {rect(-1.5, -1.5, 1.5, 1.5), rect(-0.5, -0.5, 0.5, 0.5)}, {0}, {0, 1, 2, 5, 6, 7}},
        {"hole listed first",
         {rect(-0.5, -0.5, 0.5, 0.5), rect(-1.5, -1.5, 1.5, 1.5)},
         {1},
         {0, 1, 2, 5, 6, 7}},
        {"the last outline decides",
         {rect(-1.5, -1.5, 1.5, 1.5), rect(-1.5, -1.5, 0, 1.5)},
         {0, 1},
         {0, 1, 4, 5}},
        {"nothing selected", {rect(-1.5, -1.5, 1.5, 1.5)}, {}, {}},
        {"no splines", {}, {}, {}},
    };
    for (const Case& c : cases) {
        INode* outlines = shape(c.outlines);
        BezierShape& splines = static_cast<SplineShape*>(outlines->GetObjectRef())->shape;
        for (int i : c.selectedSplines)
            splines.splineSel.Set(i);
        preselect({3});
        EXPECT_EQ(call("SelDeSelSpline", {node(plane), node(outlines)}), &true_value) << c.what;
        EXPECT_EQ(setBits(mesh().faceSel), c.faces) << c.what;
    }
}

TEST_F(FaceSelectionTest, SelectFacesZoneTakesTheBandAroundASegmentAndAMaterial) {
    // Stored material IDs count from zero, the primitive's argument from one: faces with ID 0
    // answer to 1, those with ID 1 to 2. The argument 0 takes any material, while 3 and -1 match
    // no face here.
    for (int f = 0; f < 8; ++f)
        mesh().faces[static_cast<size_t>(f)].setMatID(f % 2);
    struct Case {
        int materialId;
        Indices faces;
    };
    // The zone of half-width 0.5 around y = -0.5 covers the lower row.
    const Case cases[] = {{0, {0, 1, 2, 3}}, {1, {0, 2}}, {2, {1, 3}}, {3, {}}, {-1, {}}};
    for (const Case& c : cases) {
        preselect({6});
        EXPECT_EQ(call("SelectFacesZone", {node(plane), new Point3Value(xy(-1.5, -0.5)),
                                           new Point3Value(xy(1.5, -0.5)), new Float(0.5f),
                                           new Integer(c.materialId)}),
                  &true_value);
        EXPECT_EQ(setBits(mesh().faceSel), c.faces) << c.materialId;
    }
}

// The first bad argument ends the call, so the reported type reveals the order: second, fourth,
// third, fifth. The second row settles it: its last three arguments are all text, and the error
// names Float, the type of the fourth, where a left-to-right order would name Point3 for the
// third.
TEST_F(FaceSelectionTest, SelectFacesZoneConvertsTheFourthArgumentBeforeTheThird) {
    Value* text = new String(KT("x"));
    struct Case {
        std::vector<Value*> args;
        const char* type;
    };
    Value* point = new Point3Value(xy(0, 0));
    const Case cases[] = {
        {{node(plane), text, text, text, text}, "Point3"},
        {{node(plane), point, text, text, text}, "Float"},
        {{node(plane), point, text, new Float(1.0f), text}, "Point3"},
        {{node(plane), point, point, new Float(1.0f), text}, "Integer"},
    };
    for (const Case& c : cases) {
        try {
            call("SelectFacesZone", c.args);
            ADD_FAILURE() << "no conversion error for " << c.type;
        } catch (const ConversionError& error) {
            EXPECT_EQ(toUtf8(error.typeName), c.type);
        }
    }
}

// The vertices are numbered row by row, three to a row, so 0, 3 and 6 are the left column at x =
// -1. The second spline surrounds the plane and would bring in all nine. Vertex 8 is seeded to
// show that the vertex selection is replaced, face 2 that the face selection is left alone.
TEST_F(FaceSelectionTest, SelectVertsSplineUsesTheFirstSplineOnly) {
    INode* outlines = shape({rect(-1.5, -1.5, -0.5, 1.5), rect(-5, -5, 5, 5)});
    mesh().vertSel.Set(8);
    preselect({2});
    EXPECT_EQ(call("SelectVertsSpline", {node(plane), node(outlines)}), &true_value);
    EXPECT_EQ(setBits(mesh().vertSel), (Indices{0, 3, 6}));
    EXPECT_EQ(setBits(mesh().faceSel), (Indices{2}));
}

// A refusal is an ordinary false return, unlike the exceptions tested next. The plane is seeded
// afresh for each row with face 5 and vertex 4, and both must survive.
TEST_F(FaceSelectionTest, RefusalsReturnFalseAndChangeNothing) {
    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>());
    INode* box = scene->CreateObjectNode(std::make_unique<BoxObject>(2.0f, 2.0f, 2.0f));
    INode* circle = scene->CreateObjectNode(std::make_unique<CircleShape>(5.0f));
    INode* leftHalf = shape({rect(-1.5, -1.5, 0, 1.5)});
    INode* empty = shape({});
    Value* square = points(rect(-5, -5, 5, 5));
    // Three points are enough for an outline, as the corner triangle in the first test shows; two
    // are refused.
    Value* two = points({xy(0, 0), xy(1, 1)});
    struct Case {
        const char* primitive;
        std::vector<Value*> args;
        const char* printed;
        bool firstFormOnly = false;
    };
    const Case cases[] = {
        // A node without a mesh is refused first, silently, whatever follows.
        {"SelectFacesPoligon", {node(camera), new Integer(3)}, ""},
        {"SelectFacesPoligon", {node(plane), new Integer(3)}, "argument 2 is not array\n"},
        {"SelectFacesPoligon", {node(plane), two}, "array size most more then 3 items\n"},
        {"SelectFacesPoligon", {node(plane), new Array()}, "array size most more then 3 items\n"},
        {"SelectFacesZone",
         {node(camera), new Integer(0), new Integer(0), new Integer(0), new Integer(0)},
         ""},
        {"SelectFacesSpline", {node(plane), node(box)}, "", true},
        {"DeSelectFacesSpline", {node(camera), node(leftHalf)}, "", true},
        {"SelectFacesNumSpline", {node(plane), node(plane), new Integer(0)}, ""},
        {"SelDeSelSpline", {node(plane), node(camera)}, ""},
        {"SelectVertsSpline", {node(plane), node(box)}, ""},
        // Left open by the design of these calls; refused rather than read
        // out of bounds or read as the wrong class.
        {"SelDeSelSpline", {node(plane), node(circle)}, ""},
        {"SelectVertsSpline", {node(plane), node(empty)}, ""},
        // A selection would only reach a converted copy of these nodes.
        {"SelectFacesPoligon", {node(box), square}, ""},
        {"SelectFacesZone",
         {node(box), new Point3Value(xy(-5, 0)), new Point3Value(xy(5, 0)), new Float(5.0f),
          new Integer(0)},
         ""},
        {"SelDeSelSpline", {node(box), node(leftHalf)}, ""},
        {"SelectVertsSpline", {node(box), node(leftHalf)}, ""},
        {"SelectFacesSpline", {node(box), node(leftHalf)}, "", true},
    };
    for (const Case& c : cases) {
        if (c.firstFormOnly && laterSplineForms())
            continue;
        preselect({5});
        mesh().vertSel.ClearAll();
        mesh().vertSel.Set(4);
        ListenerCapture listener;
        EXPECT_EQ(call(c.primitive, c.args), &false_value) << c.primitive;
        EXPECT_EQ(listener.utf8(), c.printed) << c.primitive;
        EXPECT_EQ(setBits(mesh().faceSel), (Indices{5})) << c.primitive;
        EXPECT_EQ(setBits(mesh().vertSel), (Indices{4})) << c.primitive;
    }
    // Selecting must not turn the box into a mesh in place either.
    EXPECT_EQ(box->GetObjectRef()->ClassID(), boxObjectClassID);
}

TEST_F(FaceSelectionTest, ArgumentErrorsAreTheHostsExceptions) {
    // Three items, enough to pass the size check, so it is the Integer in the middle that fails
    // the conversion to a point.
    Value* bad = new Array();
    static_cast<Array*>(bad)->append(new Point3Value(xy(0, 0)));
    static_cast<Array*>(bad)->append(new Integer(1));
    static_cast<Array*>(bad)->append(new Point3Value(xy(1, 0)));
    EXPECT_THROW(call("SelectFacesPoligon", {node(plane), bad}), ConversionError);
    EXPECT_THROW(call("SelectFacesPoligon", {new Integer(1), bad}), ConversionError);
    try {
        // The second node is a mesh, which gives a plain false when three arguments are passed;
        // here the wrong count has to be found first.
        call("SelectFacesNumSpline", {node(plane), node(plane)});
        ADD_FAILURE() << "accepted two arguments";
    } catch (const ArgCountError& error) {
        EXPECT_EQ(toUtf8(error.functionName), "SelectFacesNumSpline");
        EXPECT_EQ(error.wanted, 3);
        EXPECT_EQ(error.got, 2);
    }
    INode* twoQuads = shape({rect(-1.5, -1.5, 0, 0)});
    EXPECT_THROW(call("SelectFacesNumSpline", {node(plane), node(twoQuads), new String(KT("0"))}),
                 ConversionError);
    EXPECT_THROW(call("SelectVertsSpline", {node(plane), new Integer(1)}), ConversionError);
}

// The selections on random meshes, placed by random transforms, equal those
// of a plain loop over the faces: the host's centre and transform, then the
// crossing rule edge by edge.
TEST_F(FaceSelectionTest, SelectionsOnRandomMeshesEqualAPlainLoop) {
    // The fixed seed makes the engine repeat its sequence, so a failing draw comes back on the
    // next run. Another standard library's distributions may map that sequence to other values.
    std::mt19937 random(1035);
    std::uniform_int_distribution<int> lattice(-16, 16);
    std::uniform_real_distribution<float> anywhere(-4.0f, 4.0f);
    for (int draw = 0; draw < 12; ++draw) {
        // Lattice vertices (centres and corners then meet polygon edges
        // exactly) for the untransformed half, random ones for the rest.
        const bool placed = draw % 2 == 1;
        std::vector<Point3> vertices;
        for (int v = 0; v < 60; ++v) {
            vertices.push_back(placed ? Point3(anywhere(random), anywhere(random), anywhere(random))
                                      : xy(lattice(random) * 0.25, lattice(random) * 0.25));
        }
        std::uniform_int_distribution<int> corner(0, 59);
        std::vector<std::array<int, 3>> faces;
        for (int f = 0; f < 400; ++f)
            faces.push_back({corner(random), corner(random), corner(random)});
        INode* target = createMeshNode(meshFromLists(vertices, faces));
        if (placed) {
            // The rotation about x brings a vertex's z into its world y, so a primitive that
            // ignored the height would fail. The translation is set last and is neither rotated
            // nor scaled.
            Matrix3 tm = RotateZMatrix(anywhere(random)) * RotateXMatrix(anywhere(random));
            tm.PreScale(Point3(1.5f, 0.7f, 2.0f));
            tm.SetTrans(Point3(anywhere(random), anywhere(random), 1.0f));
            target->SetNodeTM(0, tm);
        }
        const Matrix3 toWorld = target->GetObjectTM(0);
        std::vector<Outline> outlines;
        for (int size : {3, 4, 9, 64, 300}) {
            Outline outline;
            for (int k = 0; k < size; ++k)
                outline.push_back(xy(lattice(random) * 0.25, lattice(random) * 0.25));
            outlines.push_back(outline);
        }
        // The reference gets its closing edge explicitly, while the primitive is given the open
        // list. The outline must not be empty, which the sizes from 3 up ensure.
        const auto closed = [](Outline outline) {
            outline.push_back(outline.front());
            return outline;
        };
        // Sums and divides in object space and transforms afterwards. Transforming the corners
        // first is equal on paper but can round differently, and a centre close to an edge could
        // then change sides.
        const auto centre = [&](int f) {
            const auto& c = faces[static_cast<size_t>(f)];
            return ((vertices[c[0]] + vertices[c[1]] + vertices[c[2]]) / 3.0f) * toWorld;
        };
        for (const Outline& outline : outlines) {
            Indices expected;
            for (int f = 0; f < static_cast<int>(faces.size()); ++f) {
                if (plainInside(centre(f), closed(outline)))
                    expected.push_back(f);
            }
            EXPECT_EQ(call("SelectFacesPoligon", {node(target), points(outline)}), &true_value);
            EXPECT_EQ(setBits(mesh(target).faceSel), expected) << "draw " << draw;
            expected.clear();
            for (int v = 0; v < static_cast<int>(vertices.size()); ++v) {
                if (plainInside(vertices[static_cast<size_t>(v)] * toWorld, closed(outline)))
                    expected.push_back(v);
            }
            EXPECT_EQ(call("SelectVertsSpline", {node(target), node(shape({outline}))}),
                      &true_value);
            EXPECT_EQ(setBits(mesh(target).vertSel), expected) << "draw " << draw;
        }
        // Moves on to the next draw instead of skipping the test, because the polygon and vertex
        // checks above apply to both forms.
        if (laterSplineForms())
            continue;
        Indices expected;
        for (int f = 0; f < static_cast<int>(faces.size()); ++f) {
            if (std::any_of(outlines.begin(), outlines.end(), [&](const Outline& outline) {
                    return plainInside(centre(f), closed(outline));
                }))
                expected.push_back(f);
        }
        EXPECT_EQ(call("SelectFacesSpline", {node(target), node(shape(outlines))}), &true_value);
        EXPECT_EQ(setBits(mesh(target).faceSel), expected) << "draw " << draw;
    }
}

// A face naming a vertex the mesh does not have is an error, found before
// any face is tested, and the selection stays as it was.
TEST_F(FaceSelectionTest, AFaceOnAMissingVertexIsAnErrorAndChangesNothing) {
    // The plane has vertices 0 to 8. Faces 0 to 2 come before the broken one and lie inside the
    // outline used below, so a primitive that selected while it checked would already have changed
    // the bits.
    mesh().faces[3].v[1] = 99;
    preselect({5});
    EXPECT_THROW(call("SelectFacesPoligon", {node(plane), points(rect(-5, -5, 5, 5))}),
                 std::out_of_range);
    EXPECT_THROW(
        call("SelectFacesZone", {node(plane), new Point3Value(xy(-5, 0)), new Point3Value(xy(5, 0)),
                                 new Float(5.0f), new Integer(0)}),
        std::out_of_range);
    EXPECT_EQ(setBits(mesh().faceSel), (Indices{5}));
    // Vertices alone are still selected by their own positions.
    EXPECT_EQ(call("SelectVertsSpline", {node(plane), node(shape({rect(-5, -5, 5, 5)}))}),
              &true_value);
    EXPECT_EQ(mesh().vertSel.NumberSet(), 9);
}

}  // namespace
