/*
 * Runs short scripts against the host scene and checks the scene builtins for creating,
 * converting, selecting, importing and exporting nodes. Each test passes script text through a
 * runner, compares the captured listener output with the expected text, and then inspects the
 * nodes through the scene interface. The scene comes from a global accessor and outlives a single
 * test, so the fixture resets it on both sides of each one. Scripts count faces and vertices from
 * 1 while the C++ mesh arrays count from 0, so expected numbers differ by one between the two
 * sides.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "host/interp/script_runner.h"
#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/interface.h"
#include "host/scene/poly_object.h"
#include "host/scene/spline_shape.h"
#include "host/scene/tri_object.h"
#include "host/script/listener.h"

namespace {

class SceneBuiltinsTest : public ::testing::Test {
  protected:
    // The export tests write into this directory, so it must exist first; a fatal failure here
    // makes the framework skip the test body.
    void SetUp() override {
        scene->resetScene();
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir)));
    }
    void TearDown() override { scene->resetScene(); }

    struct Outcome {
        bool completed;
        std::string printed;
    };
    // The capture is created before the script starts and read before it goes out of scope, so
    // error lines land in the printed text along with normal output.
    Outcome run(const std::string& script) {
        ListenerCapture listener;
        const bool completed = runner.run(fromUtf8(script));
        return {completed, listener.utf8()};
    }
    // Null means either that no node has the name or that its object is of another type. Fetch the
    // pointer again after a conversion, since the node may then hold a different object.
    template <typename T>
    T* objectOf(const char* name) {
        INode* node = scene->GetINodeByName(fromUtf8(name));
        return node ? dynamic_cast<T*>(node->GetObjectRef()) : nullptr;
    }

    Interface* scene = GetCOREInterface();
    ScriptRunner runner;
    const std::string dir = KALDER_TEST_TMP "/builtins";
};

TEST_F(SceneBuiltinsTest, BuildsMeshAndShapeNodesThatScriptsFindByName) {
    // The lookup of $floor must find the node named Floor, so case is ignored, and a missing name
    // prints undefined instead of stopping the script. The explicitly named mesh uses up no
    // number, which leaves Mesh001 for the empty one.
    const Outcome out =
        run("m = mesh vertices:#([0,0,0], [2,0,0], [2,2,0], [0,2,0]) "
            "faces:#([1,2,3], [3,4,1]) name:\"Floor\"\n"
            "s = splineShape #([0,0,0], [1,0,0], [1,1,0]) #([5,5,0], [6,5,0]) closed:true\n"
            "print $floor\nprint $Shape001\nprint $nothing\nprint (mesh())");
    ASSERT_TRUE(out.completed) << out.printed;
    EXPECT_EQ(out.printed, "$Floor\n$Shape001\nundefined\n$Mesh001\n");
    auto* floor = objectOf<TriObject>("Floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->mesh.getNumVerts(), 4);
    ASSERT_EQ(floor->mesh.getNumFaces(), 2);
    // The second corner of [3,4,1] is script vertex 4, stored as index 3.
    EXPECT_EQ(floor->mesh.faces[1].v[1], 3u);
    auto* shape = objectOf<SplineShape>("Shape001");
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->shape.SplineCount(), 2);
    EXPECT_TRUE(shape->shape.GetSpline(1)->Closed());
    EXPECT_EQ(shape->shape.GetSpline(0)->KnotCount(), 3);
    EXPECT_EQ(scene->GetSelNodeCount(), 0);
}

TEST_F(SceneBuiltinsTest, RefusesFacesOnMissingVerticesAndWrongArguments) {
    struct Case {
        const char* script;
        const char* message;
    };
    // With three vertices, corner 4 is out of range, 1.5 is not a whole number, and 3e12 does not
    // fit in 32 bits. The message numbers faces from 1, so the bad second face is reported as face
    // 2.
    const Case cases[] = {
        {"mesh vertices:#([0,0,0],[1,0,0],[0,1,0]) faces:#([1,2,3],[1,2,4])",
         "-- Runtime error: mesh: face 2 uses a vertex that does not exist\n"},
        {"mesh vertices:#([0,0,0],[1,0,0],[0,1,0]) faces:#([1,2,1.5])",
         "-- Runtime error: mesh: face 1 uses a vertex that does not exist\n"},
        {"mesh vertices:#([0,0,0],[1,0,0],[0,1,0]) faces:#([1,2,3e12])",
         "-- Runtime error: mesh: face 1 uses a vertex that does not exist\n"},
        {"mesh vertices:[1,2,3]", "-- Unable to convert: [1.0,2.0,3.0] to type: Array\n"},
        {"splineShape 5", "-- Unable to convert: 5 to type: Array\n"},
        {"convertToPoly 1 2", "-- Argument count error: convertToPoly wanted 1, got 2\n"},
        {"select 3", "-- Unable to convert: 3 to type: <node>\n"},
    };
    for (const Case& c : cases) {
        const Outcome out = run(c.script);
        EXPECT_FALSE(out.completed) << c.script;
        EXPECT_EQ(out.printed, c.message) << c.script;
    }
    // Checked once after the whole loop: a refused mesh must not leave a partly built node behind.
    EXPECT_TRUE(scene->sceneNodes().empty());
}

TEST_F(SceneBuiltinsTest, ConvertsSelectsAndReadsSelectionsBack) {
    scene->CreateObjectNode(std::make_unique<BoxObject>(1.0f, 1.0f, 1.0f), KT("Crate"));
    scene->CreateObjectNode(std::make_unique<CameraObject>(), KT("Lens"));
    // A camera cannot become a poly, which yields undefined and lets the script go on to the
    // select.
    const Outcome built =
        run("p = mesh vertices:#([0,0,0],[1,0,0],[0,1,0]) faces:#([1,2,3])\n"
            "print (convertToPoly $Crate)\n"
            "print (convertToMesh (convertToPoly p))\n"
            "print (convertToPoly $Lens)\n"
            "select #($Mesh001, $Crate)");
    ASSERT_TRUE(built.completed) << built.printed;
    EXPECT_EQ(built.printed, "$Crate\n$Mesh001\nundefined\n");
    auto* crate = objectOf<PolyObject>("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->mm.numf(), 6);
    ASSERT_EQ(scene->GetSelNodeCount(), 2);
    // Crate was created first, so finding Mesh001 at index 0 shows that selection follows the
    // order of the script's array.
    EXPECT_EQ(toUtf8(scene->GetSelNode(0)->GetName()), "Mesh001");

    // Flags are set directly on the objects to test reading alone: face 0 must print as 1 and
    // vertex 2 as 3.
    objectOf<TriObject>("Mesh001")->mesh.faceSel.Set(0);
    objectOf<TriObject>("Mesh001")->mesh.vertSel.Set(2);
    crate->mm.f[1].SetFlag(MN_SEL);
    crate->mm.f[4].SetFlag(MN_SEL);
    // Face 4 is selected but dead, so it must be left out; otherwise the crate would print 5 as
    // well as 2.
    crate->mm.f[4].SetFlag(MN_DEAD);
    const Outcome read =
        run("print (getFaceSelection $Mesh001)\nprint (getVertSelection $Mesh001)\n"
            "print (getFaceSelection $Crate)\nselect $Crate");
    ASSERT_TRUE(read.completed) << read.printed;
    EXPECT_EQ(read.printed, "#(1)\n#(3)\n#(2)\n");
    // Selecting one node replaces the earlier selection of two.
    EXPECT_EQ(scene->GetSelNodeCount(), 1);
}

TEST_F(SceneBuiltinsTest, ExportsWorldSpaceMeshesAndImportsThemAsNodes) {
    INode* box = scene->CreateObjectNode(std::make_unique<BoxObject>(2.0f, 2.0f, 2.0f));
    // The move tells world space from object space: points exported without the node's transform
    // would lie near x = 0 and fail the bound of 99 below.
    box->SetNodeTM(0, TransMatrix({100.0f, 0.0f, 0.0f}));
    const Outcome exported =
        run("mesh vertices:#([0,0,0],[1,0,0],[0,1,0]) faces:#([1,2,3]) name:\"Tri\"\n"
            "splineShape #([0,0,0],[1,0,0])\nselect $Box001\n"
            "print (exportFile \"" +
            dir +
            "/all.obj\")\n"
            "print (exportFile \"" +
            dir + "/box.obj\" selectedOnly:true)");
    ASSERT_TRUE(exported.completed) << exported.printed;
    EXPECT_EQ(exported.printed, "true\ntrue\n");

    // Emptying the scene ensures that the nodes found afterwards came from the file.
    scene->resetScene();
    const Outcome imported = run("print (importFile \"" + dir + "/all.obj\")");
    EXPECT_EQ(imported.printed, "true\n");
    // Three nodes were in the scene, but the spline shape is not exported, leaving the box and
    // Tri.
    ASSERT_EQ(scene->sceneNodes().size(), 2u);
    auto* importedBox = objectOf<TriObject>("Box001");
    ASSERT_NE(importedBox, nullptr);
    // The six sides of the box come back as two triangles each.
    EXPECT_EQ(importedBox->mesh.getNumFaces(), 12);
    for (const Point3& p : importedBox->mesh.verts)
        EXPECT_GE(p.x, 99.0f);
    ASSERT_NE(objectOf<TriObject>("Tri"), nullptr);

    QFile selected(QString::fromStdString(dir + "/box.obj"));
    ASSERT_TRUE(selected.open(QIODevice::ReadOnly));
    // Counts the text "o " anywhere in the file, so a comment or name containing it would also
    // change the result.
    EXPECT_EQ(selected.readAll().count("o "), 1);
}

TEST_F(SceneBuiltinsTest, FileFailuresAreFalseWithAListenerLine) {
    const Outcome outcome = run("print (importFile \"" + dir +
                                "/missing.obj\")\n"
                                "print (exportFile \"" +
                                dir + "/no/such/dir/out.obj\")");
    ASSERT_TRUE(outcome.completed);
    const std::string& out = outcome.printed;
    // Position 0 means the reason is printed before the false that the call returns; the next
    // check shows the script carried on to the export.
    EXPECT_EQ(out.find("importFile: cannot open"), 0u) << out;
    EXPECT_NE(out.find("false\nexportFile: cannot write"), std::string::npos) << out;
    EXPECT_EQ(out.substr(out.size() - 6), "false\n");
    EXPECT_TRUE(scene->sceneNodes().empty());
}

}  // namespace
