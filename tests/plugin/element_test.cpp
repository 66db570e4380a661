/*
 * Runs the DetachElements and SelectOneFaceElements primitives on poly nodes built from separate
 * boxes, where each box is one connected element. The tests compare the scene's nodes, the faces'
 * dead and selected flags and the recorded progress calls with what each primitive should leave
 * behind. Box positions identify the pieces, because elements are numbered by their lowest face
 * and so run opposite to the boxes. Other object kinds and bad arguments are checked for leaving
 * the scene alone.
 */
#include <memory>
#include <set>

#include "host/scene/camera_object.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/tri_object.h"
#include "host/script/exceptions.h"
#include "host/script/values.h"
#include "tests/plugin/poly_fixture.h"

namespace {

class ElementTest : public PolyPrimitiveTest {
  protected:
    // `count` unit boxes, box i at x = 3i; in the faces box i comes after box
    // i + 1, so cluster order (lowest face first) runs against the boxes.
    INode* boxes(int count, TextView name) {
        PolyLists lists;
        // Counting down gives the last box the lowest faces: with three boxes, box 2 at x = 6 owns
        // faces 0 to 5 and box 0 owns faces 12 to 17.
        for (int i = count - 1; i >= 0; --i) {
            const float x = 3.0f * static_cast<float>(i);
            lists.addBox({x, 0.0f, 0.0f}, {x + 1.0f, 1.0f, 1.0f});
        }
        return createPolyNode(lists.mesh(), name);
    }
    // Detached faces stay in the source's array flagged dead, so numf() alone would not show that
    // they are gone.
    static int liveFaces(const MNMesh& mesh) {
        int live = 0;
        for (const MNFace& face : mesh.f)
            live += !face.GetFlag(MN_DEAD);
        return live;
    }
    // The world position of the centre of the node's live vertices.
    static Point3 worldCentre(INode* n) {
        const MNMesh& mesh = poly(n);
        Point3 sum;
        int used = 0;
        for (const MNVert& vert : mesh.v) {
            if (!vert.GetFlag(MN_DEAD)) {
                sum += vert.p;
                ++used;
            }
        }
        // Uses the object transform, which includes the object offset that the node transform
        // leaves out. At least one vertex must be live, or this divides by zero.
        return (sum / static_cast<float>(used)) * n->GetObjectTM(0);
    }
};

TEST_F(ElementTest, DetachElementsMakesOneNodePerElementWhereItWas) {
    struct Case {
        const char* what;
        int elements;
        // The percentage shown before each piece, i * 100 / elements rounded down: for seven
        // boxes, piece 3 gives 300 / 7 = 42.
        std::vector<int> percents;
    };
    const Case cases[] = {
        {"three boxes", 3, {0, 33, 66}},
        {"one box", 1, {0}},
        {"seven boxes", 7, {0, 14, 28, 42, 57, 71, 85}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The checks below index the scene's nodes from the source at 0, so nodes of the previous
        // case must be gone.
        scene->resetScene();
        INode* source = boxes(c.elements, KT("Boxes"));
        const Matrix3 placed = RotateZMatrix(0.5f) * TransMatrix({10.0f, -4.0f, 2.0f});
        source->SetNodeTM(0, placed);
        // An offset of 7 along z and a turn of 45 degrees about z make the object transform differ
        // from the node transform. A piece that took over only one of them would end up in the
        // wrong place.
        source->SetObjOffsetPos({0.0f, 0.0f, 7.0f});
        source->SetObjOffsetRot(Quat(0.0f, 0.0f, 0.38268343f, 0.92387953f));
        // Held as a set because the pieces come out in the reverse order of the boxes. Coordinates
        // are kept in whole hundredths so that float rounding does not make equal centres differ.
        std::set<std::pair<int, int>> centresBefore;  // rounded world x, y
        for (int i = 0; i < c.elements; ++i) {
            const Point3 local(3.0f * static_cast<float>(i) + 0.5f, 0.5f, 0.5f);
            const Point3 world = local * source->GetObjectTM(0);
            centresBefore.insert({static_cast<int>(std::lround(world.x * 100)),
                                  static_cast<int>(std::lround(world.y * 100))});
        }

        EXPECT_EQ(call("DetachElements", {node(source)}), &true_value);

        // The source node stays in the scene with no live faces, hence one node more than there
        // are elements.
        EXPECT_EQ(liveFaces(poly(source)), 0);
        ASSERT_EQ(static_cast<int>(scene->sceneNodes().size()), c.elements + 1);
        std::set<std::pair<int, int>> centresAfter;
        std::vector<ProgressCall> expected = {{ProgressCall::Start, KT("Detach"), 0, true}};
        for (int i = 0; i < c.elements; ++i) {
            const Text name = Text(KT("Boxes_")) + fromUtf8(std::to_string(i));
            // Node 0 is the source, so piece i is node i + 1.
            INode* piece = scene->sceneNodes()[static_cast<size_t>(i) + 1];
            EXPECT_EQ(Text(piece->GetName()), name);
            EXPECT_EQ(piece->GetNodeTM(0), placed);
            EXPECT_EQ(piece->GetObjectTM(0), source->GetObjectTM(0));
            // The counts of a single closed box: a piece must not bring along vertices or edges of
            // the other elements.
            ASSERT_EQ(poly(piece).numf(), 6);
            EXPECT_EQ(poly(piece).numv(), 8);
            EXPECT_EQ(poly(piece).nume(), 12);
            const Point3 centre = worldCentre(piece);
            centresAfter.insert({static_cast<int>(std::lround(centre.x * 100)),
                                 static_cast<int>(std::lround(centre.y * 100))});
            expected.push_back(
                {ProgressCall::Update, name, c.percents[static_cast<size_t>(i)], true});
        }
        // Every box became one node, none twice.
        EXPECT_EQ(centresAfter, centresBefore);
        // The expected sequence is one start, one update per piece carrying that piece's name, and
        // one end with the display no longer shown.
        expected.push_back({ProgressCall::End, Text(), 0, false});
        const std::vector<ProgressCall>& calls = scene->progressCalls();
        ASSERT_EQ(calls.size(), expected.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].kind, expected[i].kind) << i;
            EXPECT_EQ(calls[i].title, expected[i].title) << i;
            EXPECT_EQ(calls[i].percent, expected[i].percent) << i;
            EXPECT_EQ(calls[i].shown, expected[i].shown) << i;
        }
    }
}

TEST_F(ElementTest, DetachElementsNamesPiecesOfLongNamesInFull) {
    // 300 characters, so a short fixed-size name buffer would cut off the number that tells the
    // pieces apart.
    const Text longName(300, KT('n'));
    INode* source = boxes(2, longName);
    EXPECT_EQ(call("DetachElements", {node(source)}), &true_value);
    ASSERT_EQ(scene->sceneNodes().size(), 3u);
    EXPECT_EQ(Text(scene->sceneNodes()[2]->GetName()), longName + KT("_1"));
}

TEST_F(ElementTest, DetachElementsLeavesFacesAlreadyDeadBehind) {
    INode* source = boxes(2, KT("Boxes"));
    // Faces 0 to 5 (the box at x = 3) are gone already.
    for (int fi = 0; fi < 6; ++fi)
        poly(source).f[static_cast<size_t>(fi)].SetFlag(MN_DEAD);
    EXPECT_EQ(call("DetachElements", {node(source)}), &true_value);
    // Only the source and one piece: the dead box must not count as an element. The piece starts
    // at the origin, which identifies it as the box at x = 0.
    ASSERT_EQ(scene->sceneNodes().size(), 2u);
    EXPECT_EQ(poly(scene->sceneNodes()[1]).numf(), 6);
    EXPECT_TRUE(poly(scene->sceneNodes()[1]).v[0].p.Equals(Point3(0.0f, 0.0f, 0.0f)));
}

TEST_F(ElementTest, SelectOneFaceElementsSelectsOnlyTheFirstElement) {
    INode* source = boxes(3, KT("Boxes"));
    // A selection on the last element (faces 12 to 17) is replaced.
    for (int fi = 12; fi < 18; ++fi)
        poly(source).f[static_cast<size_t>(fi)].SetFlag(MN_SEL);
    EXPECT_EQ(call("SelectOneFaceElements", {node(source)}), &true_value);
    // The first element is the one holding face 0, which is the box at x = 6. The old selection
    // must be cleared, not added to.
    EXPECT_EQ(selectedFaces(poly(source)), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(scene->sceneNodes().size(), 1u);

    // With no faces there is no first element to select, yet the call still reports true.
    INode* empty = createPolyNode(MNMesh(), KT("Empty"));
    EXPECT_EQ(call("SelectOneFaceElements", {node(empty)}), &true_value);
}

TEST_F(ElementTest, ObjectsOfOtherKindsAreLeftUnchanged) {
    INode* mesh = createMeshNode(planeGrid(2.0f, 2.0f, 2, 2), KT("Plane"));
    // One selected face makes a change visible: clearing the selection or selecting a whole
    // element would alter the count of 1 checked below.
    static_cast<TriObject*>(mesh->GetObjectRef())->mesh.faceSel.Set(3);
    INode* camera = scene->CreateObjectNode(std::make_unique<CameraObject>(), KT("Cam"));
    struct Case {
        const char* primitive;
        INode* target;
        Value* result;
    };
    // A triangle mesh gives false from one primitive and true from the other, though neither
    // touches it; a camera gives undefined from both.
    const Case cases[] = {
        {"DetachElements", mesh, &false_value},
        {"SelectOneFaceElements", mesh, &true_value},
        {"DetachElements", camera, &undefined},
        {"SelectOneFaceElements", camera, &undefined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.primitive) + " " + toUtf8(c.target->GetName()));
        EXPECT_EQ(call(c.primitive, {node(c.target)}), c.result);
        // Just the plane and the camera, in every case.
        EXPECT_EQ(scene->sceneNodes().size(), 2u);
        EXPECT_TRUE(scene->progressCalls().empty());
        EXPECT_EQ(static_cast<TriObject*>(mesh->GetObjectRef())->mesh.faceSel.NumberSet(), 1);
    }
}

TEST_F(ElementTest, ArgumentsAreCheckedBeforeAnythingHappens) {
    INode* source = boxes(2, KT("Boxes"));
    for (const char* primitive : {"DetachElements", "SelectOneFaceElements"}) {
        SCOPED_TRACE(primitive);
        EXPECT_THROW(call(primitive, {}), ArgCountError);
        EXPECT_THROW(call(primitive, {node(source), node(source)}), ArgCountError);
        // The right count but the wrong type, so this gets past the count check and fails when the
        // value is converted to a node.
        EXPECT_THROW(call(primitive, {new Integer(1)}), ConversionError);
        EXPECT_EQ(scene->sceneNodes().size(), 1u);
    }
}

}  // namespace
