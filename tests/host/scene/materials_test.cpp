/*
 * Checks materials, texture maps and the shared ownership between them. The tests build objects
 * through the NewDefault functions or make_shared, change them through plain pointers, and read
 * the state back through the same interface. A parent's slots hold what is put in them, so
 * lifetime, slot ranges and loops in the material tree are the main rules pinned down here. One
 * test also goes through the global scene interface and resets it first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/scene/bitmap_tex.h"
#include "host/scene/interface.h"
#include "host/scene/multi_mtl.h"
#include "host/scene/std_mat.h"

namespace {

TEST(Materials, EachClassHasItsSuperClassIdentifierAndSlots) {
    struct Case {
        const char* what;
        std::shared_ptr<MtlBase> material;
        SClass_ID superClass;
        Class_ID classId;
        int textureSlots;
        int subMaterials;
    };
    const Case cases[] = {
        {"standard", NewDefaultStdMat(), MATERIAL_SUPER_CLASS, stdMtlClassID, 12, 0},
        {"multi", NewDefaultMultiMtl(), MATERIAL_SUPER_CLASS, Class_ID(0x200, 0), 0, 0},
        {"bitmap", NewDefaultBitmapTex(), TEXMAP_SUPER_CLASS, Class_ID(0x240, 0), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.material->SuperClassID(), c.superClass);
        EXPECT_EQ(c.material->ClassID(), c.classId);
        EXPECT_EQ(c.material->NumSubTexmaps(), c.textureSlots);
        EXPECT_EQ(toUtf8(c.material->GetName()), "");
        // The sub-material count is compared only when the object is an Mtl; for anything else the
        // cast gives null and the figure in the table goes unread.
        if (auto* material = dynamic_cast<Mtl*>(c.material.get())) {
            EXPECT_EQ(material->NumSubMtls(), c.subMaterials);
        }
        EXPECT_EQ(c.material->GetInterface(Interface_ID(1, 2)), nullptr);
    }
}

TEST(Materials, TextureSlotsHoldSharedTexturesAndIgnoreIndicesOutside) {
    auto material = std::make_shared<StdMat>(KT("Wall"));
    // A weak pointer sees whether the texture still lives without keeping it alive itself.
    std::weak_ptr<BitmapTex> watch;
    {
        auto bitmap = NewDefaultBitmapTex();
        bitmap->SetMapName(KT("maps/wall.png"));
        watch = bitmap;
        material->SetSubTexmap(DIFFUSE_MAP, bitmap.get());
        // One below the first slot and one past the last: both calls must store nothing, or the
        // texture would outlive the clearing of its real slot at the end.
        material->SetSubTexmap(-1, bitmap.get());
        material->SetSubTexmap(STD_MAP_SLOT_COUNT, bitmap.get());
    }
    // The slot keeps the texture alive after its maker let it go.
    ASSERT_FALSE(watch.expired());
    // Written through DIFFUSE_MAP and read through 1, which also pins the value of that slot
    // constant.
    EXPECT_EQ(material->GetSubTexmap(1), watch.lock().get());
    EXPECT_EQ(toUtf8(static_cast<BitmapTex*>(material->GetSubTexmap(1))->GetMapName()),
              "maps/wall.png");
    // The braces turn the slot count into an int, since the elements of this list must share one
    // type.
    for (int i : {-1, 0, 2, STD_MAP_SLOT_COUNT - 1, int{STD_MAP_SLOT_COUNT}})
        EXPECT_EQ(material->GetSubTexmap(i), nullptr) << i;
    // The slot was the last owner, because the pointers made by lock() ended with their
    // statements, so clearing it destroys the texture.
    material->SetSubTexmap(DIFFUSE_MAP, nullptr);
    EXPECT_TRUE(watch.expired());
}

TEST(MultiMtl, SlotsGrowShrinkAndKeepTheirNames) {
    auto multi = NewDefaultMultiMtl();
    auto stone = std::make_shared<StdMat>(KT("Stone"));
    auto wood = std::make_shared<StdMat>(KT("Wood"));
    multi->SetNumSubMtls(3);
    ASSERT_EQ(multi->NumSubMtls(), 3);
    multi->SetSubMtlAndName(0, stone.get(), stone->GetName());
    multi->SetSubMtlAndName(2, wood.get(), KT("Timber"));
    // With three slots, index 3 is one past the end. The call neither grows the list nor stores
    // the name.
    multi->SetSubMtlAndName(3, wood.get(), KT("Lost"));
    EXPECT_EQ(multi->GetSubMtl(0), stone.get());
    EXPECT_EQ(multi->GetSubMtl(1), nullptr);
    EXPECT_EQ(multi->GetSubMtl(2), wood.get());
    EXPECT_EQ(toUtf8(multi->GetSubMtlSlotName(0)), "Stone");
    EXPECT_EQ(toUtf8(multi->GetSubMtlSlotName(1)), "");
    EXPECT_EQ(toUtf8(multi->GetSubMtlSlotName(2)), "Timber");
    EXPECT_EQ(toUtf8(multi->GetSubMtlSlotName(3)), "");

    // Shrinking to one slot drops slots 1 and 2. Growing to two again adds an empty slot 1 and
    // leaves slot 0 with its name.
    multi->SetNumSubMtls(1);
    EXPECT_EQ(multi->NumSubMtls(), 1);
    EXPECT_EQ(multi->GetSubMtl(2), nullptr);
    multi->SetNumSubMtls(2);
    EXPECT_EQ(multi->GetSubMtl(1), nullptr);
    EXPECT_EQ(toUtf8(multi->GetSubMtlSlotName(1)), "");
    EXPECT_EQ(toUtf8(multi->GetSubMtlSlotName(0)), "Stone");
    // A negative count is taken as zero.
    multi->SetNumSubMtls(-4);
    EXPECT_EQ(multi->NumSubMtls(), 0);
}

TEST(MultiMtl, RefusesLoopsSoThatWalksEnd) {
    auto outer = NewDefaultMultiMtl();
    auto inner = NewDefaultMultiMtl();
    auto leaf = NewDefaultStdMat();
    outer->SetNumSubMtls(1);
    inner->SetNumSubMtls(2);
    outer->SetSubMtlAndName(0, inner.get(), KT("inner"));
    inner->SetSubMtlAndName(0, leaf.get(), KT("leaf"));
    // The leaf is two levels below outer, so contains must look through inner and not just at
    // direct slots. It looks downwards only.
    EXPECT_TRUE(outer->contains(leaf.get()));
    EXPECT_FALSE(leaf->contains(outer.get()));

    // Outer already holds inner, so this would close the ring outer, inner, outer. The next two
    // calls try to put a material into itself. A refused call leaves material and name as they
    // were: slot 1 of inner stays empty and slot 0 of outer still holds inner.
    inner->SetSubMtlAndName(1, outer.get(), KT("back"));
    inner->SetSubMtl(1, inner.get());
    outer->SetSubMtl(0, outer.get());
    EXPECT_EQ(inner->GetSubMtl(1), nullptr);
    EXPECT_EQ(toUtf8(inner->GetSubMtlSlotName(1)), "");
    EXPECT_EQ(outer->GetSubMtl(0), inner.get());
    // Sharing one material in two places is no loop.
    inner->SetSubMtlAndName(1, leaf.get(), KT("again"));
    EXPECT_EQ(inner->GetSubMtl(1), leaf.get());
}

TEST(Materials, CountOnlyChangeNoticesOfEveryPartOverAllTime) {
    auto bitmap = NewDefaultBitmapTex();
    bitmap->SetMapName(KT("a.png"));
    EXPECT_EQ(bitmap->wholeChangeNotices(), 0);
    // Of these three notices only the first has both the full interval and all parts. The second
    // names one part and the third covers times 0 to 10, so the count ends at 1.
    bitmap->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    bitmap->NotifyDependents(FOREVER, 1, REFMSG_CHANGE);
    bitmap->NotifyDependents(Interval{0, 10}, PART_ALL, REFMSG_CHANGE);
    EXPECT_EQ(bitmap->wholeChangeNotices(), 1);
}

TEST(Materials, SharedOwnerComesFromThePlainPointer) {
    auto multi = NewDefaultMultiMtl();
    // The owner is found from the bare pointer alone and must be the same object multi holds. A
    // null pointer gives a null owner.
    Mtl* plain = multi.get();
    EXPECT_EQ(sharedMtl(plain), multi);
    EXPECT_EQ(sharedMtl(static_cast<Mtl*>(nullptr)), nullptr);
}

}  // namespace

TEST(Materials, StandardMaterialKeepsDiffuseColourAndEnabledMapsAndNotesTheTime) {
    GetCOREInterface()->resetScene();
    const std::shared_ptr<StdMat> material = NewDefaultStdMat();
    EXPECT_EQ(material->GetDiffuse(0), Color(0.5f, 0.5f, 0.5f));
    // The colour set at time 160 is read back at time 0, so it holds for other times too; the time
    // itself is noted in the interface.
    material->SetDiffuse(Color(0.5f, 1.0f, 0.5f), 160);
    EXPECT_EQ(material->GetDiffuse(0), Color(0.5f, 1.0f, 0.5f));
    EXPECT_TRUE(GetCOREInterface()->timesPassed().count(160));
    for (int slot : {-1, 0, int{DIFFUSE_MAP}, int{STD_MAP_SLOT_COUNT}})
        EXPECT_FALSE(material->MapEnabled(slot)) << slot;
    material->EnableMap(DIFFUSE_MAP, true);
    material->EnableMap(STD_MAP_SLOT_COUNT, true);  // ignored
    EXPECT_TRUE(material->MapEnabled(DIFFUSE_MAP));
    EXPECT_FALSE(material->MapEnabled(STD_MAP_SLOT_COUNT));

    const std::shared_ptr<BitmapTex> texture = NewDefaultBitmapTex();
    EXPECT_EQ(texture->GetAlphaSource(), ALPHA_FILE);
    EXPECT_EQ(texture->GetTheUVGen()->GetCoordMapping(), UVMAP_EXPLICIT);
    texture->SetAlphaSource(ALPHA_NONE);
    // The setting is written through one call of GetTheUVGen and read through another, so both
    // calls must reach the same generator.
    texture->GetTheUVGen()->SetCoordMapping(UVMAP_SCREEN_ENV);
    EXPECT_EQ(texture->GetAlphaSource(), ALPHA_NONE);
    EXPECT_EQ(texture->GetTheUVGen()->GetCoordMapping(), UVMAP_SCREEN_ENV);
}
