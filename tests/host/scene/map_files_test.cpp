/*
 * Tests the way from a map's name to its file, and the objects that hold such files. Names are
 * split and completed, looked up directly or in the map directories of TheManager, and copied with
 * CopyFile. Further tests cover effect bitmaps of shader materials, auxiliary files of nodes, the
 * scene's material library, the class directory, the name table and script values for materials.
 * The map directories and the scene are shared by the whole process, so the fixture clears the
 * first and the scene tests call resetScene before they start.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <string>
#include <vector>

#include "host/scene/bitmap_manager.h"
#include "host/scene/bitmap_tex.h"
#include "host/scene/class_directory.h"
#include "host/scene/dx_shader_material.h"
#include "host/scene/interface.h"
#include "host/scene/material_value.h"
#include "host/scene/name_tab.h"
#include "host/scene/std_mat.h"
#include "host/script/exceptions.h"
#include "host/script/values.h"
#include "host/win/copy_file.h"
#include "tests/scratch_dir.h"

namespace {

Text text(const QString& s) {
    return fromQString(s);
}

// A fresh directory per test, removed with the fixture, and no map directories.
class MapFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        // Directories left by an earlier test could otherwise resolve names that are expected to
        // be missing.
        TheManager->setMapDirectories({});
    }
    void TearDown() override { TheManager->setMapDirectories({}); }

    QString path(const QString& relative) const { return tmp.path(relative); }
    // Returns the full path of the written file, which the lookup test uses as the expected
    // result.
    QString write(const QString& relative, const QByteArray& bytes) const {
        return tmp.write(relative, bytes);
    }
    // For a path without a readable file the copy cases expect a fixed marker text, which tells it
    // apart from an empty file.
    static QByteArray read(const QString& file) { return ScratchDir::read(file); }

    ScratchDir tmp{"map-files-XXXXXX"};
};

TEST(BitmapFileNames, SplitAtTheLastSeparatorOfEitherKindAndTheLastDot) {
    struct Case {
        const char* name;
        const char* path;
        const char* file;
        const char* ext;
    };
    // The folder keeps its separator and the extension its dot, so the three parts joined give the
    // name again. In the third case the later separator wins, and wall.tar.gz is cut at its last
    // dot. A dot inside a folder name is not a cut, and a name that begins with its only dot is
    // all extension.
    const Case cases[] = {
        {"D:\\maps\\wall.png", "D:\\maps\\", "wall", ".png"},
        {"/srv/maps/wall.png", "/srv/maps/", "wall", ".png"},
        {"maps\\sub/wall.tar.gz", "maps\\sub/", "wall.tar", ".gz"},
        {"wall", "", "wall", ""},
        {"dir.v2/wall", "dir.v2/", "wall", ""},
        {".hidden", "", "", ".hidden"},
        {"folder/", "folder/", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text path, file, ext;
        BMMSplitFilename(fromUtf8(c.name), &path, &file, &ext);
        EXPECT_EQ(toUtf8(path), c.path);
        EXPECT_EQ(toUtf8(file), c.file);
        EXPECT_EQ(toUtf8(ext), c.ext);
    }
    Text file;
    // Parts the caller does not want may be null.
    BMMSplitFilename(KT("a/b.c"), nullptr, &file, nullptr);
    EXPECT_EQ(toUtf8(file), "b");
}

TEST(BitmapFileNames, AppendASlashOnlyWhereNoSeparatorEnds) {
    // The added separator is a forward slash even after backslashes. An empty path stays empty; a
    // slash there would turn it into the root directory.
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\maps", "D:\\maps/"},
        {"D:\\maps\\", "D:\\maps\\"},
        {"/srv/maps", "/srv/maps/"},
        {"/srv/maps/", "/srv/maps/"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // A copy, because BMMAppendSlash changes its argument in place.
        Text path = fromUtf8(c.first);
        BMMAppendSlash(path);
        EXPECT_EQ(toUtf8(path), c.second) << c.first;
    }
}

TEST_F(MapFilesTest, FullNamesComeFromTheNameItselfOrTheMapDirectoriesInOrder) {
    // roof.png exists in both directories to show which one wins, door.png just in the second, and
    // gate.png is a folder with a file's name. The own folder is not among the map directories.
    const QString own = write(QStringLiteral("own/wall.png"), "own");
    const QString first = write(QStringLiteral("first/roof.png"), "first");
    write(QStringLiteral("second/roof.png"), "second");
    const QString onlySecond = write(QStringLiteral("second/door.png"), "door");
    QDir().mkpath(path(QStringLiteral("second/gate.png")));
    TheManager->setMapDirectories(
        {text(path(QStringLiteral("first"))), text(path(QStringLiteral("second")))});
    struct Case {
        QString name;
        QString found;  // empty: not resolved
    };
    // A full path that exists is taken as it is. Otherwise the folder part is dropped, with either
    // kind of separator, and the bare name is tried in the directories in order: roof.png is found
    // in the first, door.png in the second.
    const Case cases[] = {
        {own, own},
        {QStringLiteral("roof.png"), first},
        {QStringLiteral("C:\\scenes\\textures\\roof.png"), first},
        {QStringLiteral("elsewhere/door.png"), onlySecond},
        {QStringLiteral("missing.png"), QString()},
        {QStringLiteral("gate.png"), QString()},  // a directory is no file
        {path(QStringLiteral("own")), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(toQString(TheManager->findMapFile(text(c.name))), c.found);
        BitmapInfo info(text(c.name));
        EXPECT_EQ(BMMGetFullFilename(&info), !c.found.isEmpty());
        // On success the info's name becomes the found path; on failure the name it was given
        // stays.
        EXPECT_EQ(toQString(info.Name()), c.found.isEmpty() ? c.name : c.found);
        EXPECT_EQ(info.GetAsset().GetType(), AssetType::Bitmap);
        const AssetUser asset =
            IAssetManager::GetInstance()->GetAsset(text(c.name), AssetType::Photometric);
        // The asset keeps the name as given and resolves the path separately, so a missing file
        // still has its name. The lookup works for the photometric type as for bitmaps.
        EXPECT_EQ(toQString(asset.GetFileName()), c.name);
        EXPECT_EQ(toQString(asset.GetFullFilePath()), c.found);
        // Looks at the name alone, without the map directories: roof.png is no file here although
        // findMapFile finds it.
        EXPECT_EQ(BMMIsFile(text(c.name)), c.name == own);
    }
}

TEST_F(MapFilesTest, CopyFileReplacesWholeFilesAndRefusesWhatWouldLoseData) {
    // The zero byte in the middle would end the contents at four bytes if the length were not
    // given; it also shows a copy that stops at a zero.
    const QString source = write(QStringLiteral("src/wall.png"), QByteArray("\x89PNG\0\1\2", 7));
    const QString existing = write(QStringLiteral("out/old.png"), "old contents");
    const QString fresh = path(QStringLiteral("out/wall.png"));
    QDir().mkpath(path(QStringLiteral("out/dir.png")));
    struct Case {
        const char* what;
        QString from;
        QString to;
        BOOL failIfExists;
        BOOL result;
        QByteArray targetAfter;
    };
    // The cases run in order and build on each other. The first creates out/wall.png, which the
    // missing-source case expects to find unharmed, and the existing target is kept once before it
    // is replaced. The expected bytes are read while the table is built, before the first copy.
    const Case cases[] = {
        {"new file", source, fresh, TRUE, TRUE, read(source)},
        {"existing kept when asked", source, existing, TRUE, FALSE, "old contents"},
        {"existing replaced", source, existing, FALSE, TRUE, read(source)},
        {"onto itself", source, source, FALSE, FALSE, read(source)},
        {"onto itself by another path", source, path(QStringLiteral("out/../src/wall.png")), FALSE,
         FALSE, read(source)},
        {"missing source", path(QStringLiteral("src/none.png")), fresh, FALSE, FALSE, read(source)},
        {"directory source", path(QStringLiteral("out")), path(QStringLiteral("x.png")), FALSE,
         FALSE, "<missing>"},
        {"directory target", source, path(QStringLiteral("out/dir.png")), FALSE, FALSE,
         "<missing>"},
        {"missing target folder", source, path(QStringLiteral("none/wall.png")), FALSE, FALSE,
         "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary texts live until the call has returned, so the pointers stay valid for it.
        EXPECT_EQ(CopyFile(text(c.from).c_str(), text(c.to).c_str(), c.failIfExists), c.result);
        EXPECT_EQ(read(c.to), c.targetAfter);
    }
    // Compared with the literal once more, since copying a file onto itself could have emptied it.
    EXPECT_EQ(read(source), QByteArray("\x89PNG\0\1\2", 7));
}

TEST(ShaderMaterial, OffersItsFilesThroughTheEffectInterface) {
    auto material = std::make_shared<DxShaderMaterial>(KT("Water"));
    EXPECT_EQ(material->SuperClassID(), MATERIAL_SUPER_CLASS);
    // GetInterface gives null for an ID the object does not offer, as the two checks below show,
    // so callers have to test the pointer.
    auto* effect = static_cast<EffectInterface*>(material->GetInterface(EFFECT_INTERFACE_ID));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetID(), EFFECT_INTERFACE_ID);
    EXPECT_EQ(material->GetInterface(Interface_ID(0x55B3201D, 0)), nullptr);
    EXPECT_EQ(NewDefaultStdMat()->GetInterface(EFFECT_INTERFACE_ID), nullptr);

    // Creates slots 0 and 1, both empty until a bitmap is set.
    material->setNumberOfEffectBitmaps(2);
    PBBitmap waves(BitmapInfo(KT("waves.dds")));
    effect->SetEffectBitmap(1, &waves);
    // Slot 2 is past the end: the call is ignored and does not add a slot, as the count below
    // shows.
    effect->SetEffectBitmap(2, &waves);
    // Changed after it was set. Slot 1 still says waves.dds, so the material holds its own copy.
    waves.bi.SetName(KT("changed.dds"));
    ASSERT_EQ(effect->GetNumberOfEffectBitmaps(), 2);
    EXPECT_EQ(effect->GetEffectBitmap(0), nullptr);
    ASSERT_NE(effect->GetEffectBitmap(1), nullptr);
    EXPECT_EQ(toUtf8(effect->GetEffectBitmap(1)->bi.Name()), "waves.dds");
    EXPECT_EQ(effect->GetEffectBitmap(2), nullptr);
    EXPECT_EQ(effect->GetSoftwareRenderBitmap(), nullptr);
    // Set after the renaming, so it carries the new name. A null pointer clears it again.
    effect->SetSoftwareRenderBitmap(&waves);
    EXPECT_EQ(toUtf8(effect->GetSoftwareRenderBitmap()->bi.Name()), "changed.dds");
    effect->SetSoftwareRenderBitmap(nullptr);
    EXPECT_EQ(effect->GetSoftwareRenderBitmap(), nullptr);
    // Before an effect file is set, an asset with an empty name is returned.
    EXPECT_EQ(toUtf8(effect->GetEffectFile().GetFileName()), "");
    effect->SetEffectFile(IAssetManager::GetInstance()->GetAsset(KT("water.fx"), AssetType::Other));
    EXPECT_EQ(toUtf8(effect->GetEffectFile().GetFileName()), "water.fx");
}

TEST(ClassDirectory, KnowsTheMaterialClassesUnderTheirSuperClass) {
    const ClassDirectory& directory = GetClassDirectory();
    struct Case {
        SClass_ID superClass;
        Class_ID id;
        bool known;
    };
    // The super class and both halves of the class ID have to match: a texture's ID under the
    // material super class is unknown, and so is an ID whose second half is 0.
    const Case cases[] = {
        {MATERIAL_SUPER_CLASS, Class_ID(0x0EF12512, 0x11351ED1), true},
        {MATERIAL_SUPER_CLASS, multiMtlClassID, true},
        {MATERIAL_SUPER_CLASS, stdMtlClassID, true},
        {TEXMAP_SUPER_CLASS, bitmapTexClassID, true},
        {MATERIAL_SUPER_CLASS, bitmapTexClassID, false},
        {TEXMAP_SUPER_CLASS, dxShaderMaterialClassID, false},
        {MATERIAL_SUPER_CLASS, Class_ID(0x0EF12512, 0), false},
    };
    for (const Case& c : cases) {
        const ClassDesc* desc = directory.FindClass(c.superClass, c.id);
        ASSERT_EQ(desc != nullptr, c.known) << std::hex << c.id.PartA();
        if (desc) {
            // The description found must also name the class it was asked for.
            EXPECT_EQ(desc->ClassID(), c.id);
            EXPECT_EQ(desc->SuperClassID(), c.superClass);
        }
    }
}

TEST(NameTab, FindsExactCopiesInTheOrderAdded) {
    NameTab names;
    Text name = KT("C:/maps/Wall.png");
    EXPECT_EQ(names.AddName(name), 0);
    // Differs from the first name in case only and still gets an entry of its own.
    EXPECT_EQ(names.AddName(KT("c:/maps/wall.png")), 1);
    // Changing the caller's text must not reach the table, which keeps a copy.
    name[0] = KT('X');
    EXPECT_EQ(toUtf8(names[0]), "C:/maps/Wall.png");
    EXPECT_EQ(names.FindName(KT("C:/maps/Wall.png")), 0);
    EXPECT_EQ(names.FindName(KT("c:/maps/wall.png")), 1);
    // The comparison is exact, so a third spelling is not found and gives -1.
    EXPECT_EQ(names.FindName(KT("C:/maps/WALL.png")), -1);
    EXPECT_EQ(names.Count(), 2);
}

// Collects file names in the order of the calls, so a test can check the order as well as the
// choice.
class AssetRecorder : public AssetEnumCallback {
  public:
    void recordAsset(const AssetUser& asset) override {
        names.push_back(toUtf8(asset.GetFileName()));
    }
    std::vector<std::string> names;
};

TEST(SceneFiles, NodesEnumerateTheirAuxiliaryFilesOfTheAskedKinds) {
    Interface* scene = GetCOREInterface();
    scene->resetScene();
    INode* node = scene->CreateObjectNode(nullptr, KT("Lamp"));
    IAssetManager* assets = IAssetManager::GetInstance();
    // Added without a kind, it counts as a render file: the cases below list it for that flag and
    // not for the other two.
    node->addAuxFile(assets->GetAsset(KT("lamp.ies"), AssetType::Photometric));
    node->addAuxFile(assets->GetAsset(KT("preview.png"), AssetType::Bitmap), AUX_FILES_VIEWPORT);
    node->addAuxFile(assets->GetAsset(KT("off.ies"), AssetType::Photometric), AUX_FILES_INACTIVE);
    struct Case {
        DWORD flags;
        std::vector<std::string> names;
    };
    // A file is listed when its kind is among the flags asked for, in the order added. 7 covers
    // the three kinds, and 0 asks for none.
    const Case cases[] = {
        {7, {"lamp.ies", "preview.png", "off.ies"}},
        {AUX_FILES_RENDER, {"lamp.ies"}},
        {AUX_FILES_VIEWPORT | AUX_FILES_INACTIVE, {"preview.png", "off.ies"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        AssetRecorder recorder;
        node->EnumAuxFiles(recorder, c.flags);
        EXPECT_EQ(recorder.names, c.names) << c.flags;
    }
    scene->resetScene();
}

TEST(SceneFiles, TheMaterialLibraryHoldsEachMaterialOnceUntilTheSceneIsReset) {
    Interface* scene = GetCOREInterface();
    scene->resetScene();
    MtlBaseLib* library = scene->GetSceneMtls();
    // Does not own the material, so it shows when the last owner has let go.
    std::weak_ptr<StdMat> watch;
    {
        // The local owners end with this scope; after it, the library alone keeps the material
        // alive.
        auto stone = NewDefaultStdMat();
        auto map = NewDefaultBitmapTex();
        watch = stone;
        EXPECT_EQ(library->Add(stone.get()), 0);
        EXPECT_EQ(library->Add(map.get()), 1);
        // Adding the same material again returns its first index instead of a second entry; null
        // is refused with -1.
        EXPECT_EQ(library->Add(stone.get()), 0);
        EXPECT_EQ(library->Add(nullptr), -1);
    }
    ASSERT_EQ(library->Count(), 2);
    EXPECT_EQ((*library)[0], watch.lock().get());
    // An index past the end gives null, so the operator can be used without checking the count
    // first.
    EXPECT_EQ((*library)[2], nullptr);
    scene->resetScene();
    EXPECT_EQ(library->Count(), 0);
    // The reset has released the library's hold, and no other owner was left.
    EXPECT_TRUE(watch.expired());
}

TEST(MaterialValue, ConvertsToItsMaterialAndATextureOnlyToAMaterialBase) {
    auto stone = std::make_shared<StdMat>(KT("Stone"));
    auto map = NewDefaultBitmapTex();
    Value* material = MAXMaterial::make(stone.get());
    EXPECT_EQ(material->to_mtlbase(), stone.get());
    // A material converts both to the general base and to the material type. The texture below has
    // just the base, and asking it for a material throws instead of returning null.
    EXPECT_EQ(material->to_mtl(), stone.get());
    EXPECT_EQ(toUtf8(material->describe()), "Stone");
    Value* texture = MAXMaterial::make(map.get());
    EXPECT_EQ(texture->to_mtlbase(), map.get());
    EXPECT_THROW(texture->to_mtl(), ConversionError);
    // Null becomes the shared undefined value, which is recognised by its address.
    EXPECT_EQ(MAXMaterial::make(nullptr), &undefined);
}

}  // namespace
