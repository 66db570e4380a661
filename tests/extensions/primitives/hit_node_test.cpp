/*
 * Builds nodes in the scene, asks the hitNode primitive which face lies under a pixel, and
 * compares the face index or false_value that comes back. The fixture empties the scene and fixes
 * the view before a test runs, so expected pixels can be worked out by hand. Its helpers wrap node
 * and pixel as script values and unwrap the result. The later tests turn to converted objects,
 * transforms, unusable arguments and the state of the graphics window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "geometry/math/angles.h"
#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/scene/poly_builders.h"
#include "host/scene/poly_object.h"
#include "host/script/exceptions.h"
#include "host/script/point2_value.h"
#include "host/script/values.h"
#include "tests/plugin/arg_count_check.h"
#include "tests/plugin/primitive_call.h"

namespace {

Point3 pt(double x, double y, double z) {
    return Point3(x, y, z);
}

// Squares of side 2 * half round the given centres in z = height, facing up.
MNMesh squares(const std::vector<Point3>& centres, float half, bool facingUp = true) {
    std::vector<Point3> vertices;
    std::vector<std::vector<int>> faces;
    for (const Point3& c : centres) {
        // Squares share no vertices, so face i belongs to centre i: the second square starts at b
        // = 4 and uses vertices 4 to 7.
        const int b = static_cast<int>(vertices.size());
        for (const Point3& d : {pt(-1, -1, 0), pt(1, -1, 0), pt(1, 1, 0), pt(-1, 1, 0)})
            vertices.push_back(c + d * half);
        // The corners run counter-clockwise seen from above. Listing them backwards from the same
        // first vertex, {0, 3, 2, 1}, turns the normal down.
        faces.push_back(facingUp ? std::vector<int>{b, b + 1, b + 2, b + 3}
                                 : std::vector<int>{b, b + 3, b + 2, b + 1});
    }
    return polyFromLists(vertices, faces);
}

// The eye 50 above the origin looking down through a 200 x 200 window with a
// field of view of 90 degrees: world (x, y, 0) shows at pixel
// (100 + 2x, 100 - 2y).
class HitNodeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene->resetScene();
        ViewExp& view = scene->GetActiveViewExp();
        view.setWindowRect(RECT{0, 0, 200, 200});
        view.setFOV(static_cast<float>(Angle::kHalfPi));
        // Moves the world 50 down the view axis. At 45 degrees to either side the window then
        // spans 50 units per 100 pixels at z = 0, hence 2 pixels per unit.
        view.setAffineTM(TransMatrix(pt(0, 0, -50)));
    }
    void TearDown() override { scene->resetScene(); }

    static Value* node(INode* n) { return MAXNode::intern(n); }
    static Value* pixel(float x, float y) { return new Point2Value(Point2(x, y)); }
    Value* hit(INode* n, float x, float y) {
        return callPrimitive("hitNode", {node(n), pixel(x, y)});
    }
    // Gives -1 for a result that is no Integer, false_value included, so a miss compares unequal
    // to a real face index.
    static int face(Value* result) {
        auto* number = dynamic_cast<Integer*>(result);
        return number ? number->value : -1;
    }

    Interface* scene = GetCOREInterface();
};

TEST_F(HitNodeTest, TheNearestFaceUnderThePixelWins) {
    struct Case {
        const char* what;
        MNMesh mesh;
        int expected;  // -1: false
    };
    const Case cases[] = {
        {"the upper of two stacked faces, listed second", squares({pt(0, 0, 0), pt(0, 0, 10)}, 10),
         1},
        {"the upper of two stacked faces, listed first", squares({pt(0, 0, 10), pt(0, 0, 0)}, 10),
         0},
        {"a face turned away is culled", squares({pt(0, 0, 0)}, 10, false), -1},
        {"the upper one turned away leaves the lower",
         [] {
             MNMesh mesh = squares({pt(0, 0, 10), pt(0, 0, 0)}, 10);
             // Face 0 is the one at z = 10, so with it turned away the lower face 1 is the answer.
             mesh.FlipNormal(0);
             return mesh;
         }(),
         1},
        {"nothing under the pixel", squares({pt(30, 30, 0)}, 5), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pixel (100, 100) looks at the world origin. The square round (30, 30) starts at x = 25,
        // pixel 150, and is missed.
        Value* result = hit(createPolyNode(c.mesh), 100, 100);
        if (c.expected < 0)
            EXPECT_EQ(result, &false_value);
        else
            EXPECT_EQ(face(result), c.expected);
    }
}

TEST_F(HitNodeTest, MeshesAndObjectsThatConvertToPolysAreTested) {
    // Two triangles of a mesh square, split along its rising diagonal.
    INode* mesh = createMeshNode(meshFromLists(
        {pt(-10, -10, 0), pt(10, -10, 0), pt(10, 10, 0), pt(-10, 10, 0)}, {{0, 1, 2}, {0, 2, 3}}));
    // Pixel y grows downwards: (112, 110) is world (6, -5), below the diagonal and so in triangle
    // 0, while (88, 90) is (-6, 5) in triangle 1.
    EXPECT_EQ(face(hit(mesh, 100 + 2 * 6, 100 + 2 * 5)), 0);
    EXPECT_EQ(face(hit(mesh, 100 - 2 * 6, 100 - 2 * 5)), 1);
    // A box seen from above shows its top, whichever face that is once made a poly.
    INode* box = scene->CreateObjectNode(std::make_unique<BoxObject>(20.0f, 20.0f, 10.0f));
    const ConvertedObject poly(box->GetObjectRef(), 0, polyObjectClassID);
    const MNMesh& faces = static_cast<PolyObject*>(poly.get())->mm;
    int top = -1;
    for (int fi = 0; fi < faces.numf(); ++fi) {
        if (faces.GetFaceNormal(fi, true).z > 0.5f)
            top = fi;
    }
    // Without this a box with no upward face would leave top at -1, which face() also gives for a
    // miss, and the next check would pass for nothing.
    ASSERT_GE(top, 0);
    EXPECT_EQ(face(hit(box, 100, 100)), top);
    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>());
    EXPECT_EQ(hit(camera, 100, 100), &false_value);
}

// Faces are placed by the object transform: with an object offset the node
// transform alone would name the face beside the pixel.
TEST_F(HitNodeTest, GeometryIsPlacedByTheObjectTransform) {
    INode* n = createPolyNode(squares({pt(0, 0, 0), pt(20, 0, 0)}, 5));
    n->SetNodeTM(0, TransMatrix(pt(10, 0, 0)));
    n->SetObjOffsetPos(pt(-20, 0, 0));
    // World x = 10: the second face as placed (5 .. 15); the first by the node alone.
    EXPECT_EQ(face(hit(n, 100 + 2 * 10, 100)), 1);
    // The object transform shifts by 10 - 20 = -10, so the first face covers -15 .. -5. By the
    // node transform alone this pixel would hit nothing.
    EXPECT_EQ(face(hit(n, 100 - 2 * 10, 100)), 0);
}

// Where WorldToScreen shows each face's centre, hitNode finds that face.
TEST_F(HitNodeTest, FindsEachFaceAtThePixelWorldToScreenGivesItsCentre) {
    std::vector<Point3> centres;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column)
            centres.push_back(pt(-12 + 12 * column, -6 + 12 * row, 0));
    }
    // With centres 12 apart and squares 6 wide there are gaps of 6 between faces, so a pixel
    // placed wrongly tends to miss rather than name a neighbour.
    INode* n = createPolyNode(squares(centres, 3));
    n->SetNodeTM(0, RotateZMatrix(0.4f) * TransMatrix(pt(3, -2, 5)));
    const Matrix3 place = n->GetObjTMAfterWSM(0);
    for (int fi = 0; fi < static_cast<int>(centres.size()); ++fi) {
        SCOPED_TRACE(fi);
        const Point3 screen =
            callPrimitive("WorldToScreen", {new Point3Value(centres[fi] * place)})->to_point3();
        EXPECT_EQ(face(hit(n, screen.x, screen.y)), fi);
    }
}

TEST_F(HitNodeTest, ArgumentsAndPixelsItCannotUse) {
    INode* n = createPolyNode(squares({pt(0, 0, 0)}, 10));
    expectArgCountError("hitNode", {node(n)}, 2, 1);
    // Arguments past the second are not read.
    EXPECT_EQ(face(callPrimitive("hitNode", {node(n), pixel(100, 100), new Integer(3)})), 0);
    // Caught by hand because EXPECT_THROW checks the exception's class but not the type name it
    // carries.
    try {
        callPrimitive("hitNode", {node(n), new Point3Value(pt(100, 100, 0))});
        ADD_FAILURE() << "a Point3 pixel was taken";
    } catch (const ConversionError& error) {
        EXPECT_EQ(toUtf8(error.typeName), "Point2");
    }
    EXPECT_THROW(callPrimitive("hitNode", {new Integer(1), pixel(100, 100)}), ConversionError);
    // NaN, infinity and 3e9 have no int value, and casting them to int is undefined in C++. They
    // have to come back as a miss.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Point2& p :
         {Point2(nan, 100), Point2(100, inf), Point2(3e9f, 100), Point2(100, -3e9f)}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_EQ(hit(n, p.x, p.y), &false_value);
    }
}

TEST_F(HitNodeTest, LeavesTheWindowDrawingAsBeforeAndEvaluatesAtTimeZero) {
    GraphicsWindow& gw = *scene->GetActiveViewExp().getGW();
    const DWORD limits = GW_ILLUM | 0x40;
    gw.setRndLimits(limits);
    HitRegion before;
    const IPoint2 somewhere(5, 6);
    MakeHitRegion(before, POINT_RGN, 1, 2, &somewhere);
    gw.setHitRegion(&before);
    // Moves the scene off time zero, so an evaluation at the current time would show as 160 and
    // not as the 0 looked for at the end.
    scene->SetTime(160);
    INode* n = createPolyNode(squares({pt(0, 0, 0)}, 10));
    // The hit has to succeed, since a call that gave up early would leave the limits and the
    // region alone anyway.
    EXPECT_EQ(face(hit(n, 100, 100)), 0);
    EXPECT_EQ(gw.getRndLimits(), limits);
    EXPECT_EQ(gw.getHitRegion().pt.x, 5);
    EXPECT_EQ(gw.getHitRegion().pt.y, 6);
    EXPECT_EQ(gw.getHitRegion().epsilon, 2);
    EXPECT_EQ(gw.getHitRegion().crossing, 1);
    EXPECT_TRUE(scene->timesPassed().count(0));
}

}  // namespace
