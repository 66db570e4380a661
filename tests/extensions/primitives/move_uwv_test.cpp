/*
 * Exercises "moveUWV", which adds an offset to the map vertices of one channel of a mesh or poly
 * node, in place. The fixture builds one node of each kind with a known layout, and the tests read
 * the maps back from the live objects to see that the chosen channel moved and the others did not.
 * The result tells three outcomes apart: `ok` for a channel the object has, even an empty one,
 * false for a channel or an object it cannot work on, and an exception for bad arguments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/scene/box_object.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/scene/poly_builders.h"
#include "host/scene/poly_object.h"
#include "host/scene/tri_object.h"
#include "host/script/exceptions.h"
#include "host/script/listener.h"
#include "host/script/values.h"
#include "tests/plugin/primitive_call.h"

namespace {

using Points = std::vector<Point3>;

const Points kTriangle = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
// Three different points, so a shift that missed a vertex or mixed up the axes would not go
// unnoticed.
const Points kLayout = {{0.0f, 0.0f, 0.0f}, {0.25f, 0.5f, 0.0f}, {1.0f, 1.0f, 0.5f}};

Points shifted(const Points& points, const Point3& offset) {
    Points out;
    for (const Point3& p : points)
        out.push_back(p + offset);
    return out;
}

class MoveUWVTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }
    Value* move(INode* node, const Point3& offset, int channel) {
        return callPrimitive("moveUWV", {MAXNode::intern(node), new Point3Value(offset),
                                         &keyarg_marker, n_channel, new Integer(channel)});
    }
    // A triangle mesh with channels 1, 2 and hidden -1 all holding the layout.
    INode* meshNode() {
        Mesh mesh = meshFromLists(kTriangle, {{0, 1, 2}});
        // Support for a channel is switched on before its vertices are filled in. With 2 as the
        // highest channel, 0 lies within the mesh's range but holds nothing.
        for (int channel : {1, 2, -1}) {
            mesh.setMapSupport(channel);
            mesh.Map(channel).tv = kLayout;
        }
        return createMeshNode(std::move(mesh));
    }
    // A poly with channel 1 holding the layout and channel 0 kept but off.
    INode* polyNode() {
        MNMesh poly = polyFromLists(kTriangle, {{0, 1, 2}});
        // Makes channels 0 and 1, of which only channel 1 is then marked as supported.
        poly.maps.resize(2);
        poly.maps[1].supported = true;
        poly.maps[1].v = kLayout;
        poly.maps[1].f = {{{0, 1, 2}}};
        return createPolyNode(std::move(poly));
    }
    static Mesh& meshOf(INode* node) { return static_cast<TriObject*>(node->GetObjectRef())->mesh; }
    static MNMesh& polyOf(INode* node) {
        return static_cast<PolyObject*>(node->GetObjectRef())->mm;
    }
    Interface* scene = GetCOREInterface();
    const Point3 offset{0.5f, 0.0f, 0.0f};
};

TEST_F(MoveUWVTest, ShiftsEveryMapVertexOfTheChosenChannelOnly) {
    INode* poly = polyNode();
    EXPECT_EQ(move(poly, offset, 1), &ok);
    EXPECT_EQ(polyOf(poly).maps[1].v, shifted(kLayout, offset));

    INode* mesh = meshNode();
    EXPECT_EQ(move(mesh, offset, 1), &ok);
    EXPECT_EQ(meshOf(mesh).Map(1).tv, shifted(kLayout, offset));
    EXPECT_EQ(meshOf(mesh).Map(2).tv, kLayout);
    EXPECT_EQ(meshOf(mesh).Map(-1).tv, kLayout);
    // A negative channel is a hidden map; x, y and z go to u, v and w.
    const Point3 uvw{0.0f, -1.0f, 2.0f};
    EXPECT_EQ(move(mesh, uvw, -1), &ok);
    EXPECT_EQ(meshOf(mesh).Map(-1).tv, shifted(kLayout, uvw));
    EXPECT_EQ(meshOf(mesh).Map(1).tv, shifted(kLayout, offset));

    // Channel 1 unless told otherwise.
    EXPECT_EQ(callPrimitive("moveUWV", {MAXNode::intern(poly), new Point3Value(offset)}), &ok);
    // The same poly was already shifted once above, so the offset counts twice: the layout's
    // (0.25, 0.5, 0) is now at (1.25, 0.5, 0).
    EXPECT_EQ(polyOf(poly).maps[1].v, shifted(kLayout, offset * 2.0f));
}

TEST_F(MoveUWVTest, AChannelTheObjectLacksIsFalseAndAnEmptyOneMovesNothing) {
    INode* poly = polyNode();
    INode* mesh = meshNode();
    struct Case {
        const char* what;
        INode* node;
        int channel;
        Value* result;
    };
    // What decides is whether the channel number lies within the object's range, not whether the
    // channel is on. The poly has channels 0 and 1, so 2 is refused and 0 accepted; the mesh goes
    // up to 2, so 3 is refused. Of the hidden channels, -1 and -2 exist and -3 does not.
    const Case cases[] = {
        {"poly: negative channel", poly, -1, &false_value},
        {"poly: past its channels", poly, 2, &false_value},
        {"poly: kept but off", poly, 0, &ok},
        {"mesh: past its channels", mesh, 3, &false_value},
        {"mesh: far past every channel", mesh, MAX_MESHMAPS, &false_value},
        {"mesh: hidden number past the two", mesh, -3, &false_value},
        {"mesh: below its highest channel but off", mesh, 0, &ok},
        {"mesh: the second hidden map, off", mesh, -2, &ok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(move(c.node, offset, c.channel), c.result) << c.what;
    // Checked once after all the calls, because both nodes are shared by the whole table and none
    // of its rows may move anything.
    EXPECT_EQ(polyOf(poly).maps[1].v, kLayout);
    EXPECT_TRUE(polyOf(poly).maps[0].v.empty());
    for (int channel : {1, 2, -1})
        EXPECT_EQ(meshOf(mesh).Map(channel).tv, kLayout) << channel;
    // An accepted call on an empty channel must not fill it with vertices either.
    EXPECT_TRUE(meshOf(mesh).Map(-2).tv.empty());
    EXPECT_TRUE(meshOf(mesh).Map(0).tv.empty());
}

TEST_F(MoveUWVTest, RefusesWhatIsNotAnEditableMeshOrPolyNode) {
    {
        // The inner block ends the capture before the calls below.
        ListenerCapture listener;
        EXPECT_EQ(callPrimitive("moveUWV", {new Integer(3), new Point3Value(offset)}),
                  &false_value);
        EXPECT_EQ(listener.utf8(), "is not node\n");
    }
    INode* box = scene->CreateObjectNode(std::make_unique<BoxObject>(1.0f, 1.0f, 1.0f));
    // A box is neither a triangle mesh nor a poly, and it is refused rather than converted.
    EXPECT_EQ(move(box, offset, 1), &false_value);
    // The box itself would only give false, so these exceptions show that the arguments are
    // counted and converted before the object is refused.
    EXPECT_THROW(callPrimitive("moveUWV", {MAXNode::intern(box)}), ArgCountError);
    EXPECT_THROW(callPrimitive("moveUWV", {MAXNode::intern(box), new Integer(1)}), ConversionError);
}

}  // namespace
