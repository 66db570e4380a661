/*
 * Runs the script primitives setmapspath, stripmapspath and collectmaps against real files in a
 * scratch directory and checks the references, the destination folder and the listener lines they
 * leave. A test writes its files, hangs bitmap textures, shader materials or light files on scene
 * nodes, invokes a primitive through call(), then reads the map names and dst back. The scene and
 * the manager's map directories are shared state, so the fixture resets both before and after a
 * test. The light collector keeps its entries from test to test, so tests count from the number
 * they found at the start.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/scene/bitmap_manager.h"
#include "host/scene/bitmap_tex.h"
#include "host/scene/box_object.h"
#include "host/scene/dx_shader_material.h"
#include "host/scene/interface.h"
#include "host/scene/material_value.h"
#include "host/scene/multi_mtl.h"
#include "host/scene/node_value.h"
#include "host/scene/std_mat.h"
#include "host/script/exceptions.h"
#include "host/script/listener.h"
#include "host/script/primitive.h"
#include "host/script/values.h"
#include "plugin/light_file_collector.h"
#include "tests/scratch_dir.h"

namespace {

Text text(const QString& s) {
    return fromQString(s);
}

QString qs(const TextChar* s) {
    return toQString(s);
}

QByteArray read(const QString& file) {
    return ScratchDir::read(file);
}

// Every test works in a directory of its own, made and removed by the
// fixture: "src" holds the scene's files, "dst" is where they go. The light
// collector outlives the tests (it only grows while the plug-in is loaded),
// so listener lines are read only where they name this test's directory.
class MapPathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene->resetScene();
        TheManager->setMapDirectories({});
        // A failed assertion in SetUp keeps the test body from running, so no test writes to an
        // invalid directory.
        ASSERT_TRUE(tmp.isValid());
        QDir().mkpath(dst());
    }
    void TearDown() override {
        // The map directories may point into this test's scratch directory, which goes away with
        // the fixture.
        scene->resetScene();
        TheManager->setMapDirectories({});
    }

    QString path(const QString& relative) const { return tmp.path(relative); }
    QString dst() const { return path(QStringLiteral("dst")); }
    QString dst(const char* file) const { return dst() + QLatin1Char('/') + QLatin1String(file); }
    QString write(const QString& relative, const QByteArray& bytes) const {
        return tmp.write(relative, bytes);
    }
    // Folders are listed along with files, so a stray folder shows up too. The default order is by
    // name, which the expected lists rely on.
    QStringList dstFiles() const {
        return QDir(dst()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    INode* node(TextView name, INode* parent = nullptr) {
        INode* created =
            scene->CreateObjectNode(std::make_unique<BoxObject>(1.0f, 1.0f, 1.0f), name);
        if (parent)
            parent->AttachChild(created);
        return created;
    }
    // A bitmap texture of that file, as the diffuse map of a new standard
    // material given to `target` (when there is one).
    std::shared_ptr<BitmapTex> texture(const QString& mapName, INode* target = nullptr) {
        // Without a target nothing here holds the material past the return, and the caller gets
        // the texture alone, for use as a library entry.
        auto material = NewDefaultStdMat();
        auto map = NewDefaultBitmapTex();
        map->SetMapName(text(mapName));
        material->SetSubTexmap(DIFFUSE_MAP, map.get());
        if (target)
            target->SetMtl(material);
        return map;
    }
    static AssetUser asset(const QString& name, AssetType type = AssetType::Bitmap) {
        return IAssetManager::GetInstance()->GetAsset(text(name), type);
    }

    // Calls a primitive by name; prints go to `printed`, keeping only the
    // lines that name this test's directory.
    Value* call(const char* name, std::vector<Value*> args) {
        // Throwing here turns a missing registration into a readable failure instead of a call
        // through a null pointer.
        Function* function = findFunction(fromUtf8(name));
        if (!function)
            throw std::runtime_error(std::string(name) + " is not registered");
        ListenerCapture capture;
        Value* result = function->apply(args.data(), static_cast<int>(args.size()));
        // Cleared after the call, so when the primitive throws, printed still holds the lines of
        // the call before.
        printed.clear();
        for (const QString& line : toQString(capture.text()).split(QLatin1Char('\n'))) {
            if (line.contains(tmp.path()))
                printed << line;
        }
        return result;
    }
    static Value* str(const QString& s) { return new String(text(s)); }
    static Value* key(Name* name) { return name; }

    Interface* scene = GetCOREInterface();
    ScratchDir tmp{"map-paths-XXXXXX"};
    QStringList printed;
};

// The type value stands in for everything from the dot on, and no dot is supplied: .tga gives
// wall.tga, tga gives walltga and an empty string gives wall. Leaving the keyword out keeps .png.
TEST_F(MapPathsTest, TypeReplacesTheExtensionExactlyAsGiven) {
    const QString wall = write(QStringLiteral("src/wall.png"), "png");
    struct Case {
        const char* type;  // null: no type keyword
        QString mapName;
        QString expected;
    };
    // The last two rows use a Windows path with no test file behind it. It is still cut at the
    // backslash and moved into dst.
    const Case cases[] = {
        {".tga", wall, dst("wall.tga")},
        {"tga", wall, dst("walltga")},
        {"", wall, dst("wall")},
        {nullptr, wall, dst("wall.png")},
        {".tga", QStringLiteral("C:\\old\\maps\\gone.png"), dst("gone.tga")},
        {"tga", QStringLiteral("C:\\old\\maps\\gone.png"), dst("gonetga")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type ? c.type : "(none)");
        auto map = texture(c.mapName, node(KT("Wall")));
        std::vector<Value*> args{str(dst())};
        // The marker ends the positional arguments; after it come pairs of a keyword name and its
        // value.
        if (c.type)
            args.insert(args.end(), {&keyarg_marker, n_type, new String(fromUtf8(c.type))});
        EXPECT_EQ(call("setmapspath", args), &ok);
        EXPECT_EQ(qs(map->GetMapName()), c.expected);
        // The texture is new in each row, so its count belongs to this call alone.
        EXPECT_EQ(map->wholeChangeNotices(), 1);
        // Drops this row's node, so the next call meets just its own texture.
        scene->resetScene();
    }
    // wall.png exists and was re-pointed, yet nothing is copied: this primitive changes
    // references, not files.
    EXPECT_TRUE(dstFiles().isEmpty());
}

TEST_F(MapPathsTest, StripCutsResolvedAndUnresolvedReferencesByRelativeTo) {
    const QString wall = write(QStringLiteral("src/wall.png"), "png");
    const QString gone = QStringLiteral("D:\\maps\\gone.png");
    struct Case {
        const char* what;
        QString mapName;
        std::vector<Value*> keywords;
        QString expected;
        int notices;
    };
    // Leaving relativeTo out gives the same result as true. The value matters just for a reference
    // that resolves to no file: false leaves the path of gone.png whole and sends no change
    // notice, while wall.png loses its path either way.
    const Case cases[] = {
        {"resolved, default", wall, {}, QStringLiteral("wall.png"), 1},
        {"resolved, relativeTo", wall, {n_relativeTo, &true_value}, QStringLiteral("wall.png"), 1},
        {"resolved, not relativeTo",
         wall,
         {n_relativeTo, &false_value},
         QStringLiteral("wall.png"),
         1},
        {"resolved, type", wall, {n_type, new String(KT(".jpg"))}, QStringLiteral("wall.jpg"), 1},
        {"unresolved, default", gone, {}, QStringLiteral("gone.png"), 1},
        {"unresolved, relativeTo",
         gone,
         {n_relativeTo, &true_value},
         QStringLiteral("gone.png"),
         1},
        {"unresolved, not relativeTo", gone, {n_relativeTo, &false_value}, gone, 0},
        {"resolved through a map directory",
         QStringLiteral("C:\\scene\\wall.png"),
         {},
         QStringLiteral("wall.png"),
         1},
    };
    // With src as a map directory, the wall.png under C:\scene resolves by its file name, while
    // gone.png is not in src and stays unresolved.
    TheManager->setMapDirectories({text(path(QStringLiteral("src")))});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto map = texture(c.mapName, node(KT("Wall")));
        std::vector<Value*> args;
        // The default rows pass an empty argument list, without even the marker.
        if (!c.keywords.empty()) {
            args.push_back(&keyarg_marker);
            args.insert(args.end(), c.keywords.begin(), c.keywords.end());
        }
        EXPECT_EQ(call("stripmapspath", args), &ok);
        EXPECT_EQ(qs(map->GetMapName()), c.expected);
        EXPECT_EQ(map->wholeChangeNotices(), c.notices);
        scene->resetScene();
    }
    // Stripping edits the reference and leaves the source file alone.
    EXPECT_EQ(read(wall), QByteArray("png"));
}

TEST_F(MapPathsTest, CollectCopiesIntoAFolderWithoutTrailingSeparator) {
    // The length is given because the data holds a zero byte, at which a plain C string would end.
    const QByteArray bytes("\x89PNG\r\n\x1a\n\0\xff", 10);
    const QString wall = write(QStringLiteral("src/wall.png"), bytes);
    // The extra folder level shows that the copies land flat in dst, without sub.
    const QString roof = write(QStringLiteral("src/sub/roof.jpg"), "jpg");
    const QString gone = QStringLiteral("D:\\maps\\gone.png");
    struct Case {
        const char* what;
        std::vector<Value*> keywords;
        QString wallAfter;
        QString roofAfter;
        QString goneAfter;
    };
    // Unlike setmapspath, collectmaps re-points references just when update is true, but it copies
    // in all three rows. With update, gone.png moves to the new folder even though there is no
    // file to copy.
    const Case cases[] = {
        {"update", {n_update, &true_value}, dst("wall.png"), dst("roof.jpg"), dst("gone.png")},
        {"no update", {}, wall, roof, gone},
        {"update, relativeTo",
         {n_update, &true_value, n_relativeTo, &true_value},
         QStringLiteral("wall.png"),
         QStringLiteral("roof.jpg"),
         QStringLiteral("gone.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each row, or the copies of the row before would satisfy the checks below.
        ASSERT_TRUE(QDir(dst()).removeRecursively() && QDir().mkpath(dst()));
        INode* parent = node(KT("House"));
        auto wallMap = texture(wall, parent);
        // Roof hangs under House, so the walk has to go down into child nodes to find roof.jpg.
        auto roofMap = texture(roof, node(KT("Roof"), parent));
        auto goneMap = texture(gone, node(KT("Shed")));
        std::vector<Value*> args{str(dst())};
        if (!c.keywords.empty()) {
            args.push_back(&keyarg_marker);
            args.insert(args.end(), c.keywords.begin(), c.keywords.end());
        }
        // Guards the premise of the test: the argument has no separator at its end, so the
        // primitive must add one when it builds dst/wall.png.
        ASSERT_FALSE(dst().endsWith(QLatin1Char('/')));
        EXPECT_EQ(call("collectmaps", args), &ok);
        EXPECT_EQ(printed, QStringList());
        EXPECT_EQ(qs(wallMap->GetMapName()), c.wallAfter);
        EXPECT_EQ(qs(roofMap->GetMapName()), c.roofAfter);
        EXPECT_EQ(qs(goneMap->GetMapName()), c.goneAfter);
        // Only files that exist are copied, byte for byte.
        EXPECT_EQ(dstFiles(),
                  QStringList({QStringLiteral("roof.jpg"), QStringLiteral("wall.png")}));
        EXPECT_EQ(read(dst("wall.png")), bytes);
        EXPECT_EQ(read(dst("roof.jpg")), QByteArray("jpg"));
        scene->resetScene();
    }
}

TEST_F(MapPathsTest, SetWithoutUpdateChangesAndCopiesNothingButStillMeetsLights) {
    const QString wall = write(QStringLiteral("src/wall.png"), "png");
    const QString lamp = write(QStringLiteral("lights/Lamp.IES"), "ies");
    auto map = texture(wall, node(KT("Wall")));
    // A node with no object can still carry auxiliary files, which is how the light file gets into
    // the scene.
    INode* light = scene->CreateObjectNode(nullptr, KT("Light"));
    light->addAuxFile(asset(lamp, AssetType::Photometric));
    // Entries of earlier tests are still in the collector, so this test's own start at this index.
    const int before = lightFileCollector.count();

    // Updating is the default for setmapspath, so it has to be turned off by keyword here.
    EXPECT_EQ(call("setmapspath", {str(dst()), &keyarg_marker, n_update, &false_value}), &ok);
    EXPECT_EQ(qs(map->GetMapName()), wall);
    EXPECT_EQ(map->wholeChangeNotices(), 0);
    EXPECT_TRUE(dstFiles().isEmpty());
    ASSERT_EQ(lightFileCollector.count(), before + 1);
    // names() gives the lower-cased name and realPath() the path in its true case, which a
    // case-sensitive file system needs for opening the file.
    EXPECT_EQ(qs(lightFileCollector.names()[before]), lamp.toLower());
    EXPECT_EQ(toQString(lightFileCollector.realPath(before)), lamp);
}

TEST_F(MapPathsTest, ShaderMaterialFilesAreCollectedAndMovedOnlyWhenCopied) {
    const QString normal = write(QStringLiteral("src/normal.dds"), "normal");
    const QString soft = write(QStringLiteral("src/soft.png"), "soft");
    const QString effectFile = write(QStringLiteral("src/fx/water.fx"), "effect");
    const QString missing = path(QStringLiteral("src/missing.dds"));
    auto makeMaterial = [&] {
        auto material = std::make_shared<DxShaderMaterial>(KT("Water"));
        // Slot 1 is left without a bitmap, so the walk must step over an empty slot between two
        // filled ones.
        material->setNumberOfEffectBitmaps(3);
        const PBBitmap normalMap{BitmapInfo(text(normal))}, missingMap{BitmapInfo(text(missing))};
        const PBBitmap softMap{BitmapInfo(text(soft))};
        material->SetEffectBitmap(0, &normalMap);
        material->SetEffectBitmap(2, &missingMap);
        material->SetSoftwareRenderBitmap(&softMap);
        material->SetEffectFile(asset(effectFile, AssetType::Other));
        node(KT("Pool"))->SetMtl(material);
        return material;
    };
    // Lists the effect bitmaps by slot, then the software render bitmap, then the effect file, so
    // the expected lists have five entries.
    auto names = [](DxShaderMaterial& m) {
        QStringList list;
        for (int i = 0; i < m.GetNumberOfEffectBitmaps(); ++i) {
            const PBBitmap* bitmap = m.GetEffectBitmap(i);
            list << (bitmap ? qs(bitmap->bi.Name()) : QStringLiteral("(none)"));
        }
        list << qs(m.GetSoftwareRenderBitmap()->bi.Name())
             << toQString(m.GetEffectFile().GetFileName());
        return list;
    };

    auto collected = makeMaterial();
    EXPECT_EQ(call("collectmaps", {str(dst()), &keyarg_marker, n_update, &true_value}), &ok);
    // missing.dds would lie in the scratch directory, so the message about it passes the filter in
    // call().
    EXPECT_EQ(printed, QStringList(QStringLiteral("Can't copy file: ") + missing));
    // Slot 2 keeps its old path despite update, since its file could not be copied. A bitmap
    // texture with a missing file behaves otherwise: gone.png is moved in the collecting test
    // above.
    EXPECT_EQ(names(*collected), QStringList({dst("normal.dds"), QStringLiteral("(none)"), missing,
                                              dst("soft.png"), dst("water.fx")}));
    EXPECT_EQ(read(dst("normal.dds")), QByteArray("normal"));
    EXPECT_EQ(read(dst("soft.png")), QByteArray("soft"));
    EXPECT_EQ(read(dst("water.fx")), QByteArray("effect"));

    // Re-pointing does not ask whether the files exist.
    scene->resetScene();
    // A new material is needed because the first one already points into dst.
    auto stripped = makeMaterial();
    EXPECT_EQ(call("stripmapspath", {&keyarg_marker, n_type, new String(KT(".tga"))}), &ok);
    // The type applies to the effect file as well, so water.fx becomes water.tga.
    EXPECT_EQ(names(*stripped),
              QStringList({QStringLiteral("normal.tga"), QStringLiteral("(none)"),
                           QStringLiteral("missing.tga"), QStringLiteral("soft.tga"),
                           QStringLiteral("water.tga")}));
}

TEST_F(MapPathsTest, LightFilesAreKeptLowerCasedAndCopiedFromTheirRealPath) {
    const QString lamp = write(QStringLiteral("IES/Lamp.IES"), "lamp");
    const QString readme = write(QStringLiteral("x.ies/readme.txt"), "readme");
    const QString notes = write(QStringLiteral("IES/notes.txt"), "notes");
    const QString foreign = QStringLiteral("C:\\IES\\Lamp.IES");
    INode* lights = scene->CreateObjectNode(nullptr, KT("Lights"));
    // Five files go in and three are kept. The inactive and viewport flags make no difference to
    // the result, notes.txt, the one entry of type Other, is left out, and the upper-case spelling
    // of Lamp.IES falls together with the first entry.
    lights->addAuxFile(asset(lamp, AssetType::Photometric), AUX_FILES_INACTIVE);
    lights->addAuxFile(asset(readme, AssetType::Photometric), AUX_FILES_VIEWPORT);
    lights->addAuxFile(asset(notes, AssetType::Other));
    lights->addAuxFile(asset(foreign, AssetType::Photometric));
    // The same file under another case is the same light file.
    lights->addAuxFile(asset(lamp.toUpper(), AssetType::Photometric));
    const int before = lightFileCollector.count();

    // Even a call that copies nothing records the light files it meets.
    EXPECT_EQ(call("stripmapspath", {}), &ok);
    ASSERT_EQ(lightFileCollector.count(), before + 3);
    EXPECT_EQ(qs(lightFileCollector.names()[before]), lamp.toLower());
    EXPECT_EQ(qs(lightFileCollector.names()[before + 1]), readme.toLower());
    // A Windows path is kept although no file of the test stands behind it.
    EXPECT_EQ(qs(lightFileCollector.names()[before + 2]), QStringLiteral("c:\\ies\\lamp.ies"));

    // A later call limited to a node without lights still copies them all.
    INode* plain = node(KT("Plain"));
    // The node keyword narrows the walk, not the collector: the files recorded by the call above
    // are copied now. Entries of earlier tests name directories that are gone, so they add nothing
    // to dst.
    EXPECT_EQ(call("collectmaps", {str(dst()), &keyarg_marker, n_node, MAXNode::intern(plain)}),
              &ok);
    EXPECT_EQ(lightFileCollector.count(), before + 3);
    // The copy takes its name from the real path, hence Lamp.IES and not lamp.ies.
    EXPECT_EQ(dstFiles(), QStringList({QStringLiteral("Lamp.IES"), QStringLiteral("readme.txt")}));
    EXPECT_EQ(read(dst("Lamp.IES")), QByteArray("lamp"));
    EXPECT_EQ(read(dst("readme.txt")), QByteArray("readme"));
    EXPECT_EQ(printed, QStringList());
}

TEST_F(MapPathsTest, AFailedCopyLeavesTheReferenceWhereItsFileIs) {
    const QString wall = write(QStringLiteral("src/wall.png"), "wall");
    const QString roof = write(QStringLiteral("src/roof.png"), "roof");
    QDir().mkpath(dst("wall.png"));  // a folder where the copy should go
    auto wallMap = texture(wall, node(KT("Wall")));
    auto roofMap = texture(roof, node(KT("Roof")));

    EXPECT_EQ(call("collectmaps", {str(dst()), &keyarg_marker, n_update, &true_value}), &ok);
    EXPECT_EQ(printed, QStringList(QStringLiteral("Can't copy file: ") + wall));
    // The failed file keeps its reference without a notice, and the walk still copies and
    // re-points roof.png.
    EXPECT_EQ(qs(wallMap->GetMapName()), wall);
    EXPECT_EQ(wallMap->wholeChangeNotices(), 0);
    EXPECT_EQ(qs(roofMap->GetMapName()), dst("roof.png"));
    EXPECT_EQ(roofMap->wholeChangeNotices(), 1);
    EXPECT_EQ(read(dst("roof.png")), QByteArray("roof"));
}

// Both files want dst/wall.png. The one met first gets it; the second is reported, stays uncopied
// and keeps its reference, since pointing it at the first file would show the wrong picture.
TEST_F(MapPathsTest, ASecondFileOfTheSameNameDoesNotReplaceTheFirstInOneCall) {
    const QString first = write(QStringLiteral("a/wall.png"), "first");
    const QString second = write(QStringLiteral("b/wall.png"), "second");
    auto firstMap = texture(first, node(KT("A")));
    auto secondMap = texture(second, node(KT("B")));

    EXPECT_EQ(call("collectmaps", {str(dst()), &keyarg_marker, n_update, &true_value}), &ok);
    EXPECT_EQ(printed, QStringList(QStringLiteral("Can't copy file: ") + second));
    EXPECT_EQ(read(dst("wall.png")), QByteArray("first"));
    EXPECT_EQ(qs(firstMap->GetMapName()), dst("wall.png"));
    EXPECT_EQ(qs(secondMap->GetMapName()), second);

    // A later call refreshes the folder with what it collects.
    EXPECT_EQ(call("collectmaps", {str(dst()), &keyarg_marker, n_update, &true_value, n_material,
                                   MAXMaterial::make(secondMap.get())}),
              &ok);
    EXPECT_EQ(printed, QStringList());
    EXPECT_EQ(read(dst("wall.png")), QByteArray("second"));
    EXPECT_EQ(qs(secondMap->GetMapName()), dst("wall.png"));
}

TEST_F(MapPathsTest, CollectingIntoTheFilesOwnFolderLeavesTheFileWhole) {
    // Source and destination are the same file here; deleting the destination before copying would
    // destroy the source.
    const QString wall = write(QStringLiteral("dst/wall.png"), "wall");
    auto map = texture(wall, node(KT("Wall")));
    // The slash at the end must not be doubled either, or the map name would differ from wall.
    EXPECT_EQ(call("collectmaps",
                   {str(dst() + QStringLiteral("/")), &keyarg_marker, n_update, &true_value}),
              &ok);
    EXPECT_EQ(printed, QStringList());
    EXPECT_EQ(read(wall), QByteArray("wall"));
    EXPECT_EQ(qs(map->GetMapName()), wall);
}

TEST_F(MapPathsTest, NodeAndMaterialKeywordsChooseWhatIsVisited) {
    const QString file = write(QStringLiteral("src/wall.png"), "png");
    // A parent without a material: its children, their children and its
    // own auxiliary files are still visited.
    INode* parent = node(KT("Parent"));
    const QString lamp = write(QStringLiteral("src/parent.ies"), "ies");
    parent->addAuxFile(asset(lamp, AssetType::Photometric));
    INode* child = node(KT("Child"), parent);
    INode* grandchild = node(KT("Grandchild"), child);
    INode* other = node(KT("Other"));
    auto childMap = texture(file, child);
    auto grandchildMap = texture(file, grandchild);
    auto otherMap = texture(file, other);
    auto libraryMap = texture(file);
    // This texture belongs to no node, so it is reached through the scene's material list.
    scene->GetSceneMtls()->Add(libraryMap.get());
    // Textures inside a multi-material's sub-materials.
    auto multi = NewDefaultMultiMtl();
    // Slot 0 stays empty and the texture sits in the bump channel, so the walk may stop neither at
    // an empty slot nor at the diffuse map.
    multi->SetNumSubMtls(2);
    auto inner = NewDefaultStdMat();
    auto innerMap = NewDefaultBitmapTex();
    innerMap->SetMapName(text(file));
    inner->SetSubTexmap(BUMP_MAP, innerMap.get());
    multi->SetSubMtlAndName(1, inner.get(), KT("inner"));
    scene->GetSceneMtls()->Add(multi.get());

    // The order matters: moved in the table below is indexed the same way.
    const std::vector<std::shared_ptr<BitmapTex>> maps{childMap, grandchildMap, otherMap,
                                                       libraryMap, innerMap};
    struct Case {
        const char* what;
        std::vector<Value*> keywords;
        std::vector<bool> moved;  // per map above
    };
    // A node brings its whole subtree but not its siblings. When node and material are both given,
    // the node decides: otherMap moves and innerMap does not. With neither, the nodes and the
    // scene's material list are both walked.
    const Case cases[] = {
        {"node", {n_node, MAXNode::intern(parent)}, {true, true, false, false, false}},
        {"node and material",
         {n_node, MAXNode::intern(other), n_material, MAXMaterial::make(multi.get())},
         {false, false, true, false, false}},
        {"material",
         {n_material, MAXMaterial::make(multi.get())},
         {false, false, false, false, true}},
        {"texture",
         {n_material, MAXMaterial::make(libraryMap.get())},
         {false, false, false, true, false}},
        {"scene", {}, {true, true, true, true, true}},
    };
    const int before = lightFileCollector.count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows before this one may have moved some of the textures, so all five start again from
        // the source path.
        for (const auto& map : maps)
            map->SetMapName(text(file));
        std::vector<Value*> args{str(dst())};
        if (!c.keywords.empty()) {
            args.push_back(&keyarg_marker);
            args.insert(args.end(), c.keywords.begin(), c.keywords.end());
        }
        EXPECT_EQ(call("setmapspath", args), &ok);
        for (size_t i = 0; i < maps.size(); ++i)
            EXPECT_EQ(qs(maps[i]->GetMapName()), c.moved[i] ? dst("wall.png") : file) << i;
    }
    // Parent is visited by the first and the last row, yet parent.ies is recorded once.
    ASSERT_EQ(lightFileCollector.count(), before + 1);
    EXPECT_EQ(toQString(lightFileCollector.realPath(before)), lamp);
}

TEST_F(MapPathsTest, BadCallsFailBeforeAnythingChanges) {
    const QString wall = write(QStringLiteral("src/wall.png"), "png");
    auto map = texture(wall, node(KT("Wall")));
    struct Case {
        const char* name;
        std::vector<Value*> args;
        const char* conversionType;  // null: an argument count error
        int wanted;
        int got;
    };
    // Arguments after the marker are not counted, so two folders with a keyword are reported as 2
    // where 1 is wanted. Where a good folder comes first, the bad keyword value must still be
    // found before any reference is changed.
    const Case cases[] = {
        {"collectmaps", {}, nullptr, 1, 0},
        {"collectmaps",
         {str(dst()), str(dst()), &keyarg_marker, n_update, &true_value},
         nullptr,
         1,
         2},
        {"stripmapspath", {str(dst())}, nullptr, 0, 1},
        {"setmapspath", {}, nullptr, 1, 0},
        {"collectmaps", {new Integer(3)}, "String", 0, 0},
        {"setmapspath", {str(dst()), &keyarg_marker, n_node, new Integer(1)}, "<node>", 0, 0},
        {"setmapspath", {str(dst()), &keyarg_marker, n_material, str(dst())}, "Material", 0, 0},
        {"stripmapspath", {&keyarg_marker, n_relativeTo, str(dst())}, "Boolean", 0, 0},
        {"collectmaps", {str(dst()), &keyarg_marker, n_type, new Integer(1)}, "String", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            call(c.name, c.args);
            ADD_FAILURE() << "no error";
        } catch (const ArgCountError& error) {
            EXPECT_EQ(c.conversionType, nullptr);
            EXPECT_EQ(toUtf8(error.functionName), c.name);
            EXPECT_EQ(error.wanted, c.wanted);
            EXPECT_EQ(error.got, c.got);
        } catch (const ConversionError& error) {
            // Stops here before the next check would compare a string with null.
            ASSERT_NE(c.conversionType, nullptr);
            EXPECT_EQ(toUtf8(error.typeName), c.conversionType);
        }
    }
    EXPECT_EQ(qs(map->GetMapName()), wall);
    EXPECT_TRUE(dstFiles().isEmpty());
}

}  // namespace
