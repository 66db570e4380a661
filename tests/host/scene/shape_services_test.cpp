// What the scene offers code that builds and reads editable splines: knots
// with their further fields, spline flags and transforms, starting a shape
// over, the spline class descriptor, unique node names, wire colours, the
// recorded system settings, and the runner's built-ins over them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "host/interp/script_runner.h"
#include "host/scene/interface.h"
#include "host/scene/shape_builders.h"
#include "host/scene/spline_shape.h"
#include "host/script/listener.h"

namespace {

// Gives each test an empty scene and a script runner of its own. The scene is reached through
// GetCOREInterface() and is not owned here, so it is reset both before and after a test; otherwise
// nodes, names and recorded setting calls would carry over. Googletest builds a new fixture for
// every test, so script variables last from one run() to the next only within the same test.
class ShapeServices : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }

    struct Outcome {
        bool completed;
        std::string printed;
    };
    // Runs one script and returns whether it completed together with what it printed, error
    // messages included. The capture has to exist before the script starts, and its text is read
    // before it goes out of scope.
    Outcome run(const std::string& script) {
        ListenerCapture listener;
        const bool completed = runner.run(fromUtf8(script));
        return {completed, listener.utf8()};
    }

    Interface* scene = GetCOREInterface();
    ScriptRunner runner;
};

TEST_F(ShapeServices, KnotsKeepTheirFieldsAndSplinesMoveWithTheirFlagsKept) {
    SplineKnot knot{KTYPE_BEZIER, {1.0f, 2.0f, 3.0f}, {0.0f, 2.0f, 3.0f}, {2.0f, 2.0f, 3.0f}};
    EXPECT_EQ(knot.ltype, LTYPE_CURVE);
    EXPECT_EQ(knot.flags, 0u);
    for (int aux : knot.aux)
        EXPECT_EQ(aux, 0);
    // Values that differ from the defaults, so that a field lost in AddKnot or Transform would be
    // noticed.
    knot.ltype = LTYPE_LINE;
    knot.aux.fill(-1);
    knot.flags = 0x10;

    Spline3D spline;
    spline.AddKnot(knot);
    spline.AddKnot(SplineKnot::corner({5.0f, 0.0f, 0.0f}));
    EXPECT_EQ(spline.Flags(), 0u);
    spline.SetClosed();
    EXPECT_EQ(spline.Flags(), SPLINE_CLOSED);
    // Two knots make two segments once the spline is closed, as the way back counts.
    EXPECT_EQ(spline.Segments(), 2);

    Matrix3 tm = RotateZMatrix(1.5707963f);
    // Row 3 of the matrix holds the translation, applied after the rotation.
    tm.SetRow(3, {10.0f, 0.0f, 0.0f});
    spline.Transform(tm);
    // (x, y) turned a quarter to (-y, x), then moved 10 along x.
    const SplineKnot& moved = spline.GetKnot(0);
    // The point (1, 2) turns to (-2, 1) and moves to (8, 1). The handles go through the same
    // matrix: (0, 2) ends at y = 0 and (2, 2) at y = 2.
    EXPECT_NEAR(moved.point.x, 8.0f, 1e-5f);
    EXPECT_NEAR(moved.point.y, 1.0f, 1e-5f);
    EXPECT_NEAR(moved.inVec.y, 0.0f, 1e-5f);
    EXPECT_NEAR(moved.outVec.y, 2.0f, 1e-5f);
    EXPECT_EQ(moved.point.z, 3.0f);
    EXPECT_EQ(moved.ktype, KTYPE_BEZIER);
    EXPECT_EQ(moved.ltype, LTYPE_LINE);
    EXPECT_EQ(moved.aux[8], -1);
    EXPECT_EQ(moved.flags, 0x10u);
    EXPECT_TRUE(spline.Closed());
    // Opening the spline clears the flag again, so Closed() and Flags() stay in step.
    spline.SetClosed(false);
    EXPECT_EQ(spline.Flags(), 0u);
}

TEST_F(ShapeServices, InitStartsTheShapeOverAndTheDescriptorMakesEmptySplines) {
    BezierShape shape = shapeFromPointLists({{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}}, true);
    shape.UpdateSels();
    shape.steps = 2;
    shape.selLevel = SHAPE_LEVEL_VERTEX;
    // vertSel is indexed by spline and then by knot, so the entry for spline 0 has to exist with
    // room for two knots before this bit is set.
    shape.vertSel[0].Set(1);
    shape.splineSel.Set(0);
    // Init drops the splines and all three kinds of selection, and also puts the step count and
    // the selection level back to their starting values.
    shape.Init();
    EXPECT_EQ(shape.SplineCount(), 0);
    EXPECT_EQ(shape.steps, 6);
    EXPECT_EQ(shape.selLevel, SHAPE_LEVEL_OBJECT);
    EXPECT_EQ(shape.splineSel.GetSize(), 0);
    EXPECT_TRUE(shape.vertSel.empty());
    EXPECT_TRUE(shape.segSel.empty());

    const SplineShapeDescriptor* descriptor = GetSplineShapeDescriptor();
    ASSERT_NE(descriptor, nullptr);
    // Repeated calls return the same descriptor, whereas Create hands the caller a new object to
    // own.
    EXPECT_EQ(descriptor, GetSplineShapeDescriptor());
    EXPECT_EQ(descriptor->SuperClassID(), SHAPE_SUPER_CLASS);
    EXPECT_EQ(descriptor->ClassID(), splineShapeClassID);
    std::unique_ptr<SplineShape> created = descriptor->Create(false);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->shape.SplineCount(), 0);
    EXPECT_EQ(created->GetSubselState(), 0);
}

TEST_F(ShapeServices, TakenNamesAreNumberedAndFreeOnesStay) {
    // The name has to be in use by a node before the table below can collide with it.
    scene->CreateObjectNode(std::make_unique<SplineShape>(), KT("Shape_attach"));
    struct Case {
        const char* given;
        const char* unique;
    };
    // A free name comes back unchanged and a taken one gets a three-digit number, keeping the
    // spelling that was given. MakeNameUnique reserves nothing: the second and third rows both
    // receive 001, although their names differ only in case.
    const Case table[] = {
        {"Road", "Road"},
        {"Shape_attach", "Shape_attach001"},
        // Names are compared without regard to case.
        {"SHAPE_ATTACH", "SHAPE_ATTACH001"},
        {"Дорога", "Дорога"},
    };
    for (const Case& c : table) {
        Text name = fromUtf8(c.given);
        scene->MakeNameUnique(name);
        EXPECT_EQ(toUtf8(name), c.unique) << c.given;
    }
    // With 001 now taken by a real node, the search has to go on to 002.
    scene->CreateObjectNode(std::make_unique<SplineShape>(), KT("Shape_attach001"));
    Text name = KT("Shape_attach");
    scene->MakeNameUnique(name);
    EXPECT_EQ(toUtf8(name), "Shape_attach002");
}

TEST_F(ShapeServices, WireColoursStayWithTheirNodeAndSettingsAreRecorded) {
    INode* node = scene->CreateObjectNode(std::make_unique<SplineShape>(), KT("S"));
    EXPECT_EQ(node->GetWireColor(), 0u);
    node->SetWireColor(0x00C08040);
    EXPECT_EQ(node->GetWireColor(), 0x00C08040u);

    EXPECT_EQ(GetSystemSetting(2), 0);
    EXPECT_EQ(GetSystemSetting(2), 0);
    EXPECT_EQ(GetSystemSetting(7), 0);
    // Every call is logged in order, repeats included, and resetting the scene empties the log.
    EXPECT_EQ(scene->systemSettingCalls(), (std::vector<int>{2, 2, 7}));
    scene->resetScene();
    EXPECT_TRUE(scene->systemSettingCalls().empty());
}

// An open spline with three knots, moved 10 along x, so that world and object coordinates differ
// and mixing them up would show. It ends with a newline because the tests append further commands.
const std::string shapeScript =
    "s = splineShape name:\"S\"\naddNewSpline s\n"
    "addKnot s 1 #corner #line [0,0,0]\naddKnot s 1 #corner #line [1,0,0]\n"
    "addKnot s 1 #corner #line [1,1,0]\n"
    "setProperty s #transform (transMatrix [10,0,0])\n";

// Sets values through the script, prints them back, then compares the stored object with the same
// values. Scripts count splines, knots and segments from 1, so knot 2 here is index 1 in the C++
// checks.
TEST_F(ShapeServices, ScriptsRetypeKnotsMoveHandlesAndReadSelectionsAndWireColoursBack) {
    const Outcome out =
        run(shapeScript +
            "setKnotType s 1 2 #bezier\nsetInVec s 1 2 [11,-1,0]\nsetOutVec s 1 2 [11,1,2]\n"
            "setKnotSelection s 1 #(1, 3)\nsetSegSelection s 1 #(2)\n"
            "setWireColor s (color 255 127.6 0)\n"
            "format \"% % % % % %\\n\" (getKnotType s 1 2) (getInVec s 1 2) (getOutVec s 1 2) "
            "(getKnotSelection s 1) (getSegSelection s 1) (getWireColor s)\n"
            "setSubObjectLevel s 1\n"
            "format \"% %\\n\" (getSegSelection s 1) (getWireColor (box name:\"B\"))\n");
    ASSERT_TRUE(out.completed) << out.printed;
    // The green component 127.6 is rounded to 128. The handles print in the world coordinates they
    // were given in, and the segment selection is still there after the sub-object level changes.
    EXPECT_EQ(out.printed,
              "#bezier [11.0,-1.0,0.0] [11.0,1.0,2.0] #(1, 3) #(2) (color 255 128 0)\n"
              "#(2) (color 0 0 0)\n");
    INode* node = scene->GetINodeByName(KT("S"));
    auto& object = *static_cast<SplineShape*>(node->GetObjectRef());
    const Spline3D* spline = object.shape.GetSpline(0);
    EXPECT_EQ(spline->GetKnotType(1), KTYPE_BEZIER);
    // Handles are given in world space and kept in the object's own.
    EXPECT_EQ(spline->GetInVec(1), Point3(1.0f, -1.0f, 0.0f));
    // Red is in the lowest byte: 255, 128, 0 is stored as 0x0080FF.
    EXPECT_EQ(node->GetWireColor(), 0x0080FFu);
    EXPECT_EQ(object.shape.selLevel, SHAPE_LEVEL_VERTEX);
}

TEST_F(ShapeServices, ShortFormsReadAndSetNodeNamesAndMaterials) {
    // The Cyrillic name checks that text survives the way into the script and back out through the
    // listener. A standard material reports 0 sub-materials, and assigning undefined removes the
    // node's material.
    const Outcome out = run(
        "b = box name:\"\u041a\u0440\u0430\u043d\"\n"
        "setMaterial b (multiMaterial numsubs:3)\n"
        "format \"% % % %\\n\" (nodeName b) (numSubMaterials (getMaterial b)) "
        "(numSubMaterials (standardMaterial name:\"M\")) (getProperty (getMaterial b) #numsubs)\n"
        "setMaterial b undefined\nformat \"%\\n\" (getMaterial b)\n");
    ASSERT_TRUE(out.completed) << out.printed;
    EXPECT_EQ(out.printed, "\u041a\u0440\u0430\u043d 3 0 3\nundefined\n");
    // A wrong argument type stops the script, and the message names the function, the value and
    // the expected type.
    const Outcome refused = run("nodeName 3");
    EXPECT_FALSE(refused.completed);
    EXPECT_EQ(refused.printed, "-- line 1: nodeName: Unable to convert: 3 to type: <node>\n");
}

TEST_F(ShapeServices, ScriptsAreRefusedWhatTheShapeDoesNotHaveWithNothingChanged) {
    struct Refusal {
        const char* script;
        const char* message;
    };
    // The rows cover one past the last knot, an unknown type name, missing splines including 0, a
    // missing argument, a component just above 255 and a value that is no colour.
    const Refusal cases[] = {
        {"setKnotType s 1 4 #bezier",
         "-- line 1: Runtime error: setKnotType: there is no knot 4\n"},
        {"setKnotType s 1 1 #round",
         "-- line 1: Runtime error: setKnotType: the knot type is #smooth, #corner, #bezier or "
         "#bezierCorner, got: #round\n"},
        {"setInVec s 2 1 [0,0,0]", "-- line 1: Runtime error: setInVec: there is no spline 2\n"},
        {"setOutVec s 1 1", "-- line 1: Argument count error: setOutVec wanted 4, got 3\n"},
        {"getSegSelection s 0",
         "-- line 1: Runtime error: getSegSelection: there is no spline 0\n"},
        {"setWireColor s (color 256 0 0)",
         "-- line 1: Runtime error: setWireColor: colour components run from 0 to 255, got: (color "
         "256 "
         "0 0)\n"},
        {"setWireColor s 3", "-- line 1: setWireColor: Unable to convert: 3 to type: Color\n"},
    };
    for (const Refusal& c : cases) {
        scene->resetScene();
        // Rebuilds the shape for each row, so no row depends on the one before. The setup is a
        // separate run, yet the refused script can use s because the same runner keeps it. The
        // colour 1, 2, 3 is nonzero in each component, which makes an unwanted write visible.
        ASSERT_TRUE(run(shapeScript + "setWireColor s (color 1 2 3)").completed);
        const Outcome out = run(c.script);
        EXPECT_FALSE(out.completed) << c.script;
        EXPECT_EQ(out.printed, c.message) << c.script;
        INode* node = scene->GetINodeByName(KT("S"));
        // After the refusal, the colour, the first knot's type and its in handle must be as the
        // setup left them. The handle is read in object space, hence 0 rather than 10 in x.
        EXPECT_EQ(node->GetWireColor(), 0x030201u) << c.script;
        const Spline3D* spline =
            static_cast<SplineShape*>(node->GetObjectRef())->shape.GetSpline(0);
        EXPECT_EQ(spline->GetKnotType(0), KTYPE_CORNER) << c.script;
        EXPECT_EQ(spline->GetInVec(0), Point3(0.0f, 0.0f, 0.0f)) << c.script;
    }
}

}  // namespace
