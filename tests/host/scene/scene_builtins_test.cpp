/*
 * Runs short scripts against the host scene and checks both what they print and what they leave in
 * the scene's objects. A script goes through run(), which hands back its listener text and whether
 * it completed; the tests then look nodes up by name and inspect the geometry, materials or files
 * directly. The scene is a single shared one, emptied around each test, while nodes and script
 * variables persist from one run() to the next inside a test. Script indices count from 1 and the
 * C++ containers from 0, so expected values shift by one between the two sides.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/interp/script_runner.h"
#include "host/scene/bitmap_tex.h"
#include "host/scene/box_object.h"
#include "host/scene/camera_object.h"
#include "host/scene/interface.h"
#include "host/scene/poly_object.h"
#include "host/scene/spline_shape.h"
#include "host/scene/std_mat.h"
#include "host/scene/tri_object.h"
#include "host/script/listener.h"
#include "tests/scratch_dir.h"

namespace {

class SceneBuiltinsTest : public ::testing::Test {
  protected:
    // A fatal assertion here keeps the test body from running, so a scratch directory that cannot
    // be made is reported once instead of as a string of file errors. mkpath also succeeds when
    // the directory already exists, which it does from the second test on.
    void SetUp() override {
        scene->resetScene();
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir)));
    }
    void TearDown() override { scene->resetScene(); }

    struct Outcome {
        bool completed;
        std::string printed;
    };
    // The capture is constructed before the script starts and read before it goes out of scope, so
    // the text belongs to this run alone. Script errors are not thrown to the caller: they arrive
    // as completed == false with the error line in the text.
    Outcome run(const std::string& script) {
        ListenerCapture listener;
        const bool completed = runner.run(fromUtf8(script));
        return {completed, listener.utf8()};
    }
    struct Refusal {
        const char* script;
        const char* message;
    };
    // Each script stops on an error and prints exactly its message; with
    // `freshScene` each runs in an empty scene.
    void expectRefusals(std::initializer_list<Refusal> cases, bool freshScene = false) {
        // Without a fresh scene, nodes from the calling test stay reachable, and whatever one case
        // creates is still there for the next.
        for (const Refusal& c : cases) {
            if (freshScene)
                scene->resetScene();
            // The failures below carry the script text, because all cases share the same source
            // lines and could not be told apart otherwise.
            const Outcome out = run(c.script);
            EXPECT_FALSE(out.completed) << c.script;
            EXPECT_EQ(out.printed, c.message) << c.script;
        }
    }
    // Gives null both when no node has the name and when its object is of another type, so a
    // non-null result also proves that a conversion replaced the object. The pointer belongs to
    // the node's object; fetch it again after a script that converts or deletes the node.
    template <typename T>
    T* objectOf(const char* name) {
        INode* node = scene->GetINodeByName(fromUtf8(name));
        return node ? dynamic_cast<T*>(node->GetObjectRef()) : nullptr;
    }

    Interface* scene = GetCOREInterface();
    ScriptRunner runner;
    const std::string dir = std::string(kalderTestScratch) + "/builtins";
};

TEST_F(SceneBuiltinsTest, BuildsMeshAndShapeNodesThatScriptsFindByName) {
    // The first array of splineShape becomes spline 0 and the second spline 1. The unnamed nodes
    // take generated names, Shape001 and Mesh001, and $floor finds "Floor" because name lookup
    // ignores case. A name nobody has gives undefined and not an error.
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
    // The second face was written [3,4,1], which is stored zero-based as 2, 3, 0, so its middle
    // corner is 3.
    EXPECT_EQ(floor->mesh.faces[1].v[1], 3u);
    auto* shape = objectOf<SplineShape>("Shape001");
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->shape.SplineCount(), 2);
    EXPECT_TRUE(shape->shape.GetSpline(1)->Closed());
    EXPECT_EQ(shape->shape.GetSpline(0)->KnotCount(), 3);
    // Creating nodes from a script must not select them.
    EXPECT_EQ(scene->GetSelNodeCount(), 0);
}

TEST_F(SceneBuiltinsTest, RefusesFacesOnMissingVerticesAndWrongArguments) {
    // Face corners must be whole numbers within the vertex count: 4 is one too many for three
    // vertices, 1.5 falls between two, and 3e12 does not fit a 32-bit index. The message counts
    // faces from 1, so the fault in the second face reads as face 2. Wrong types and wrong
    // argument counts are reported in their own wording.
    expectRefusals({
        {"mesh vertices:#([0,0,0],[1,0,0],[0,1,0]) faces:#([1,2,3],[1,2,4])",
         "-- line 1: Runtime error: mesh: face 2 uses a vertex that does not exist\n"},
        {"mesh vertices:#([0,0,0],[1,0,0],[0,1,0]) faces:#([1,2,1.5])",
         "-- line 1: Runtime error: mesh: face 1 uses a vertex that does not exist\n"},
        {"mesh vertices:#([0,0,0],[1,0,0],[0,1,0]) faces:#([1,2,3e12])",
         "-- line 1: Runtime error: mesh: face 1 uses a vertex that does not exist\n"},
        {"mesh vertices:[1,2,3]",
         "-- line 1: mesh: Unable to convert: [1.0,2.0,3.0] to type: Array\n"},
        {"splineShape 5", "-- line 1: splineShape: Unable to convert: 5 to type: Array\n"},
        {"convertToPoly 1 2", "-- line 1: Argument count error: convertToPoly wanted 1, got 2\n"},
        {"select 3", "-- line 1: select: Unable to convert: 3 to type: <node>\n"},
    });
    // The cases share one scene, so this single check covers them all: a mesh refused for a bad
    // face must not leave a half-built node behind.
    EXPECT_TRUE(scene->sceneNodes().empty());
}

TEST_F(SceneBuiltinsTest, ConvertsSelectsAndReadsSelectionsBack) {
    // Neither a box nor a camera starts as editable geometry; the box can be converted and the
    // camera cannot.
    scene->CreateObjectNode(std::make_unique<BoxObject>(1.0f, 1.0f, 1.0f), KT("Crate"));
    scene->CreateObjectNode(std::make_unique<CameraObject>(), KT("Lens"));
    // Conversion works on the node in place and returns it, so p goes to poly and back to mesh
    // while keeping the name Mesh001. A camera has no surface to convert and yields undefined
    // without stopping the script.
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
    // The poly keeps the box's sides as six whole faces and does not split them into triangles.
    EXPECT_EQ(crate->mm.numf(), 6);
    ASSERT_EQ(scene->GetSelNodeCount(), 2);
    // The selection follows the order of the array given to select, not the order in which the
    // nodes were created; Crate is the older node but comes second.
    EXPECT_EQ(toUtf8(scene->GetSelNode(0)->GetName()), "Mesh001");

    // The selections are set on the objects directly, so the getters are tested apart from the
    // setters. Bit 0 must read back as face 1 and bit 2 as vertex 3.
    objectOf<TriObject>("Mesh001")->mesh.faceSel.Set(0);
    objectOf<TriObject>("Mesh001")->mesh.vertSel.Set(2);
    crate->mm.f[1].SetFlag(MN_SEL);
    // Face index 4 is selected and then marked dead, so the script must report only index 1, as
    // #(2).
    crate->mm.f[4].SetFlag(MN_SEL);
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
    // The move sits only in the node's transform; the box's own geometry stays around the origin.
    // That lets the import below show whether the exporter applied the transform.
    box->SetNodeTM(0, TransMatrix({100.0f, 0.0f, 0.0f}));
    // The scene holds three nodes when all.obj is written: the box, the triangle and a spline. The
    // box is also the only selected node, which the second export relies on.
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

    // Emptying the scene first means the names and meshes found below can only have come from the
    // file.
    scene->resetScene();
    const Outcome imported = run("print (importFile \"" + dir + "/all.obj\")");
    EXPECT_EQ(imported.printed, "true\n");
    // Two nodes return out of three, since the spline has no faces to write.
    ASSERT_EQ(scene->sceneNodes().size(), 2u);
    auto* importedBox = objectOf<TriObject>("Box001");
    ASSERT_NE(importedBox, nullptr);
    // The six sides of the box come back as twelve triangles.
    EXPECT_EQ(importedBox->mesh.getNumFaces(), 12);
    // A box 2 units wide stays near x = 0 in its own space, so x values of 99 and above show that
    // world positions were written.
    for (const Point3& p : importedBox->mesh.verts)
        EXPECT_GE(p.x, 99.0f);
    ASSERT_NE(objectOf<TriObject>("Tri"), nullptr);

    QFile selected(QString::fromStdString(dir + "/box.obj"));
    ASSERT_TRUE(selected.open(QIODevice::ReadOnly));
    // An OBJ file starts each object with an "o" line, so a count of one means that selectedOnly
    // left out the triangle.
    EXPECT_EQ(selected.readAll().count("o "), 1);
}

TEST_F(SceneBuiltinsTest, FileFailuresAreFalseWithAListenerLine) {
    // A missing source file and a missing target directory are ordinary results for a script: each
    // call prints a reason, returns false and lets the next line run.
    const Outcome outcome = run("print (importFile \"" + dir +
                                "/missing.obj\")\n"
                                "print (exportFile \"" +
                                dir + "/no/such/dir/out.obj\")");
    ASSERT_TRUE(outcome.completed);
    const std::string& out = outcome.printed;
    EXPECT_EQ(out.find("importFile: cannot open"), 0u) << out;
    // Matching across the line break also fixes the order: the import's false is printed before
    // the export complains.
    EXPECT_NE(out.find("false\nexportFile: cannot write"), std::string::npos) << out;
    // The export message contains a path that depends on the scratch directory, so only the last
    // six characters, the printed false and its newline, are compared.
    EXPECT_EQ(out.substr(out.size() - 6), "false\n");
    EXPECT_TRUE(scene->sceneNodes().empty());
}

TEST_F(SceneBuiltinsTest, CountsAndSelectsOnlyLiveElementsOfPolys) {
    // The two triangles share no vertex, so each brings three edges of its own and the poly has
    // six. The selections cover both triangles: faces 1 and 2, vertex 4 in the second triangle,
    // and edges 2 and 4.
    const Outcome built =
        run("p = convertToPoly (mesh name:\"P\" vertices:#([0,0,0],[1,0,0],[0,1,0],[5,0,0],"
            "[6,0,0],[5,1,0]) faces:#([1,2,3],[4,5,6]))\n"
            "setFaceSelection p #(1, 2)\nsetVertSelection p #(4)\nsetEdgeSelection p #(2, 4)");
    ASSERT_TRUE(built.completed) << built.printed;
    auto* poly = objectOf<PolyObject>("P");
    ASSERT_NE(poly, nullptr);
    ASSERT_EQ(poly->mm.nume(), 6);
    // Edge 2 of the script is e[1]; its neighbour e[0] shows that the indices were not shifted.
    EXPECT_EQ(poly->mm.e[1].flags & MN_SEL, MN_SEL);
    EXPECT_EQ(poly->mm.e[0].flags & MN_SEL, 0u);
    // The second triangle dies as a detach leaves it: face, its edges and vertices.
    poly->mm.f[1].SetFlag(MN_DEAD);
    // Vertices 3 to 5 are the second triangle's. No edge is flagged here, so edge 4 still counts
    // as live and stays in the edge selection printed below.
    for (int v = 3; v < 6; ++v)
        poly->mm.v[static_cast<size_t>(v)].flags |= MN_DEAD;
    // Dead elements drop out of the counts and the selections: one face and three vertices remain,
    // face 2 is gone from #(1, 2), and the vertex selection is empty because vertex 4 was its only
    // member.
    const Outcome read =
        run("format \"% % % % %\\n\" (getNumFaces $P) (getNumVerts $P) (getFaceSelection $P) "
            "(getVertSelection $P) (getEdgeSelection $P)");
    ASSERT_TRUE(read.completed) << read.printed;
    EXPECT_EQ(read.printed, "1 3 #(1) #() #(2, 4)\n");

    // These cases need $P from above, so the scene is kept. Face 2 still has a slot in the poly
    // but is dead, and is refused like an index that was never there. Index 0 is out of range
    // because scripts count from 1.
    expectRefusals({
        {"setFaceSelection $P #(2)",
         "-- line 1: Runtime error: setFaceSelection: there is no face 2\n"},
        {"setVertSelection $P #(1, 7)",
         "-- line 1: Runtime error: setVertSelection: there is no vertex 7\n"},
        {"setEdgeSelection $P #(0)",
         "-- line 1: Runtime error: setEdgeSelection: there is no edge 0\n"},
        {"setFaceSelection $P 1",
         "-- line 1: setFaceSelection: Unable to convert: 1 to type: Array\n"},
        {"setFaceSelection $P #(\"a\")",
         "-- line 1: setFaceSelection: Unable to convert: a to type: Integer\n"},
    });
    // A refused call leaves the selection as it was.
    EXPECT_TRUE(poly->mm.f[0].GetFlag(MN_SEL));
    // Vertex 4 is dead, so the script getter would hide it; the flag is read directly. The refused
    // #(1, 7) would have cleared it had the old selection been dropped before the indices were
    // checked.
    EXPECT_TRUE(poly->mm.v[3].GetFlag(MN_SEL));

    // The list #(3, 1) reads back as #(1, 3), since a selection keeps no order. Triangle meshes
    // offer no edge selection here, so both the getter and the setter answer undefined instead of
    // raising an error.
    const Outcome meshEdges =
        run("m = mesh vertices:#([0,0,0],[1,0,0],[0,1,0]) faces:#([1,2,3])\n"
            "setFaceSelection m #(1)\nsetVertSelection m #(3, 1)\n"
            "format \"% % % %\\n\" (getFaceSelection m) (getVertSelection m) "
            "(getEdgeSelection m) (setEdgeSelection m #(1))");
    EXPECT_EQ(meshEdges.printed, "#(1) #(1, 3) undefined undefined\n");
}

TEST_F(SceneBuiltinsTest, SetsAndReadsMapVerticesOfMeshesAndPolys) {
    // Which channels exist depends on the object: the mesh takes the negative channel -2, while
    // the poly is given channel 3. Support is switched on before a map vertex is written, and the
    // values must come back unchanged from the same channel.
    const Outcome outcome =
        run("m = mesh name:\"M\" vertices:#([0,0,0],[1,0,0],[0,1,0]) faces:#([1,2,3])\n"
            "p = convertToPoly (mesh name:\"P\" vertices:#([0,0,0],[1,0,0],[0,1,0]) "
            "faces:#([1,2,3]))\n"
            "setMapSupport m -2 true\nsetMapSupport p 3 true\n"
            "setMapVert m -2 1 [0.25,0.5,0]\nsetMapVert p 3 1 [1,2,3]\n"
            "format \"% %\\n\" (getMapVert m -2 1) (getMapVert p 3 1)\n");
    ASSERT_TRUE(outcome.completed) << outcome.printed;
    EXPECT_EQ(outcome.printed, "[0.25,0.5,0.0] [1.0,2.0,3.0]\n");
    const MNMap* map = objectOf<PolyObject>("P")->mm.M(3);
    ASSERT_NE(map, nullptr);
    // The new channel has one map face for the poly's one face, and its three corners all refer to
    // map vertex 0, the only one in use so far.
    ASSERT_EQ(map->numf(), 1);
    EXPECT_EQ(map->f[0].tv, (std::vector<int>{0, 0, 0}));
    // Switching on channel -2 must not switch on its neighbour -1.
    EXPECT_FALSE(objectOf<TriObject>("M")->mesh.mapSupport(-1));
    // Reading a channel that was never switched on is an error and does not create it. Channel -1
    // is refused for the poly even by setMapSupport, and -3 for the mesh. On channel -2 map vertex
    // 1 was written above, so 2 is the first missing one.
    expectRefusals({
        {"getMapVert $M 1 1", "-- line 1: Runtime error: getMapVert: no such map channel: 1\n"},
        {"getMapVert $P -1 1", "-- line 1: Runtime error: getMapVert: no such map channel: -1\n"},
        {"getMapVert $M -2 2", "-- line 1: Runtime error: getMapVert: there is no map vertex 2\n"},
        {"setMapSupport $M -3 true",
         "-- line 1: Runtime error: setMapSupport: no such map channel: -3\n"},
        {"setMapSupport $P -1 true",
         "-- line 1: Runtime error: setMapSupport: no such map channel: -1\n"},
    });
}

TEST_F(SceneBuiltinsTest, ValuesOfTheWrongKindGiveTheHostsErrors) {
    // Each case gets an empty scene because several messages contain generated names: a box left
    // by an earlier case would turn $Box001 into $Box002. Some cases sit right at a limit: 1001 is
    // the first numsubs above the range, and a field of view of exactly 180 is already outside.
    // The format ".3f%n" shows that a valid beginning does not excuse what follows it.
    expectRefusals(
        {
            {"ray 1 [0,0,1]", "-- line 1: ray: Unable to convert: 1 to type: Point3\n"},
            {"matrix3 [1,0,0] [0,1,0] [0,0,1] \"x\"",
             "-- line 1: matrix3: Unable to convert: x to type: Point3\n"},
            {"matrix3 2",
             "-- line 1: matrix3: Runtime error: matrix3 takes 0, 1 or four rows, got: 2\n"},
            {"rotateZMatrix [0,0,1]",
             "-- line 1: rotateZMatrix: Unable to convert: [0.0,0.0,1.0] to type: Float\n"},
            {"setProperty (box()) #transform 5",
             "-- line 1: setProperty: Unable to convert: 5 to type: Matrix\n"},
            {"setProperty (box()) #material (bitmapTexture())",
             "-- line 1: setProperty: Unable to convert:  to type: Material\n"},
            {"getProperty (box()) #radius",
             "-- line 1: getProperty: Unknown property: \"#radius\" in $Box001\n"},
            {"standardMaterial diffuseMap:(standardMaterial name:\"S\")",
             "-- line 1: standardMaterial: Unable to convert: S to type: TextureMap\n"},
            {"multiMaterial materialList:#(5)",
             "-- line 1: multiMaterial: Unable to convert: 5 to type: Material\n"},
            {"multiMaterial numsubs:1001",
             "-- line 1: Runtime error: multiMaterial: numsubs runs from 0 to 1000, got: 1001\n"},
            {"hide 3", "-- line 1: hide: Unable to convert: 3 to type: <node>\n"},
            {"bitmap 2 2 color:[1,2,3]",
             "-- line 1: bitmap: Unable to convert: [1.0,2.0,3.0] to type: Color\n"},
            {"bitmap 0 2", "-- line 1: Runtime error: bitmap: no bitmap of that size\n"},
            {"getPixels 5 [0,0,0] 1",
             "-- line 1: getPixels: Unable to convert: 5 to type: BitMap\n"},
            {"save (bitmap 1 1)",
             "-- line 1: Runtime error: save: cannot write the bitmap to \"\"\n"},
            {"setViewport fov:180",
             "-- line 1: Runtime error: setViewport: the field of view lies between 0 and 180, "
             "got: 180\n"},
            {"setViewport width:0",
             "-- line 1: Runtime error: setViewport: the window needs a width and a height\n"},
            {"getVert (box()) 1",
             "-- line 1: Runtime error: getVert: not an editable mesh or poly: $Box001\n"},
            {"getVert (mesh vertices:#([0,0,0])) 2",
             "-- line 1: Runtime error: getVert: there is no vertex 2\n"},
            {"addKnot (splineShape #([0,0,0])) 1 #round #line [0,0,0]",
             "-- line 1: Runtime error: addKnot: the knot type is #smooth, #corner, #bezier or "
             "#bezierCorner, "
             "got: #round\n"},
            {"addKnot (splineShape()) 1 #corner #line [0,0,0]",
             "-- line 1: Runtime error: addKnot: there is no spline 1\n"},
            {"numSplines (mesh())",
             "-- line 1: Runtime error: numSplines: not an editable spline: $Mesh001\n"},
            {"formattedPrint 1.5 format:\"s\"",
             "-- line 1: Runtime error: formattedPrint: not a number format: s\n"},
            {"formattedPrint 1.5 format:\".3f%n\"",
             "-- line 1: Runtime error: formattedPrint: not a number format: .3f%n\n"},
        },
        true);
    // Nothing was changed by a refused call.
    EXPECT_EQ(scene->GetActiveViewExp().GetFOV(), ViewExp().GetFOV());
}

TEST_F(SceneBuiltinsTest, PrintsFloatsAtAFixedPrecisionAndIntegersAsThey) {
    // The format reaches into arrays, points, rays and matrices but touches only floats: the
    // integer 2 and the text pass through unchanged. At two decimals -0.0004 rounds to zero and
    // must print as 0.00 without a minus sign. With "d" the fraction is cut off, so 2.75 gives 2
    // and not 3.
    const Outcome out =
        run("format \"%\\n\" (formattedPrint #(-0.0004, 2, [1,2.5,-3], (ray [0,0,0] [0,0,-1]), "
            "(matrix3 1), \"text\") format:\".2f\")\n"
            "format \"%\\n\" (formattedPrint 2.75 format:\"d\")\n"
            "format \"%\\n\" (formattedPrint 1234.5)");
    ASSERT_TRUE(out.completed) << out.printed;
    EXPECT_EQ(
        out.printed,
        "#(0.00, 2, [1.00,2.50,-3.00], (ray [0.00,0.00,0.00] [0.00,0.00,-1.00]), "
        "(matrix3 [1.00,0.00,0.00] [0.00,1.00,0.00] [0.00,0.00,1.00] [0.00,0.00,0.00]), text)\n"
        "2\n1234.5\n");
}

TEST_F(SceneBuiltinsTest, TransformsSplineKnotsAndMaterialsReachTheScene) {
    // The node is moved before any knot is added, so the world points passed to addKnot differ
    // from the stored ones by 10 in x. The texture's filename is changed only after the material
    // has been assigned, to check that the material refers to the same texture and not to a copy.
    const Outcome out =
        run("s = splineShape name:\"S\"\n"
            "setProperty s #transform (transMatrix [10,0,0])\n"
            "addNewSpline s\n"
            "addKnot s 1 #bezier #curve [12,0,0] [11,0,0] [13,1,0]\n"
            "addKnot s 1 #smooth #curve [14,0,0]\n"
            "close s 1\nsetSplineSelection s #(1)\n"
            "b = box name:\"B\"\nhide b\n"
            "tex = bitmapTexture filename:\"wall.png\"\n"
            "setProperty b #material (multiMaterial materialList:#((standardMaterial name:\"M\" "
            "diffuseMap:tex)))\n"
            "setProperty tex #filename \"maps/wall.tga\"\n"
            "format \"% % % %\\n\" (getKnotPoint s 1 1) (getKnotType s 1 1) (isClosed s 1) "
            "(getSplineSelection s)\n"
            "format \"% %\\n\" (getProperty b #isHidden) (getProperty (getProperty b #material) "
            "#materialList)");
    ASSERT_TRUE(out.completed) << out.printed;
    // getKnotPoint answers in world space, so the knot reads as 12 here although 2 is stored. The
    // material list prints its entry by name.
    EXPECT_EQ(out.printed, "[12.0,0.0,0.0] #bezier true #(1)\ntrue #(M)\n");
    // Knots are given in world space and kept in the object's own.
    auto* shape = objectOf<SplineShape>("S");
    ASSERT_NE(shape, nullptr);
    const Spline3D* spline = shape->shape.GetSpline(0);
    ASSERT_EQ(spline->KnotCount(), 2);
    // World x = 12 less the node's offset of 10 gives 2; the handles go through the same step, so
    // [13,1,0] is kept as (3, 1, 0).
    EXPECT_EQ(spline->GetKnotPoint(0), Point3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(spline->GetOutVec(0), Point3(3.0f, 1.0f, 0.0f));
    // The smooth knot was given without handles, and its incoming handle lies on the knot itself:
    // 14 - 10 = 4.
    EXPECT_EQ(spline->GetInVec(1), Point3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(spline->GetKnotType(1), KTYPE_AUTO);
    EXPECT_TRUE(spline->Closed());
    EXPECT_TRUE(shape->shape.splineSel[0]);
    INode* box = scene->GetINodeByName(KT("B"));
    EXPECT_TRUE(box->IsHidden());
    // The node carries the multi-material, so the standard material is one level down, as
    // sub-material 0.
    Mtl* standard = box->GetMtl()->GetSubMtl(0);
    ASSERT_NE(standard, nullptr);
    auto* texture = dynamic_cast<BitmapTex*>(standard->GetSubTexmap(DIFFUSE_MAP));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(toUtf8(texture->GetMapName()), "maps/wall.tga");
    // Passing diffuseMap: must also enable the map slot. The plain cast relies on the script
    // having put a standardMaterial there.
    EXPECT_TRUE(static_cast<StdMat*>(standard)->MapEnabled(DIFFUSE_MAP));
}

TEST_F(SceneBuiltinsTest, BitmapsAreSavedLoadedAndReadByPixel) {
    const std::string path = dir + "/tile.png";
    // The bitmap is saved to the filename given when it was made, then opened again as a separate
    // value, so the pixels read below come from the file.
    const Outcome out = run("b = bitmap 3 2 color:(color 255 128 0) filename:\"" + path +
                            "\"\nsave b\n"
                            "l = openBitmap \"" +
                            path +
                            "\"\n"
                            "format \"% % %\\n\" (getProperty l #width) (getProperty l #height) "
                            "(getPixels l [1,1,0] 5)\n"
                            "format \"% %\\n\" (getPixels l [3,0,0] 1) (openBitmap \"" +
                            dir + "/none.png\")");
    ASSERT_TRUE(out.completed) << out.printed;
    // Reading stops at the end of the row: from column 1 of a bitmap 3 wide, a request for 5
    // pixels gives columns 1 and 2. Column 3 is already past the edge and gives an empty array.
    // Opening a file that is not there gives undefined and prints nothing more.
    EXPECT_EQ(out.printed, "3 2 #((color 255 128 0), (color 255 128 0))\n#() undefined\n");
    // The file is an ordinary image other readers see alike.
    const QImage image(QString::fromStdString(path));
    ASSERT_EQ(image.size(), QSize(3, 2));
    // Column 2, row 1 is the last pixel, so the fill must have reached the far corner.
    EXPECT_EQ(image.pixelColor(2, 1), QColor(255, 128, 0));
}

// The built-ins the later builds' scripts use, on one small editable
// spline: knot and segment selections, sub-object levels, object transforms.
class LaterSceneBuiltins : public SceneBuiltinsTest {
  protected:
    // `size` bits, those listed set.
    static BitArray bitsSet(int size, std::initializer_list<int> set) {
        BitArray bits(size);
        for (int i : set)
            bits.Set(i);
        return bits;
    }
    // Builds an open spline of three knots, hence two segments, and leaves it in the script
    // variable s for later runs. The closing newline lets a test append further statements
    // directly.
    const std::string shapeScript =
        "s = splineShape name:\"S\"\naddNewSpline s\n"
        "addKnot s 1 #corner #line [0,0,0]\naddKnot s 1 #corner #line [1,0,0]\n"
        "addKnot s 1 #corner #line [1,1,0]\n";
};

TEST_F(LaterSceneBuiltins, SelectKnotsSegmentsAndLevelsAndReadTheObjectTransform) {
    // With keep:true the second knot selection adds 2 to 1 and 3, while the second segment
    // selection, without it, replaces segment 2 by segment 1.
    const Outcome out =
        run(shapeScript +
            "setKnotSelection s 1 #(1, 3)\nsetSegSelection s 1 #(2)\n"
            "setKnotSelection s 1 #(2) keep:true\nsetSegSelection s 1 #(1)\n"
            "setSplineSelection s #(1)\nsetSubObjectLevel s 2\n"
            "m = mesh name:\"M\" vertices:#([0,0,0],[1,0,0],[0,1,0]) faces:#([1,2,3])\n"
            "setProperty m #transform (transMatrix [10,0,0])\nsetSubObjectLevel m 3\n"
            "print (getObjectTM m)\n");
    ASSERT_TRUE(out.completed) << out.printed;
    // The mesh has no object offset, so its object transform equals the node transform just set.
    EXPECT_EQ(out.printed, "(matrix3 [1.0,0.0,0.0] [0.0,1.0,0.0] [0.0,0.0,1.0] [10.0,0.0,0.0])\n");
    auto* shape = objectOf<SplineShape>("S");
    ASSERT_NE(shape, nullptr);
    // Knot k's own bit is 3k + 1, between its handles' bits.
    EXPECT_TRUE(shape->shape.vertSel[0] == bitsSet(9, {1, 4, 7}));
    // An open spline of three knots has two segments, and only the later choice, segment 1, is
    // still set.
    EXPECT_TRUE(shape->shape.segSel[0] == bitsSet(2, {0}));
    EXPECT_TRUE(shape->shape.splineSel == bitsSet(1, {0}));
    // The level is stored on the object itself, so the spline's 2 and the mesh's 3 do not affect
    // each other.
    EXPECT_EQ(shape->GetSubselState(), 2);
    EXPECT_EQ(objectOf<TriObject>("M")->GetSubselState(), 3);
}

TEST_F(LaterSceneBuiltins, RefuseWhatTheObjectDoesNotHaveWithoutChangingIt) {
    struct Refusal {
        const char* script;
        const char* message;
    };
    // In the first case knot 1 is valid and only knot 4 is not, so applying indices one at a time
    // would show up as a changed selection.
    const Refusal cases[] = {
        {"setKnotSelection s 1 #(1, 4)",
         "-- line 1: Runtime error: setKnotSelection: there is no knot 4\n"},
        {"setSegSelection s 1 #(3)",
         "-- line 1: Runtime error: setSegSelection: there is no segment 3\n"},
        {"setKnotSelection s 2 #(1)",
         "-- line 1: Runtime error: setKnotSelection: there is no spline 2\n"},
        {"setSubObjectLevel s 4",
         "-- line 1: Runtime error: setSubObjectLevel: the object has no sub-object level 4\n"},
        {"setSubObjectLevel (box name:\"B\") 1",
         "-- line 1: Runtime error: setSubObjectLevel: the object has no sub-object level 1\n"},
        {"setKnotSelection s 1",
         "-- line 1: Argument count error: setKnotSelection wanted 3, got 2\n"},
        {"getObjectTM 3", "-- line 1: getObjectTM: Unable to convert: 3 to type: <node>\n"},
    };
    // The shared helper does not fit here: every case needs the spline rebuilt with a known
    // selection, and the object is examined after the refusal.
    for (const Refusal& c : cases) {
        scene->resetScene();
        ASSERT_TRUE(run(shapeScript + "setKnotSelection s 1 #(2)").completed);
        const Outcome out = run(c.script);
        EXPECT_FALSE(out.completed) << c.script;
        EXPECT_EQ(out.printed, c.message) << c.script;
        auto* shape = objectOf<SplineShape>("S");
        // Knot 2 has index 1, so its bit is 3 * 1 + 1 = 4, and after the refusal it must still be
        // the only one set.
        EXPECT_TRUE(shape->shape.vertSel[0] == bitsSet(9, {4})) << c.script;
        EXPECT_EQ(shape->GetSubselState(), 0) << c.script;
    }
}

}  // namespace
