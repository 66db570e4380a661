/*
 * Builds nodes in the scene, selects them, calls AttachSelection through its registered function
 * and examines the one mesh node it returns. The fixture empties the scene around each test, and
 * attach() makes the call and checks what every outcome shares, so the tests look only at
 * geometry, material slots, map channels and which sources stay behind. Two object classes defined
 * here act as awkward sources: one changes between conversions, the other converts to a mesh but
 * is left out. The merge removes its sources, so expected values are gathered before attach(), and
 * old node pointers are afterwards compared but not followed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/multi_mtl.h"
#include "host/scene/node_value.h"
#include "host/scene/shape_builders.h"
#include "host/scene/std_mat.h"
#include "host/script/primitive.h"
#include "host/script/values.h"
#include "tests/plugin/world_geometry.h"
#include "tests/tested_generation.h"

namespace {

// A geometric object whose conversions to a mesh give the meshes of the
// list in turn, and nothing once the list is used up.
class ChangingObject : public Object {
  public:
    explicit ChangingObject(std::vector<Mesh> meshes) : meshes_(std::move(meshes)) {}
    SClass_ID SuperClassID() const override { return GEOMETRIC_SUPER_CLASS; }
    Class_ID ClassID() const override { return Class_ID(0x4B5000F1, 0); }
    Text DefaultNodeName() const override { return KT("Changing"); }

  protected:
    bool convertibleTo(Class_ID id) const override { return id == triObjectClassID; }
    std::unique_ptr<Object> convertedTo(Class_ID) const override {
        // Once the list is used up the result is null although convertibleTo still says yes, so a
        // caller has to check the object it gets and not only the class test.
        if (next_ >= meshes_.size())
            return nullptr;
        return std::make_unique<TriObject>(meshes_[next_++]);
    }

  private:
    std::vector<Mesh> meshes_;
    // Mutable because convertedTo is const and still has to count the meshes it has handed out.
    mutable size_t next_ = 0;
};

// An object of the class the merge leaves out, though it converts to a mesh.
class LeftOutObject : public Object {
  public:
    SClass_ID SuperClassID() const override { return GEOMETRIC_SUPER_CLASS; }
    Class_ID ClassID() const override { return Class_ID(0x8A63C0, 0); }
    Text DefaultNodeName() const override { return KT("LeftOut"); }

  protected:
    bool convertibleTo(Class_ID id) const override { return id == triObjectClassID; }
    std::unique_ptr<Object> convertedTo(Class_ID) const override {
        return std::make_unique<TriObject>(planeGrid(1.0f, 1.0f, 1, 1));
    }
};

// Every release has AttachSelection: up to 21000 the first form, from 22000
// on the later one, which merges shapes too (attach_selection_shapes_test).
TEST(AttachSelectionRegistration, EveryReleaseServesIt) {
    EXPECT_NE(findFunction(KT("AttachSelection")), nullptr);
}

class AttachSelectionTest : public ::testing::Test {
  protected:
    // Both forms merge meshes alike.
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }

    // The merged node, after checking the call's common outcome: a mesh node
    // with the identity transform, the only selected node.
    INode* attach() {
        Function* function = findFunction(KT("AttachSelection"));
        // This throws because gtest's ASSERT_ macros return without a value and so cannot be used
        // in a function that returns a node.
        if (!function)
            throw std::runtime_error("AttachSelection is not registered");
        // Arguments are ignored.
        Value* args[] = {new Integer(3), &keyarg_marker, n_node, &true_value};
        Value* value = function->apply(args, 4);
        INode* node = value->to_node();
        EXPECT_EQ(node->GetObjectRef()->ClassID(), triObjectClassID);
        EXPECT_TRUE(node->GetNodeTM(0).IsIdentity());
        EXPECT_EQ(scene->GetSelNodeCount(), 1);
        EXPECT_EQ(scene->GetSelNode(0), node);
        return node;
    }
    static Mesh& meshOf(INode* node) { return static_cast<TriObject*>(node->GetObjectRef())->mesh; }
    // Passing false keeps the nodes selected so far, so repeated calls build up a selection in
    // call order.
    INode* selected(std::unique_ptr<Object> object, TextView name = {}) {
        INode* node = scene->CreateObjectNode(std::move(object), name);
        scene->SelectNode(node, false);
        return node;
    }
    // The box is gone when this returns, so the conversion has to give a separate object, which
    // the unique_ptr then owns. The three sides differ, so swapped axes would show in the
    // vertices.
    static std::unique_ptr<Object> boxAs(Class_ID id) {
        BoxObject box(2.0f, 3.0f, 4.0f);
        return std::unique_ptr<Object>(box.ConvertToType(0, id));
    }
    // A unit quad of two triangles with the identifiers firstId and firstId + 1.
    static std::unique_ptr<Object> quad(MtlID firstId = 0) {
        auto tri = std::make_unique<TriObject>(planeGrid(1.0f, 1.0f, 1, 1));
        for (int f = 0; f < 2; ++f)
            tri->mesh.setFaceMtlIndex(f, static_cast<MtlID>(firstId + f));
        return tri;
    }
    // Compares addresses without following them, so it can be asked about a node the merge has
    // already deleted.
    bool inScene(INode* node) const {
        for (INode* n : scene->sceneNodes()) {
            if (n == node)
                return true;
        }
        return false;
    }

    Interface* scene = GetCOREInterface();
};

TEST_F(AttachSelectionTest, MergesMeshesPolysAndMirroredNodesInWorldSpace) {
    auto brick = std::make_shared<StdMat>(KT("Brick"));
    auto multi = NewDefaultMultiMtl();
    multi->SetNumSubMtls(3);
    for (const char* name : {"X", "Y", "Z"}) {
        auto sub = std::make_shared<StdMat>(fromUtf8(name));
        multi->SetSubMtlAndName(name[0] - 'X', sub.get(), KT("slot"));
    }

    INode* mesh = selected(boxAs(triObjectClassID), KT("First"));
    mesh->SetNodeTM(
        0, framed(ScaleMatrix({2.0f, 2.0f, 2.0f}) * RotateZMatrix(0.5f), {1.0f, 2.0f, 3.0f}));
    // The offset makes the object transform differ from the node transform, so a merge that used
    // the node transform alone would put this box in the wrong place.
    mesh->SetObjOffsetPos({0.0f, 0.0f, 1.0f});
    mesh->SetMtl(brick);
    Mesh& first = meshOf(mesh);
    first.setMapSupport(3);
    first.Map(3).tv.assign(8, Point3(0.5f, 0.5f, 0.0f));
    // The third corner, f % 8, marks each face with a number (face 9 gets 1), so the check after
    // the merge can tell whether map faces still follow their mesh faces.
    for (int f = 0; f < 12; ++f)
        first.Map(3).tf[static_cast<size_t>(f)] = TVFace{{1, 2, static_cast<std::uint32_t>(f % 8)}};

    INode* poly = selected(boxAs(polyObjectClassID));
    poly->SetNodeTM(0, framed(RotateXMatrix(1.0f), {-5.0f, 0.0f, 0.0f}));
    poly->SetMtl(brick);

    auto twoFaces = quad(7);
    Mesh& third = static_cast<TriObject*>(twoFaces.get())->mesh;
    third.setMapSupport(2);
    third.Map(2).tv.assign(4, Point3());
    third.Map(2).tf[0] = TVFace{{0, 1, 2}};
    third.Map(2).tf[1] = TVFace{{2, 3, 0}};
    INode* mirrored = selected(std::move(twoFaces));
    // Scaling x by -1 mirrors the quad and reverses the winding of its faces as seen in world
    // space. The merged faces need their corners turned, or they would face the opposite way from
    // the source.
    mirrored->SetNodeTM(0, framed(ScaleMatrix({-1.0f, 1.0f, 1.0f}), {0.0f, 9.0f, 0.0f}));
    mirrored->SetMtl(multi);

    // What the merged mesh must show: each source in world space, in order.
    std::vector<Point3> points, facing;
    // This has to run before attach(), which removes the three nodes. The order is the selection
    // order, and the merged vertices and faces are compared index by index against it.
    for (INode* node : {mesh, poly, mirrored}) {
        ConvertedObject tri(node->GetObjectRef(), 0, triObjectClassID);
        const Matrix3 tm = node->GetObjectTM(0);
        for (const Point3& p : static_cast<TriObject*>(tri.get())->mesh.verts)
            points.push_back(p * tm);
        for (const Point3& n : worldFacing(static_cast<TriObject*>(tri.get())->mesh, tm))
            facing.push_back(n);
    }

    INode* result = attach();
    EXPECT_EQ(toUtf8(result->GetName()), "First");
    for (INode* node : {mesh, poly, mirrored})
        EXPECT_FALSE(inScene(node));
    const Mesh& merged = meshOf(result);
    // The counts are asserted because the loops below index the merged arrays up to these sizes.
    ASSERT_EQ(merged.getNumVerts(), 8 + 8 + 4);
    ASSERT_EQ(merged.getNumFaces(), 12 + 12 + 2);
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_TRUE(merged.verts[i].Equals(points[i], 1e-4f)) << "vertex " << i;
    const std::vector<Point3> shown = worldFacing(result);
    // The dot product of the two directions is near 1 when they agree and near -1 for a face
    // turned inside out.
    for (size_t f = 0; f < facing.size(); ++f)
        EXPECT_GT(shown[f] % facing[f], 0.999f) << "face " << f;

    // Brick for both boxes, then the sub-materials 7 mod 3 and 8 mod 3 select.
    auto* slots = dynamic_cast<MultiMtl*>(result->GetMtl());
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->NumSubMtls(), 3);
    // Brick takes one slot although two nodes carry it, and X takes none because no face selects
    // it.
    const char* expectedSlots[] = {"Brick", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(toUtf8(slots->GetSubMtl(i)->GetName()), expectedSlots[i]);
        EXPECT_EQ(toUtf8(slots->GetSubMtlSlotName(i)), expectedSlots[i]);
    }
    for (int f = 0; f < 24; ++f)
        EXPECT_EQ(merged.getFaceMtlIndex(f), 0) << f;
    EXPECT_EQ(merged.getFaceMtlIndex(24), 1);
    EXPECT_EQ(merged.getFaceMtlIndex(25), 2);

    // Channel 3 only from the first box, channel 2 only from the mirrored
    // quad (its faces turned with the faces); other faces use map vertex 0.
    ASSERT_TRUE(merged.mapSupport(3));
    ASSERT_TRUE(merged.mapSupport(2));
    EXPECT_FALSE(merged.mapSupport(1));
    EXPECT_EQ(merged.Map(3).tv.size(), 8u);
    EXPECT_EQ(merged.Map(2).tv.size(), 4u);
    for (int f = 0; f < 26; ++f) {
        const TVFace& three = merged.Map(3).tf[static_cast<size_t>(f)];
        const TVFace& two = merged.Map(2).tf[static_cast<size_t>(f)];
        if (f < 12) {
            EXPECT_EQ(three.t[2], static_cast<std::uint32_t>(f % 8)) << f;
        } else {
            EXPECT_EQ(three.t[0] + three.t[1] + three.t[2], 0u) << f;
        }
        if (f < 24) {
            EXPECT_EQ(two.t[0] + two.t[1] + two.t[2], 0u) << f;
        }
    }
    // Face 24 is the first face of the mirrored quad. Its map corners went in as 0, 1, 2, and the
    // last two are swapped, as the mesh corners are.
    EXPECT_EQ(merged.Map(2).tf[24].t[1], 2u);
    EXPECT_EQ(merged.Map(2).tf[24].t[2], 1u);
}

TEST_F(AttachSelectionTest, GathersEachDistinctMaterialIntoOneSlot) {
    struct Source {
        std::shared_ptr<Mtl> material;
        MtlID firstId;
    };
    // The materials are made once and held here, so they outlive the scene resets between the
    // cases.
    auto shared = std::make_shared<StdMat>(KT("Shared"));
    auto pair = NewDefaultMultiMtl();
    pair->SetNumSubMtls(2);
    pair->SetSubMtlAndName(0, std::make_shared<StdMat>(KT("P0")).get(), KT("a"));
    pair->SetSubMtlAndName(1, std::make_shared<StdMat>(KT("P1")).get(), KT("b"));
    auto holey = NewDefaultMultiMtl();
    holey->SetNumSubMtls(2);
    holey->SetSubMtlAndName(1, shared.get(), KT("c"));
    struct Case {
        const char* what;
        std::vector<Source> sources;  // two faces each, identifiers from firstId
        std::vector<std::string> slots;
        std::vector<MtlID> ids;
    };
    // In the wrapping case the second quad carries 5 and 6; over two slots these select 5 mod 2 =
    // 1 and 6 mod 2 = 0, hence 1, 0 at the end. With the holey material both faces end at 0 by
    // different routes: identifier 0 meets the empty slot and stays, while identifier 1 selects
    // Shared, which becomes slot 0.
    const Case cases[] = {
        {"two nodes, one material", {{shared, 3}, {shared, 0}}, {"Shared"}, {0, 0, 0, 0}},
        {"identifiers wrap around the slots", {{pair, 0}, {pair, 5}}, {"P0", "P1"}, {0, 1, 1, 0}},
        {"no material keeps the identifiers",
         {{nullptr, 4}, {shared, 0}},
         {"Shared"},
         {4, 5, 0, 0}},
        {"an empty slot keeps the identifier", {{holey, 0}}, {"Shared"}, {0, 0}},
        {"nothing to gather", {{nullptr, 2}}, {}, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset, the merged node of the previous case would still be selected and
        // would be merged again.
        scene->resetScene();
        for (const Source& source : c.sources)
            selected(quad(source.firstId))->SetMtl(source.material);
        INode* result = attach();
        // A node without material gives null here, so the loop is skipped and the list stays
        // empty. The separate null check tells that apart from a multi-material with no slots.
        auto* multi = dynamic_cast<MultiMtl*>(result->GetMtl());
        std::vector<std::string> slots;
        for (int i = 0; multi && i < multi->NumSubMtls(); ++i)
            slots.push_back(toUtf8(multi->GetSubMtl(i)->GetName()));
        EXPECT_EQ(slots, c.slots);
        EXPECT_EQ(multi == nullptr, c.slots.empty());
        std::vector<MtlID> ids;
        for (int f = 0; f < meshOf(result).getNumFaces(); ++f)
            ids.push_back(meshOf(result).getFaceMtlIndex(f));
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(AttachSelectionTest, TheSlotTableGrowsPastAThousandMaterials) {
    constexpr int kNodes = 1100;
    for (int i = 0; i < kNodes; ++i) {
        // Named, as finding free default names for so many nodes takes long.
        const Text name = fromUtf8("M" + std::to_string(i));
        selected(quad(), name)->SetMtl(std::make_shared<StdMat>(name));
    }
    INode* result = attach();
    auto* multi = dynamic_cast<MultiMtl*>(result->GetMtl());
    ASSERT_NE(multi, nullptr);
    ASSERT_EQ(multi->NumSubMtls(), kNodes);
    EXPECT_EQ(toUtf8(multi->GetSubMtl(kNodes - 1)->GetName()), "M1099");
    // Each quad adds two faces, so the last of the 2200 is face 2199. It belongs to node 1099,
    // whose material is the last slot.
    EXPECT_EQ(meshOf(result).getFaceMtlIndex(2 * kNodes - 1), kNodes - 1);
}

TEST_F(AttachSelectionTest, LeavesWhatCannotBecomeAMeshSelectedNowhereAndUntouched) {
    selected(std::make_unique<SplineShape>(
                 shapeFromPointLists({{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}}, false)),
             KT("Outline"));
    INode* leftOut = selected(std::make_unique<LeftOutObject>());
    INode* camera = selected(std::make_unique<CameraObject>());
    auto shown = std::make_unique<SplineShape>(
        shapeFromPointLists({{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}}, false));
    // This flag is what sets the line apart from the otherwise equal outline: it gives a mesh to
    // merge, and the outline does not.
    shown->SetDispRenderMesh(true);
    INode* rendered = selected(std::move(shown), KT("Rendered"));
    INode* box = selected(boxAs(triObjectClassID));

    // A shape of one knot gives no spline in either form.
    INode* dot =
        selected(std::make_unique<SplineShape>(shapeFromPointLists({{{0.0f, 0.0f, 0.0f}}}, false)));

    INode* result = attach();
    for (INode* kept : {leftOut, camera, dot})
        EXPECT_TRUE(inScene(kept));
    // The later form merges the outline's splines into a shape node instead
    // (which may take the deleted node's address, so the name is looked up).
    EXPECT_EQ(scene->GetINodeByName(KT("Outline")) != nullptr, !attachMergesShapes());
    EXPECT_FALSE(inScene(rendered));
    EXPECT_FALSE(inScene(box));
    // The name comes from the first source that gave the mesh its faces; the outline, the left-out
    // object and the camera were selected earlier but gave none.
    EXPECT_EQ(toUtf8(result->GetName()), "Rendered");
    // The rendered line's wall (two triangles) and the box.
    EXPECT_EQ(meshOf(result).getNumFaces(), 2 + 12);
}

// An empty selection is no failure: the call still makes and selects a mesh node, and that node is
// the only one in the scene.
TEST_F(AttachSelectionTest, WithoutSelectionGivesAnEmptyMeshNode) {
    INode* result = attach();
    EXPECT_EQ(meshOf(result).getNumVerts(), 0);
    EXPECT_EQ(meshOf(result).getNumFaces(), 0);
    EXPECT_EQ(result->GetMtl(), nullptr);
    EXPECT_EQ(scene->sceneNodes().size(), 1u);
}

TEST_F(AttachSelectionTest, KeepsANodeThatCannotBeMergedWhenItsTurnComes) {
    const Mesh quad = planeGrid(1.0f, 1.0f, 1, 1);
    const Mesh bigger = planeGrid(1.0f, 1.0f, 3, 3);
    struct Case {
        const char* what;
        std::vector<Mesh> conversions;
    };
    // Both cases give a quad on the first conversion; they differ in what the second one gives,
    // nothing at all or a mesh too big for the room counted for the quad.
    const Case cases[] = {
        {"no mesh the second time", {quad}},
        {"a bigger mesh the second time", {quad, bigger}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->resetScene();
        // The changing node sits between two boxes, so room left for it would show in the
        // numbering of the second box.
        INode* before = selected(boxAs(triObjectClassID));
        INode* changing = selected(std::make_unique<ChangingObject>(c.conversions));
        INode* after = selected(boxAs(triObjectClassID));
        INode* result = attach();
        EXPECT_TRUE(inScene(changing));
        EXPECT_FALSE(inScene(before));
        EXPECT_FALSE(inScene(after));
        // Trimmed to the two boxes.
        EXPECT_EQ(meshOf(result).getNumVerts(), 16);
        EXPECT_EQ(meshOf(result).getNumFaces(), 24);
        // The second box has to be numbered straight after the first, from 8 to 15. Had the four
        // vertices of the skipped quad been kept in the count, its corners would run from 12 to
        // 19.
        for (const Face& face : meshOf(result).faces) {
            for (std::uint32_t corner : face.v)
                EXPECT_LT(corner, 16u);
        }
    }
}

}  // namespace
