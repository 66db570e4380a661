/*
 * Checks the primitives that select faces, either by closed splines laid over a mesh or poly in
 * world x and y, or by area in object space. For the spline tests the expected sets are worked out
 * independently: worldCentres averages each face's corners, facesIn keeps the centres inside a
 * rectangle, and unite and without combine the result with an earlier selection. A test builds a
 * target and a shape, sets a starting selection, calls the primitive and reads the selection back.
 * The starting selection matters, because by default it is kept and so forms part of the expected
 * result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/circle_shape.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/shape_builders.h"
#include "host/scene/spline_shape.h"
#include "host/scene/tri_object.h"
#include "host/script/exceptions.h"
#include "host/script/values.h"
#include "tests/plugin/arg_count_check.h"
#include "tests/plugin/poly_fixture.h"

namespace {

using Faces = std::set<int>;
using Outline = std::vector<Point3>;

Value* node(INode* n) {
    return MAXNode::intern(n);
}

Outline square(float x0, float y0, float x1, float y1) {
    return rectangleOutline({x0, y0, 0.0f}, {x1, y1, 0.0f});
}

// Face centres in world space, worked out in double from each face's corners.
std::vector<Point3> worldCentres(INode* n) {
    const Matrix3 tm = n->GetObjectTM(0);
    // Corners are collected first so that both object kinds share the averaging; entry i belongs
    // to face i, with dead faces kept in place. Vertex indices are used unchecked, so no face may
    // name a missing vertex.
    std::vector<std::vector<Point3>> corners;
    Object* object = n->GetObjectRef();
    if (auto* tri = dynamic_cast<TriObject*>(object)) {
        for (const Face& f : tri->mesh.faces)
            corners.push_back(
                {tri->mesh.verts[f.v[0]], tri->mesh.verts[f.v[1]], tri->mesh.verts[f.v[2]]});
    } else {
        for (const MNFace& f : static_cast<PolyObject*>(object)->mm.f) {
            corners.emplace_back();
            for (int v : f.vtx)
                corners.back().push_back(static_cast<PolyObject*>(object)->mm.v[v].p);
        }
    }
    std::vector<Point3> centres;
    for (const std::vector<Point3>& face : corners) {
        // Corners are moved to the world before averaging, and summed in double so that
        // coordinates near 20000 lose no digits in the sum.
        double x = 0.0, y = 0.0;
        for (const Point3& p : face) {
            const Point3 w = p * tm;
            x += w.x;
            y += w.y;
        }
        centres.emplace_back(static_cast<float>(x / face.size()),
                             static_cast<float>(y / face.size()), 0.0f);
    }
    return centres;
}

// The faces whose world centre lies in the axis-aligned rectangle, its
// lower and left sides in, its upper and right sides out (the crossing rule
// on such a rectangle).
Faces facesIn(INode* n, float x0, float y0, float x1, float y1) {
    Faces found;
    const std::vector<Point3> centres = worldCentres(n);
    for (size_t i = 0; i < centres.size(); ++i) {
        const Point3& c = centres[i];
        if (c.x >= x0 && c.x < x1 && c.y >= y0 && c.y < y1)
            found.insert(static_cast<int>(i));
    }
    return found;
}

Faces unite(Faces a, const Faces& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// `a` is a copy, so the caller's set is untouched; faces of `b` that it lacks are ignored.
Faces without(Faces a, const Faces& b) {
    for (int f : b)
        a.erase(f);
    return a;
}

// 10 x 10 unit quads over [-5, 5] x [-5, 5]: face 10 r + c has its centre at
// (c - 4.5, r - 4.5).
MNMesh hundredQuads() {
    PolyLists lists;
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            const float x = static_cast<float>(c) - 5.0f, y = static_cast<float>(r) - 5.0f;
            lists.addFace({{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0}});
        }
    }
    return polyFromLists(lists.vertices, lists.faces);
}

class FaceSelectionBySplineTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }

    // A shape node of closed squares, those listed in `selected` selected.
    static INode* squares(const std::vector<Outline>& outlines, const std::vector<int>& selected) {
        BezierShape shape = shapeFromPointLists(outlines, true);
        for (int i : selected)
            shape.splineSel.Set(i);
        return createShapeNode(std::move(shape));
    }
    // Reads a triangle mesh's selection from its bit array and a poly's from the flag on each
    // face; any other object gives an empty set.
    static Faces selected(INode* n) {
        Faces faces;
        Object* object = n->GetObjectRef();
        if (auto* tri = dynamic_cast<TriObject*>(object)) {
            for (int i = 0; i < tri->mesh.faceSel.GetSize(); ++i) {
                if (tri->mesh.faceSel[i])
                    faces.insert(i);
            }
        } else if (auto* poly = dynamic_cast<PolyObject*>(object)) {
            for (int i = 0; i < poly->mm.numf(); ++i) {
                if (poly->mm.f[static_cast<size_t>(i)].GetFlag(MN_SEL))
                    faces.insert(i);
            }
        }
        return faces;
    }
    static void preselect(INode* n, const Faces& faces) {
        Object* object = n->GetObjectRef();
        if (auto* tri = dynamic_cast<TriObject*>(object)) {
            // The bit array must cover every face before bits are set. Clearing it first makes the
            // call replace the old selection, as the poly branch does by writing every flag.
            tri->mesh.faceSel.SetSize(tri->mesh.getNumFaces());
            tri->mesh.faceSel.ClearAll();
            for (int f : faces)
                tri->mesh.faceSel.Set(f);
        } else {
            MNMesh& mesh = static_cast<PolyObject*>(object)->mm;
            for (int i = 0; i < mesh.numf(); ++i)
                mesh.f[static_cast<size_t>(i)].SetFlag(MN_SEL, faces.count(i) > 0);
        }
    }
    static Value* select(INode* mesh, INode* shape, std::vector<Value*> keywords = {}) {
        std::vector<Value*> args = {node(mesh), node(shape)};
        if (!keywords.empty()) {
            args.push_back(&keyarg_marker);
            args.insert(args.end(), keywords.begin(), keywords.end());
        }
        return callPrimitive("SetFaceSelectionBySpline", args);
    }
    // Numbers every face slot, dead ones included, so a test with a dead face must take it out.
    static Faces all(INode* n) {
        Faces faces;
        for (size_t i = 0; i < worldCentres(n).size(); ++i)
            faces.insert(static_cast<int>(i));
        return faces;
    }

    Interface* scene = GetCOREInterface();
};

TEST_F(FaceSelectionBySplineTest, ASquareSelectsTheFacesWhoseCentresItHolds) {
    struct Case {
        const char* what;
        bool poly;
        Point3 offset;
        float turn;
        // The shape's interpolation steps: points between knots that lie on
        // a straight side only to single-precision round-off.
        int steps;
        float x0, y0, x1, y1;
    };
    // Floats between 16384 and 32768 are 1/512, about 0.002, apart, so at y = -20000 the round-off
    // is far coarser than near the origin.
    const Point3 far(10000.0f, -20000.0f, 50.0f);
    // Over 0.3 to 5.3 the quad centres 0.5 to 4.5 fall inside on both axes, 25 faces. In the last
    // case the rows at 0.5 to 3.5 count and the one at 4.5 does not, 20 faces.
    const Case cases[] = {
        {"poly", true, {}, 0.0f, 6, 0.3f, 0.3f, 5.3f, 5.3f},
        {"mesh", false, {}, 0.0f, 6, 0.3f, 0.3f, 5.3f, 5.3f},
        {"poly far away", true, far, 0.0f, 6, 0.3f, 0.3f, 5.3f, 5.3f},
        {"mesh far away", false, far, 0.0f, 6, 0.3f, 0.3f, 5.3f, 5.3f},
        {"mesh node turned", false, {}, 0.4f, 6, -2.2f, -2.2f, 3.1f, 2.8f},
        // Centres on the lower side are in, on the upper side out.
        {"poly, sides through centres", true, {}, 0.0f, 0, 0.3f, 0.5f, 5.3f, 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->resetScene();
        INode* mesh = c.poly ? createPolyNode(hundredQuads())
                             : createMeshNode(planeGrid(10.0f, 10.0f, 10, 10));
        INode* shape = squares({square(c.x0, c.y0, c.x1, c.y1)}, {0});
        static_cast<SplineShape*>(shape->GetObjectRef())->shape.steps = c.steps;
        // Only the target is turned, about its own centre before it moves; the square stays
        // parallel to the axes, as facesIn requires.
        mesh->SetNodeTM(0, RotateZMatrix(c.turn) * TransMatrix(c.offset));
        shape->SetNodeTM(0, TransMatrix(c.offset));
        // A face chosen beforehand shows that by default the old selection is added to; the poly's
        // face 0, centred at (-4.5, -4.5), lies outside its squares.
        preselect(mesh, {0});
        EXPECT_EQ(select(mesh, shape), &true_value);
        const Faces inside = facesIn(mesh, c.x0 + c.offset.x, c.y0 + c.offset.y, c.x1 + c.offset.x,
                                     c.y1 + c.offset.y);
        // Guards against an empty expectation, which a call that selects nothing would also meet.
        EXPECT_FALSE(inside.empty());
        EXPECT_EQ(selected(mesh), unite({0}, inside));
    }
}

TEST_F(FaceSelectionBySplineTest, KeywordsChooseSplinesValuesAndWhatIsKept) {
    INode* mesh = createPolyNode(hundredQuads());
    // S selected over the upper right, U not selected over the lower left.
    INode* shape =
        squares({square(0.3f, 0.3f, 4.7f, 4.7f), square(-4.7f, -4.7f, -0.3f, -0.3f)}, {0});
    const Faces inS = facesIn(mesh, 0.3f, 0.3f, 4.7f, 4.7f);
    const Faces inU = facesIn(mesh, -4.7f, -4.7f, -0.3f, -0.3f);
    // One face outside both, one under each.
    const Faces before = {90, 22, 77};
    struct Case {
        const char* what;
        std::vector<Value*> keywords;
        Faces expected;
    };
    // With set 0 or false the splines in play clear their faces, and with 7 they select them. With
    // 2 each spline applies its own state: S, selected, selects its faces, and U, not selected,
    // clears its own. So 77 stays, 22 goes and 90, under neither, stays unless keep:false drops
    // it.
    const Case cases[] = {
        {"defaults", {}, unite(before, inS)},
        {"selOnly:false", {n_selOnly, &false_value}, unite(unite(before, inS), inU)},
        {"keep:false", {n_keep, &false_value}, inS},
        {"set:0", {n_set, new Integer(0)}, without(before, inS)},
        {"set:false", {n_set, &false_value}, without(before, inS)},
        {"set:7", {n_set, new Integer(7)}, unite(before, inS)},
        {"set:2, selOnly:false",
         {n_set, new Integer(2), n_selOnly, &false_value},
         without(unite(before, inS), inU)},
        {"set:2, keep:false, selOnly:false",
         {n_set, new Integer(2), n_keep, &false_value, n_selOnly, &false_value},
         inS},
    };
    for (const Case& c : cases) {
        preselect(mesh, before);
        EXPECT_EQ(select(mesh, shape, c.keywords), &true_value) << c.what;
        EXPECT_EQ(selected(mesh), c.expected) << c.what;
    }

    // No spline selected: with selOnly on nothing takes part.
    static_cast<SplineShape*>(shape->GetObjectRef())->shape.splineSel.ClearAll();
    preselect(mesh, before);
    // No spline taking part is still a success, not a refusal: the call gives true and, with keep
    // on, changes nothing.
    EXPECT_EQ(select(mesh, shape), &true_value);
    EXPECT_EQ(selected(mesh), before);
}

TEST_F(FaceSelectionBySplineTest, TheLastSplineHoldingACentreDecides) {
    INode* mesh = createPolyNode(hundredQuads());
    // A (selected) and B (not) overlap over x 0.3 .. 2.7.
    INode* shape =
        squares({square(-4.7f, -4.7f, 2.7f, 4.7f), square(0.3f, -4.7f, 4.7f, 4.7f)}, {0});
    preselect(mesh, {});
    EXPECT_EQ(select(mesh, shape, {n_set, new Integer(2), n_selOnly, &false_value}), &true_value);
    // A selects the columns centred at -4.5 to 2.5, then B, later in the shape, clears those at
    // 0.5 and above. That leaves 5 columns of 10 rows, 50 faces; had the first spline decided, A
    // would have kept 80.
    EXPECT_EQ(selected(mesh), facesIn(mesh, -4.7f, -4.7f, 0.3f, 4.7f));
}

TEST_F(FaceSelectionBySplineTest, OpenSplinesHoldNothing) {
    INode* mesh = createPolyNode(hundredQuads());
    BezierShape open = shapeFromPointLists({square(-4.7f, -4.7f, 4.7f, 4.7f)}, false);
    // Selecting the spline, and passing selOnly:false below, leaves its being open as the only
    // ground for passing it over.
    open.splineSel.Set(0);
    INode* shape = createShapeNode(std::move(open));
    preselect(mesh, {5, 50});
    EXPECT_EQ(select(mesh, shape, {n_selOnly, &false_value}), &true_value);
    EXPECT_EQ(selected(mesh), (Faces{5, 50}));
    // Dropping the old selection does not depend on a spline holding anything, so the poly ends
    // with none.
    EXPECT_EQ(select(mesh, shape, {n_keep, &false_value}), &true_value);
    EXPECT_EQ(selected(mesh), Faces{});
}

TEST_F(FaceSelectionBySplineTest, AnyShapeConvertsAndFlattensWithItsOwnSteps) {
    INode* mesh = createPolyNode(hundredQuads());
    INode* circle = scene->CreateObjectNode(std::make_unique<CircleShape>(2.0f));
    EXPECT_EQ(select(mesh, circle, {n_selOnly, &false_value}), &true_value);
    // Centres within 2 of the origin; the nearest outside lie at 2.12, the
    // farthest inside at 1.58, far from where the flattened circle runs.
    Faces expected;
    const std::vector<Point3> centres = worldCentres(mesh);
    for (size_t i = 0; i < centres.size(); ++i) {
        if (std::hypot(centres[i].x, centres[i].y) < 2.0f)
            expected.insert(static_cast<int>(i));
    }
    // Four centres have 0.5 on both axes and eight have 1.5 on one and 0.5 on the other, signs
    // aside: 4 + 8 = 12.
    EXPECT_EQ(expected.size(), 12u);
    EXPECT_EQ(selected(mesh), expected);
    // The node still holds the circle itself, so the conversion to splines leaves the scene's
    // object alone.
    EXPECT_EQ(circle->GetObjectRef()->ClassID(), circleShapeClassID);
}

TEST_F(FaceSelectionBySplineTest, DeadFacesAndFacesOnMissingVerticesArePassedOver) {
    MNMesh quads = hundredQuads();
    quads.f[55].SetFlag(MN_DEAD);
    INode* poly = createPolyNode(std::move(quads));
    Mesh grid = planeGrid(10.0f, 10.0f, 10, 10);
    grid.faces[110].v[1] = 9999;
    INode* mesh = createMeshNode(std::move(grid));
    INode* shape = squares({square(-4.9f, -4.9f, 4.9f, 4.9f)}, {0});
    EXPECT_EQ(select(poly, shape), &true_value);
    EXPECT_EQ(selected(poly), without(all(poly), {55}));
    EXPECT_EQ(select(mesh, shape), &true_value);
    EXPECT_EQ(selected(mesh).count(110), 0u);
    // Of the grid's 200 triangles the one is missing. Counts are used here because worldCentres,
    // and so all(), would read vertex 9999.
    EXPECT_EQ(selected(mesh).size(), 199u);
}

TEST_F(FaceSelectionBySplineTest, RefusalsLeaveEverySelectionAsItWas) {
    INode* poly = createPolyNode(hundredQuads());
    INode* shape = squares({square(-4.9f, -4.9f, 4.9f, 4.9f)}, {0});
    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>());
    INode* box = scene->CreateObjectNode(std::make_unique<BoxObject>(1.0f, 1.0f, 1.0f));
    // The last row has a valid target and a wrong shape, so both nodes must be checked before
    // keep:false clears anything.
    const struct {
        const char* what;
        INode* mesh;
        INode* shape;
    } cases[] = {
        {"a shape as the mesh", shape, shape},
        {"a camera as the mesh", camera, shape},
        {"a box, neither poly nor mesh", box, shape},
        {"a poly as the shape", poly, poly},
    };
    for (const auto& c : cases) {
        preselect(poly, {3});
        EXPECT_EQ(select(c.mesh, c.shape, {n_keep, &false_value}), &false_value) << c.what;
        EXPECT_EQ(selected(poly), Faces{3}) << c.what;
    }
    // Arguments of the wrong type or number raise errors instead of giving false, and the last
    // check shows they too come before any change.
    EXPECT_THROW(select(poly, shape, {n_set, new String(KT("x"))}), ConversionError);
    EXPECT_THROW(callPrimitive("SetFaceSelectionBySpline", {node(poly), new Integer(1)}),
                 ConversionError);
    expectArgCountError("SetFaceSelectionBySpline", {node(poly)}, 2, 1);
    EXPECT_EQ(selected(poly), Faces{3});
}

#if KALDER_GENERATION >= 4

TEST_F(FaceSelectionBySplineTest, LaterSplineFormsUseEveryClosedSplineAndKeepTheRest) {
    INode* mesh = createMeshNode(planeGrid(10.0f, 10.0f, 10, 10));
    // Not selected: these forms do not ask.
    INode* shape = squares({square(0.3f, 0.3f, 4.7f, 4.7f)}, {});
    const Faces inside = facesIn(mesh, 0.3f, 0.3f, 4.7f, 4.7f);
    preselect(mesh, {0, 1});
    EXPECT_EQ(callPrimitive("SelectFacesSpline", {node(mesh), node(shape)}), &true_value);
    EXPECT_EQ(selected(mesh), unite({0, 1}, inside));
    // Starts from a full selection, so the faces left over show exactly which ones the call
    // cleared.
    preselect(mesh, all(mesh));
    EXPECT_EQ(callPrimitive("DeSelectFacesSpline", {node(mesh), node(shape)}), &true_value);
    EXPECT_EQ(selected(mesh), without(all(mesh), inside));
    for (const char* name : {"SelectFacesSpline", "DeSelectFacesSpline"})
        expectArgCountError(name, {node(mesh), node(shape), node(shape)}, 2, 3);
}

#endif

class SelectFacesByAreaTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }
    Interface* scene = GetCOREInterface();
};

// Right triangles of legs a: areas 0 (a flat one), 0.5, 2 and 8; face 4
// names a missing vertex.
Mesh areaSteps() {
    Mesh mesh = meshFromLists({{0.0f, 0.0f, 0.0f},
                               {1.0f, 0.0f, 0.0f},
                               {2.0f, 0.0f, 0.0f},
                               {0.0f, 1.0f, 0.0f},
                               {0.0f, 2.0f, 0.0f},
                               {4.0f, 0.0f, 0.0f},
                               {0.0f, 4.0f, 0.0f}},
                              {{0, 1, 2}, {0, 1, 3}, {0, 2, 4}, {0, 5, 6}, {0, 1, 3}});
    // Valid indices run from 0 to 6, so 77 names nothing and the face must be passed over whatever
    // the minimum.
    mesh.faces[4].v[2] = 77;
    return mesh;
}

TEST_F(SelectFacesByAreaTest, SelectsFacesLargerThanTheMinimumInObjectSpace) {
    INode* mesh = createMeshNode(areaSteps());
    // Scaling the node changes no object-space area.
    mesh->SetNodeTM(0, ScaleMatrix({10.0f, 10.0f, 10.0f}));
    struct Case {
        float minimum;
        std::vector<int> faces;
    };
    // The limit itself is out: 0 leaves out the flat face and 2 the face of area 2, while -1 lets
    // the flat one in. Measured in the world the areas would be 100 times larger, 50, 200 and 800,
    // and a minimum of 100 would find faces 2 and 3.
    const Case cases[] = {
        {-1.0f, {0, 1, 2, 3}}, {0.0f, {1, 2, 3}}, {1.0f, {2, 3}}, {2.0f, {3}}, {100.0f, {}},
    };
    // This reference stays good through the loop because the selection is made on the node's own
    // mesh, not on a replacement.
    Mesh& own = static_cast<TriObject*>(mesh->GetObjectRef())->mesh;
    for (const Case& c : cases) {
        // The previous selection is replaced, not extended.
        own.faceSel.SetAll();
        EXPECT_EQ(callPrimitive("SelectFacesbyArea", {node(mesh), new Float(c.minimum)}),
                  &true_value)
            << c.minimum;
        std::vector<int> faces;
        for (int i = 0; i < own.faceSel.GetSize(); ++i) {
            if (own.faceSel[i])
                faces.push_back(i);
        }
        // The bit array covers all five faces, with the one on a missing vertex present but not
        // set.
        EXPECT_EQ(own.faceSel.GetSize(), 5) << c.minimum;
        EXPECT_EQ(faces, c.faces) << c.minimum;
    }
    EXPECT_EQ(callPrimitive("SelectFacesbyArea", {node(mesh), new Integer(1)}), &true_value);
}

TEST_F(SelectFacesByAreaTest, ObjectsThatAreNotMeshesAreRefused) {
    INode* poly = createPolyNode(hundredQuads());
    MNMesh& own = static_cast<PolyObject*>(poly->GetObjectRef())->mm;
    // One marked face shows both ways a refusal could go wrong: the mark lost, or other faces
    // gaining one.
    own.f[4].SetFlag(MN_SEL);
    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>());
    // A converted copy would take the selection and be deleted.
    EXPECT_EQ(callPrimitive("SelectFacesbyArea", {node(poly), new Float(0.0f)}), &false_value);
    EXPECT_EQ(poly->GetObjectRef()->ClassID(), polyObjectClassID);
    for (int i = 0; i < own.numf(); ++i)
        EXPECT_EQ(own.f[static_cast<size_t>(i)].GetFlag(MN_SEL), i == 4) << i;
    EXPECT_EQ(callPrimitive("SelectFacesbyArea", {node(camera), new Float(0.0f)}), &false_value);
    INode* mesh = createMeshNode(areaSteps());
    EXPECT_THROW(callPrimitive("SelectFacesbyArea", {node(mesh), new String(KT("x"))}),
                 ConversionError);
    EXPECT_THROW(callPrimitive("SelectFacesbyArea", {new Integer(1), new Float(0.0f)}),
                 ConversionError);
    expectArgCountError("SelectFacesbyArea", {node(mesh)}, 2, 1);
}

}  // namespace
