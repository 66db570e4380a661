// eqNode of releases from 22000 on: sizes measured in object space must
// agree as well as the boxes, checked against sizes and sign-triple matches
// worked out by brute force here.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "host/scene/camera_object.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/shape_builders.h"
#include "host/scene/tri_object.h"
#include "host/script/exceptions.h"
#include "host/script/values.h"
#include "tests/plugin/poly_fixture.h"
#include "tests/plugin/principal_box.h"
#include "tests/plugin/world_geometry.h"

namespace {

using Points = std::vector<Point3>;
using Faces = std::vector<std::vector<int>>;

// A pyramid over an uneven quad: no symmetry, so a mirror image matches only
// with an axis reversed.
const Points kPyramid = {{0.0f, 0.0f, 0.0f},
                         {6.0f, 0.0f, 0.0f},
                         {5.0f, 3.0f, 0.0f},
                         {0.0f, 2.0f, 0.0f},
                         {2.0f, 1.0f, 2.5f}};
// The base is wound clockwise seen from above, so it faces down as the floor of a closed solid: 4
// base edges and 4 side edges, each shared by two faces.
const Faces kPyramidFaces = {{0, 3, 2, 1}, {0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};

double distance(const Point3& a, const Point3& b) {
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y,
                 dz = static_cast<double>(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void expectMatrixNear(const Matrix3& actual, const Matrix3& expected, float tolerance) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(actual.GetRow(i).Equals(expected.GetRow(i), tolerance))
            << "row " << i << ": " << actual.GetRow(i).x << " " << actual.GetRow(i).y << " "
            << actual.GetRow(i).z;
    }
}

class LaterEqNodeTest : public PolyPrimitiveTest {
  protected:
    Value* eq(INode* a, INode* b, const std::vector<Value*>& keywords = {}) {
        return callWithKeywords("eqNode", {node(a), node(b)}, keywords);
    }
    // Expected frames come from getMinBB on the same node, so the tests hold eqNode to that
    // primitive's box rather than to fixed numbers.
    Matrix3 boxFrame(INode* n) { return returnedBox(call("getMinBB", {node(n)})).frame; }
    INode* polyNode(const Points& vertices, const Faces& faces, const Matrix3& tm) {
        INode* n = createPolyNode(polyFromLists(vertices, faces));
        n->SetNodeTM(0, tm);
        return n;
    }
    // An empty face list is allowed: the node then has points to compare but no area, so sizes
    // cannot separate two such nodes.
    INode* meshNode(const Points& vertices, const std::vector<std::array<int, 3>>& faces,
                    const Matrix3& tm) {
        INode* n = createMeshNode(meshFromLists(vertices, faces));
        n->SetNodeTM(0, tm);
        return n;
    }
    // `closed` adds the segment from the last knot back to the first, which changes the length but
    // not the points.
    INode* shapeNode(const Points& knots, bool closed, const Matrix3& tm) {
        INode* n = createShapeNode(shapeFromPointLists({knots}, closed));
        n->SetNodeTM(0, tm);
        return n;
    }
    // Matrices apply from left to right, so each node is turned about its own origin first and
    // then moved.
    const Matrix3 placed = RotateZMatrix(0.2f) * TransMatrix({3.0f, 1.0f, 0.0f});
    const Matrix3 turned =
        RotateXMatrix(0.7f) * RotateZMatrix(2.1f) * TransMatrix({-4.0f, 6.0f, 2.0f});
};

TEST_F(LaterEqNodeTest, ATurnedCopyOfEachKindGivesItsBoxFrame) {
    const Points quad = {{0.0f, 0.0f, 0.0f},
                         {4.0f, 0.0f, 0.0f},
                         {4.0f, 3.0f, 1.0f},
                         {0.0f, 3.0f, 0.0f},
                         {1.0f, 1.0f, 2.0f}};
    const std::vector<std::array<int, 3>> fan = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}};
    struct Case {
        const char* what;
        INode* original;
        INode* copy;
    };
    const Case cases[] = {
        {"editable poly", polyNode(kPyramid, kPyramidFaces, placed),
         polyNode(kPyramid, kPyramidFaces, turned)},
        {"editable mesh", meshNode(quad, fan, placed), meshNode(quad, fan, turned)},
        {"editable spline", shapeNode(kPyramid, true, placed), shapeNode(kPyramid, true, turned)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value* result = eq(c.original, c.copy);
        ASSERT_NE(result, &false_value);
        // Compared exactly, not within a tolerance: the frame must be the one getMinBB gives for
        // the second node, not the first.
        EXPECT_EQ(result->to_matrix3(), boxFrame(c.copy));
    }
}

TEST_F(LaterEqNodeTest, SizesMustAgreeWithinTheBias) {
    // Each pair has the same points, so the same boxes, but sizes apart by
    // `apart`, worked out here.
    const Points quad = {
        {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {4.0f, 3.0f, 3.0f}, {0.0f, 3.0f, 0.0f}};
    // The length of the cross product is twice the triangle's area and is not halved. Here the
    // folds come to 16.97 + 15 = 31.97 and 12 + 19.21 = 31.21, so `apart` is 0.76; plain areas
    // would differ by 0.38 and already match at the lower bias.
    auto doubledArea = [](const Point3& a, const Point3& b, const Point3& c) {
        const double u[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
        const double v[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
        return std::sqrt(std::pow(u[1] * v[2] - u[2] * v[1], 2) +
                         std::pow(u[2] * v[0] - u[0] * v[2], 2) +
                         std::pow(u[0] * v[1] - u[1] * v[0], 2));
    };
    const double foldOne =
        doubledArea(quad[0], quad[1], quad[2]) + doubledArea(quad[0], quad[2], quad[3]);
    const double foldOther =
        doubledArea(quad[0], quad[1], quad[3]) + doubledArea(quad[1], quad[2], quad[3]);
    // Splitting the base adds the diagonal from 0 to 2, of length 5.83, and moves no point. The
    // biases tried on either side of that figure require the edge sum to count it once, though two
    // faces share it.
    Faces splitBase = kPyramidFaces;
    splitBase[0] = {0, 3, 2};
    splitBase.push_back({0, 2, 1});
    struct Case {
        const char* what;
        INode* a;
        INode* b;
        double apart;
    };
    const Case cases[] = {
        {"poly edges: a base split by its diagonal", polyNode(kPyramid, kPyramidFaces, placed),
         polyNode(kPyramid, splitBase, turned), distance(kPyramid[0], kPyramid[2])},
        {"mesh areas: a bent quad folded the other way",
         meshNode(quad, {{0, 1, 2}, {0, 2, 3}}, placed),
         meshNode(quad, {{0, 1, 3}, {1, 2, 3}}, turned), std::fabs(foldOne - foldOther)},
        {"spline lengths: open and closed", shapeNode(kPyramid, false, placed),
         shapeNode(kPyramid, true, turned), distance(kPyramid[4], kPyramid[0])},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps each pair further apart than the default bias of 0.1, so the lower bias tried next
        // stays well above zero and its refusal comes from the sizes.
        ASSERT_GT(c.apart, 0.1);
        // The same pair is refused just under the difference and accepted just over it, which pins
        // down the size being compared. The closing spline segment, for example, is 3.354 long, so
        // the biases are 3.344 and 3.364.
        EXPECT_EQ(eq(c.a, c.b, {n_bias, new Float(static_cast<float>(c.apart - 0.01))}),
                  &false_value);
        Value* within = eq(c.a, c.b, {n_bias, new Float(static_cast<float>(c.apart + 0.01))});
        ASSERT_NE(within, &false_value);
        EXPECT_EQ(within->to_matrix3(), boxFrame(c.b));
    }
}

TEST_F(LaterEqNodeTest, SizesAreMeasuredInObjectSpace) {
    INode* original = polyNode(kPyramid, kPyramidFaces, placed);
    // 1% larger in the world: diagonals 0.07 apart, world edge sums 0.3.
    INode* scaledNode =
        polyNode(kPyramid, kPyramidFaces, ScaleMatrix({1.01f, 1.01f, 1.01f}) * turned);
    // Edge sums taken in the world would be over the default bias of 0.1, so a match shows that
    // the node's scale is left out.
    EXPECT_NE(eq(original, scaledNode), &false_value);
    // The same place in the world from a half-size object on a doubled node.
    INode* halfObject = polyNode(transformed(kPyramid, ScaleMatrix({0.5f, 0.5f, 0.5f})),
                                 kPyramidFaces, ScaleMatrix({2.0f, 2.0f, 2.0f}) * placed);
    // The world boxes agree, but the edge sums in object space are about 32.2 and 16.1, so the
    // sizes refuse the pair.
    EXPECT_EQ(eq(original, halfObject), &false_value);
}

TEST_F(LaterEqNodeTest, DeadSlotsAreLeftOutOfPointsAndEdges) {
    INode* original = polyNode(kPyramid, kPyramidFaces, placed);
    INode* edited = polyNode(kPyramid, kPyramidFaces, turned);
    MNMesh& mesh = poly(edited);
    mesh.v.push_back({{40.0f, 40.0f, 40.0f}, MN_DEAD});
    MNEdge dead;
    dead.v1 = 0;
    // Read after the push, so it names the dead vertex. The edge from corner 0 is about 69 long
    // and would swamp the live sum of 32.2 if it were added.
    dead.v2 = mesh.numv() - 1;
    dead.f1 = 0;
    dead.flags = MN_DEAD;
    mesh.e.push_back(dead);
    Value* result = eq(original, edited);
    ASSERT_NE(result, &false_value);
    EXPECT_EQ(result->to_matrix3(), boxFrame(edited));
}

// With fast:false the frame comes back with the axes of the first sign
// triple under which every point of the second node, in its box's
// coordinates, is within the bias of a point of the first, signs applied;
// found here by comparing every pair.
TEST_F(LaterEqNodeTest, PointByPointTheFirstMatchingSignTripleReversesTheAxes) {
    INode* original = meshNode(kPyramid, {}, placed);
    Points moved = kPyramid;
    moved[4].x += 0.5f;
    struct Case {
        const char* what;
        INode* copy;
        bool mirrored;
    };
    // Reversing one axis gives a mirror image; reversing two is a half turn, so it counts as
    // unmirrored.
    const Case cases[] = {
        {"turned copy", meshNode(kPyramid, {}, turned), false},
        {"mirrored copy", meshNode(kPyramid, {}, ScaleMatrix({1.0f, -1.0f, 1.0f}) * turned), true},
        {"mirrored in two axes", meshNode(kPyramid, {}, ScaleMatrix({-1.0f, -1.0f, 1.0f}) * turned),
         false},
        {"apex moved", meshNode(moved, {}, turned), false},
    };
    // Must equal eqNode's default, because the call below passes no bias of its own.
    const float bias = 0.1f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReturnedBox box1 = returnedBox(call("getMinBB", {node(original)}));
        const ReturnedBox box2 = returnedBox(call("getMinBB", {node(c.copy)}));
        // With diagonals too far apart eqNode could refuse the pair before it looks at the points,
        // and the comparison below would prove nothing.
        ASSERT_LT(std::fabs(distance(box1.min, box1.max) - distance(box2.min, box2.max)), bias);
        // World points go into the coordinates of their own box, where the placements cancel and
        // only the direction of each axis can differ.
        const Points local1 = transformed(worldPoints(original), Inverse(box1.frame));
        const Points local2 = transformed(worldPoints(c.copy), Inverse(box2.frame));
        Point3 signs;
        bool found = false;
        // The positive sign comes first and Z changes fastest: (1, 1, 1), (1, 1, -1), (1, -1, 1)
        // and so on. The order matters where more than one triple fits.
        for (float sx : {1.0f, -1.0f}) {
            for (float sy : {1.0f, -1.0f}) {
                for (float sz : {1.0f, -1.0f}) {
                    // Starts false once a triple has been found, so later ones cannot replace the
                    // first.
                    bool all = !found;
                    for (const Point3& a : local2) {
                        bool any = false;
                        for (const Point3& q : local1)
                            any = any || distance(a, {q.x * sx, q.y * sy, q.z * sz}) < bias;
                        // The search runs one way: each point of the second node needs a partner
                        // in the first, and several may share one.
                        all = all && any;
                    }
                    if (all) {
                        signs = {sx, sy, sz};
                        found = true;
                    }
                }
            }
        }
        Value* result = eq(original, c.copy, {n_fast, &false_value});
        if (!found) {
            EXPECT_EQ(result, &false_value);
            continue;
        }
        // A mirror image cannot match without reversing an odd number of axes.
        EXPECT_EQ(signs.x * signs.y * signs.z < 0.0f, c.mirrored);
        ASSERT_NE(result, &false_value);
        // Signs reverse only the axis rows; the origin in row 3 stays where the second box has it.
        const Matrix3 expected(box2.frame.GetRow(0) * signs.x, box2.frame.GetRow(1) * signs.y,
                               box2.frame.GetRow(2) * signs.z, box2.frame.GetRow(3));
        expectMatrixNear(result->to_matrix3(), expected, 1e-5f);
        // The frame places the first node's points, in its box coordinates,
        // onto the second's.
        const Points targets = worldPoints(c.copy);
        // Checked to 0.001, much finer than the bias of 0.1, so a frame that is merely close
        // enough to match does not pass.
        for (const Point3& p : transformed(local1, result->to_matrix3())) {
            bool onto = false;
            for (const Point3& q : targets)
                onto = onto || distance(p, q) < 1e-3;
            EXPECT_TRUE(onto) << p.x << " " << p.y << " " << p.z;
        }
    }
}

TEST_F(LaterEqNodeTest, MismatchesAndBadBiasesGiveFalse) {
    INode* original = polyNode(kPyramid, kPyramidFaces, placed);
    INode* copy = polyNode(kPyramid, kPyramidFaces, turned);
    INode* mesh = meshNode(kPyramid, {}, turned);
    struct Case {
        const char* what;
        INode* other;
        std::vector<Value*> keywords;
    };
    // A NaN makes every comparison false, and the last two cases ask for that refusal in the quick
    // and the point-by-point mode alike. At bias 0 even a copy with the same object-space sizes is
    // refused.
    const Case cases[] = {
        {"a poly and a mesh", mesh, {}},
        {"no bias", copy, {n_bias, new Float(0.0f)}},
        {"a bias that is not a number",
         copy,
         {n_bias, new Float(std::numeric_limits<float>::quiet_NaN())}},
        {"a bias that is not a number, point by point",
         copy,
         {n_bias, new Float(std::numeric_limits<float>::quiet_NaN()), n_fast, &false_value}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eq(original, c.other, c.keywords), &false_value) << c.what;
    EXPECT_THROW(call("eqNode", {node(original)}), ArgCountError);
    EXPECT_THROW(call("eqNode", {node(original), new Integer(2)}), ConversionError);
}

TEST_F(LaterEqNodeTest, NodesWithoutPointsMatchAtTheIdentity) {
    struct Case {
        const char* what;
        INode* a;
        INode* b;
    };
    const Case cases[] = {
        {"empty meshes", meshNode({}, {}, placed), meshNode({}, {}, turned)},
        {"cameras", scene->CreateObjectNode(std::make_unique<CameraObject>()),
         scene->CreateObjectNode(std::make_unique<CameraObject>())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With no points neither mode has anything to mismatch, so both must give the identity
        // although the meshes are placed differently.
        for (Value* fast : {&true_value, &false_value}) {
            Value* result = eq(c.a, c.b, {n_fast, fast});
            ASSERT_NE(result, &false_value);
            EXPECT_EQ(result->to_matrix3(), Matrix3());
        }
    }
}

}  // namespace
