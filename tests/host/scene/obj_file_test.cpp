/*
 * Exercises writeObjFile and readObjFile on real files in a scratch directory that the fixture
 * creates before a test body runs. Meshes are written and read back, hand-written text probes the
 * face syntax and the error messages, and a refused write is checked to leave an older file as it
 * was. Both functions return a success flag and put the reason for a failure in an error string,
 * which the tests print when a call unexpectedly fails. The tests share one directory and stay
 * apart by using different file names.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "host/scene/mesh_builders.h"
#include "host/scene/obj_file.h"
#include "tests/scratch_dir.h"

namespace {

class ObjFileTest : public ::testing::Test {
  protected:
    // mkpath also succeeds when the directory already exists, so repeated runs work. A fatal
    // failure here makes gtest skip the test body.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(dir)); }

    // Replaces the file's whole content, so a loop can reuse one name. The QFile closes when it
    // goes out of scope, which puts the text on disk before the caller hands the path to the
    // reader.
    QString write(const char* name, const char* content) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }

    const QString dir = QString::fromUtf8(kalderTestScratch) + QStringLiteral("/obj");
};

// Reduces a mesh to its corner indices, so that comparisons ignore edge visibility and whatever
// else a Face carries.
std::vector<std::array<std::uint32_t, 3>> faceCorners(const Mesh& mesh) {
    std::vector<std::array<std::uint32_t, 3>> corners;
    for (const Face& face : mesh.faces)
        corners.push_back({face.v[0], face.v[1], face.v[2]});
    return corners;
}

TEST_F(ObjFileTest, WrittenMeshesReadBackWithTheirNames) {
    Mesh plane = planeGrid(2.0f, 3.0f, 2, 1);
    // The vertices are compared exactly after the round trip, so the text must carry enough digits
    // to restore the same float. 0.1f has no finite short binary form, and the other two values
    // are very large and very small.
    plane.verts[4] = {0.1f, -123456.789f, 1e-7f};
    // The first name holds a space and two non-ASCII letters, so both the parsing of the name and
    // the text encoding are put to the test.
    const std::vector<NamedMesh> written = {
        {KT("Plane \u00e9t\u00e9"), plane},
        {KT("Triangle"),
         meshFromLists({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 5.0f}}, {{0, 1, 2}})},
    };
    const QString path = dir + QStringLiteral("/roundtrip.obj");
    QString error;
    ASSERT_TRUE(writeObjFile(path, written, error)) << error.toStdString();
    std::vector<NamedMesh> read;
    ASSERT_TRUE(readObjFile(path, read, error)) << error.toStdString();
    ASSERT_EQ(read.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read[i].name, written[i].name);
        EXPECT_EQ(read[i].mesh.verts, written[i].mesh.verts);
        EXPECT_EQ(faceCorners(read[i].mesh), faceCorners(written[i].mesh));
        // The reader must also size the selection sets to the mesh it built, with one entry for a
        // face or a vertex.
        EXPECT_EQ(read[i].mesh.faceSel.GetSize(), read[i].mesh.getNumFaces());
        EXPECT_EQ(read[i].mesh.vertSel.GetSize(), read[i].mesh.getNumVerts());
    }
}

TEST_F(ObjFileTest, ReadsFansNegativeIndicesAndVerticesOfOtherObjects) {
    // The first face mixes the entry forms v/vt, v/vt/vn and v//vn with -1, which counts back from
    // the latest vertex and so means vertex 4 here. The second object's face uses file-wide
    // numbers: 5 is its own vertex, while 1 and 2 were declared before its "o" line.
    const QString path = write("shapes.obj",
                               "# corners first\n"
                               "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                               "vt 0 0\n"
                               "f 1/1 2/1/1 3//1 -1\n"
                               "o Second\n"
                               "v 5 5 5\n"
                               "f 5 1 2\n");
    std::vector<NamedMesh> read;
    QString error;
    ASSERT_TRUE(readObjFile(path, read, error)) << error.toStdString();
    ASSERT_EQ(read.size(), 2u);
    // Geometry that comes before the first "o" line is named after the file, without its
    // extension.
    EXPECT_EQ(toUtf8(read[0].name), "shapes");
    const std::vector<std::array<std::uint32_t, 3>> fan = {{0, 1, 2}, {0, 2, 3}};
    EXPECT_EQ(faceCorners(read[0].mesh), fan);
    // The quad is cut along 0-2. That diagonal is edge 2 of the first triangle and edge 0 of the
    // second, so both are hidden, while the outer edges 0-1 and 3-0 stay visible.
    EXPECT_TRUE(read[0].mesh.faces[0].getEdgeVis(0));
    EXPECT_FALSE(read[0].mesh.faces[0].getEdgeVis(2));
    EXPECT_FALSE(read[0].mesh.faces[1].getEdgeVis(0));
    EXPECT_TRUE(read[0].mesh.faces[1].getEdgeVis(2));

    EXPECT_EQ(toUtf8(read[1].name), "Second");
    // Vertices are renumbered in the order the face names them: 5, 1, 2 become 0, 1, 2, and the
    // two borrowed ones are copied into this mesh.
    const std::vector<Point3> copied = {{5.0f, 5.0f, 5.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    EXPECT_EQ(read[1].mesh.verts, copied);
    const std::vector<std::array<std::uint32_t, 3>> face = {{0, 1, 2}};
    EXPECT_EQ(faceCorners(read[1].mesh), face);
}

TEST_F(ObjFileTest, RefusesMalformedFilesNamingTheLine) {
    struct Case {
        const char* content;
        const char* message;
    };
    // Indices in the file start at 1, so with three vertices 0 and 4 name nothing, and -4 counts
    // back past the first. 1e39 is beyond the largest float, about 3.4e38, and must be refused
    // rather than become infinity.
    const Case cases[] = {
        {"v 1 2\n", "line 1: a vertex needs three coordinates"},
        {"v 0 0 0\nv 1 x 2\n", "line 2: bad coordinate \"x\""},
        {"v nan 0 0\n", "line 1: bad coordinate"},
        {"v 1e39 0 0\n", "line 1: bad coordinate"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs three vertices"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "line 4: face entry \"4\" names no vertex"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "face entry \"0\" names no vertex"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 -4\n", "face entry \"-4\" names no vertex"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 /3\n", "face entry \"/3\" names no vertex"},
        {"# nothing\n\n", "no vertices"},
    };
    for (const Case& c : cases) {
        const QString path = write("bad.obj", c.content);
        // Starts with a leftover entry, because a failed read must empty the output list and not
        // just leave it alone.
        std::vector<NamedMesh> read = {{KT("stale"), Mesh()}};
        QString error;
        EXPECT_FALSE(readObjFile(path, read, error)) << c.content;
        EXPECT_TRUE(read.empty());
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
    }
    std::vector<NamedMesh> read;
    QString error;
    EXPECT_FALSE(readObjFile(dir + QStringLiteral("/missing.obj"), read, error));
    EXPECT_TRUE(error.startsWith(QLatin1String("cannot open"))) << error.toStdString();
}

TEST_F(ObjFileTest, WritesNothingItCouldNotReadBack) {
    const QString path = write("kept.obj", "v 0 0 0\n");
    Mesh broken =
        meshFromLists({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, {{0, 1, 2}});
    // Index 3 is one past the last of the three vertices.
    broken.faces[0].v[2] = 3;
    QString error;
    EXPECT_FALSE(writeObjFile(path, {{KT("Broken"), broken}}, error));
    EXPECT_TRUE(error.contains(QLatin1String("missing vertex"))) << error.toStdString();
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The old bytes must survive, so the writer has to find the bad index before it destroys the
    // existing content.
    EXPECT_EQ(kept.readAll(), QByteArray("v 0 0 0\n"));
    EXPECT_FALSE(writeObjFile(dir + QStringLiteral("/no/such/dir/x.obj"), {}, error));
}

}  // namespace

namespace {

// One triangle with texture coordinates in map channel 1, another without.
std::vector<NamedMesh> texturedAndPlain(bool brokenTextureFace) {
    Mesh textured =
        meshFromLists({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, {{0, 1, 2}});
    textured.setNumTVerts(3);
    textured.setNumTVFaces(1);
    textured.tVert(1) = Point3(1.0f, 0.0f, 0.5f);
    textured.tVert(2) = Point3(0.0f, 1.0f, 0.5f);
    // The texture corners run backwards, 2 1 0, so that vertex and texture numbers differ in the
    // output and a mix-up would show. In the broken variant, 3 is one past the last texture
    // vertex.
    textured.tvFace(0).t[0] = 2;
    textured.tvFace(0).t[1] = 1;
    textured.tvFace(0).t[2] = brokenTextureFace ? 3 : 0;
    return {
        {KT("Textured"), textured},
        {KT("Textured2"), textured},
        {KT("Plain"),
         meshFromLists({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}}, {{0, 1, 2}})}};
}

}  // namespace

TEST_F(ObjFileTest, TextureCoordinatesAreWrittenAsVtLinesAndFaceEntries) {
    QString error;
    const QString path = dir + QStringLiteral("/textured.obj");
    ASSERT_TRUE(writeObjFile(path, texturedAndPlain(false), error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Numbers in the file are one higher than in the mesh: corner 0 with texture vertex 2 becomes
    // 1/3. In the second object both counts are shifted by the three already written, which gives
    // 4/6.
    EXPECT_TRUE(text.contains("vt 0 0 0\nvt 1 0 0.5\nvt 0 1 0.5\nf 1/3 2/2 3/1\n"));
    // The second object's entries count on from the first's vertices.
    EXPECT_TRUE(text.contains("f 4/6 5/5 6/4\n"));
    EXPECT_TRUE(text.contains("o Plain\nv 0 0 0\nv 1 0 0\nv 1 1 0\nf 7 8 9\n"));
    std::vector<NamedMesh> read;
    EXPECT_TRUE(readObjFile(path, read, error)) << error.toStdString();

    // A texture face naming a missing texture vertex: no texture data at all.
    ASSERT_TRUE(writeObjFile(path, texturedAndPlain(true), error)) << error.toStdString();
    // QFile cannot be opened twice, so it is closed first; reopening also moves the read position
    // back to the start of the rewritten file.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("vt"));
}
