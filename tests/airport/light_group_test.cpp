/*
 * Exercises the tree that files lights by on_off_group and, below that, by type, with LightGroup
 * as the node class at all levels. The tree holds raw pointers, so the tests own the lights and
 * the LightType entries, and both have to live as long as a node refers to them. An on/off group
 * lists its lights, a type node beneath it lists its share of them and also carries a type entry,
 * and the root keeps no lights itself. Later tests re-point, collect and reset entries through the
 * nodes, then remove lights and check which groups go with them.
 */
#include <gtest/gtest.h>

#include <QDomNode>
#include <map>
#include <memory>
#include <vector>

#include "airport/light.h"
#include "airport/light_group.h"
#include "airport/light_type.h"

namespace {

// Builds a light from a null QDomNode and sets just the fields the tree sorts by and binds. The
// entry is borrowed and may be null; the caller keeps it alive while the light or a node points at
// it.
std::unique_ptr<Light> lightOf(const QString& onOff, const QString& type, LightType* entry) {
    auto light = std::make_unique<Light>(QDomNode{});
    light->on_off_group = onOff;
    light->type = type;
    light->lightType = entry;
    return light;
}

// The keys come in the container's own iteration order, so one comparison checks both which
// children exist and how they are sorted.
std::vector<QString> keys(const LightGroup& group) {
    std::vector<QString> result;
    for (const auto& child : group.children)
        result.push_back(child.first);
    return result;
}

// at() throws for an absent key, so a missing group ends the test instead of yielding a bad
// reference. The result is good only while that child stays in the tree.
const LightGroup& child(const LightGroup& group, const QString& key) {
    return *group.children.at(key);
}

}  // namespace

TEST(LightTree, InsertionFilesByOnOffGroupThenType) {
    LightType red(QStringLiteral("red")), blue(QStringLiteral("blue"));
    LightType otherRed(QStringLiteral("red"));
    auto a = lightOf("g1", "red", &red);
    auto b = lightOf("g1", "blue", &blue);
    auto c = lightOf("g1", "red", &otherRed);  // a second light of an existing type
    auto d = lightOf("", "blue", &blue);       // filed under the empty key
    LightGroup root;
    for (Light* light : {a.get(), b.get(), c.get(), d.get()})
        root.insertLight(*light);

    EXPECT_TRUE(root.lights.empty());
    EXPECT_EQ(keys(root), (std::vector<QString>{"", "g1"}));
    const LightGroup& g1 = child(root, "g1");
    EXPECT_FALSE(g1.isTypeNode());
    EXPECT_EQ(g1.lightType, nullptr);
    // A light is listed twice on its way down, in the on/off group and in the type node, in
    // insertion order at both levels.
    EXPECT_EQ(g1.lights, (std::vector<Light*>{a.get(), b.get(), c.get()}));
    EXPECT_EQ(keys(g1), (std::vector<QString>{"blue", "red"}));
    const LightGroup& g1red = child(g1, "red");
    EXPECT_TRUE(g1red.isTypeNode());
    // The node keeps the entry of the first light filed in it. c has the same type text but
    // another entry, and it neither replaces &red nor opens a second node.
    EXPECT_EQ(g1red.lightType, &red);
    EXPECT_EQ(g1red.lights, (std::vector<Light*>{a.get(), c.get()}));
    EXPECT_EQ(c->lightType, &otherRed);  // inserting does not re-point the light
    EXPECT_EQ(child(g1, "blue").lights, (std::vector<Light*>{b.get()}));
    const LightGroup& empty = child(root, "");
    EXPECT_EQ(empty.lights, (std::vector<Light*>{d.get()}));
    EXPECT_EQ(child(empty, "blue").lightType, &blue);
}

TEST(LightTree, KeysInTextOrderAcrossScripts) {
    std::vector<std::unique_ptr<Light>> lights;
    LightGroup root;
    for (const QString& key : {QStringLiteral("Ярус"), QStringLiteral("b"), QStringLiteral("Альфа"),
                               QStringLiteral("B"), QStringLiteral("ä")}) {
        // Growing the vector moves the unique_ptrs, not the lights, so the pointers already in the
        // tree stay good.
        lights.push_back(lightOf(key, "t", nullptr));
        root.insertLight(*lights.back());
    }
    // UTF-16 code units: Latin capitals, Latin small, Latin-1, then Cyrillic.
    EXPECT_EQ(keys(root), (std::vector<QString>{"B", "b", QStringLiteral("ä"),
                                                QStringLiteral("Альфа"), QStringLiteral("Ярус")}));
}

TEST(LightTree, SetTypeAndApplyTypeRepointTypeNodesOnly) {
    LightType oldRed(QStringLiteral("red")), newRed(QStringLiteral("red"));
    auto a = lightOf("red", "white", nullptr);  // an on/off group named like a type
    auto b = lightOf("g", "red", &oldRed);
    auto c = lightOf("red", "red", &oldRed);
    LightGroup root;
    for (Light* light : {a.get(), b.get(), c.get()})
        root.insertLight(*light);

    // The name is matched against type-level keys alone. g/red and red/red qualify; the on/off
    // group that happens to be called red, and the white node below it, keep their null entry.
    root.applyType(newRed);
    EXPECT_EQ(child(root, "red").lightType, nullptr);
    EXPECT_EQ(child(child(root, "red"), "white").lightType, nullptr);
    EXPECT_EQ(a->lightType, nullptr);
    EXPECT_EQ(child(child(root, "g"), "red").lightType, &newRed);
    EXPECT_EQ(child(child(root, "red"), "red").lightType, &newRed);
    EXPECT_EQ(b->lightType, &newRed);
    EXPECT_EQ(c->lightType, &newRed);

    LightGroup group;
    group.lights = {a.get(), b.get()};
    // setType compares no names: it sets the node and each light listed in it, so a gets oldRed
    // although its type text is white.
    group.setType(&oldRed);
    EXPECT_EQ(group.lightType, &oldRed);
    EXPECT_EQ(a->lightType, &oldRed);
    EXPECT_EQ(b->lightType, &oldRed);
}

TEST(LightTree, CollectAndResetTypes) {
    LightType red(QStringLiteral("red")), blue(QStringLiteral("blue"));
    LightType red2(QStringLiteral("red"));
    // Any value other than the default -1 would do; it makes the reset further down visible.
    red.group = blue.group = red2.group = 3;
    auto a = lightOf("g1", "red", &red);
    auto b = lightOf("g2", "red", &red2);  // same name, another entry: the later one wins
    auto c = lightOf("g2", "blue", &blue);
    // This gives a type node without an entry. collectTypes leaves it out of the map, and
    // resetTypes has to step over the null.
    auto d = lightOf("g2", "none", nullptr);
    LightGroup root;
    for (Light* light : {a.get(), b.get(), c.get(), d.get()})
        root.insertLight(*light);

    LightType kept(QStringLiteral("kept"));
    // collectTypes adds to a map that already has content: a key the tree does not know stays, and
    // a null value is overwritten.
    std::map<QString, LightType*> types{{"kept", &kept}, {"blue", nullptr}};
    root.collectTypes(types);
    EXPECT_EQ(types,
              (std::map<QString, LightType*>{{"kept", &kept}, {"blue", &blue}, {"red", &red2}}));

    // red and red2 share a name but hang in different nodes, under g1 and g2, so the walk has to
    // visit both groups to bring both back to -1.
    root.resetTypes();
    EXPECT_EQ(red.group, -1);
    EXPECT_EQ(red2.group, -1);
    EXPECT_EQ(blue.group, -1);
    EXPECT_EQ(red.name, QStringLiteral("red"));
}

TEST(LightTree, RemovingLightsDropsTheGroupsLeftEmpty) {
    LightType red(QStringLiteral("red")), blue(QStringLiteral("blue"));
    auto a = lightOf("g1", "red", &red);
    auto b = lightOf("g1", "blue", &blue);
    auto c = lightOf("g2", "red", &red);
    LightGroup root;
    for (Light* light : {a.get(), b.get(), c.get()})
        root.insertLight(*light);

    // This empties g1/red, which disappears, while g1 stays because b is still in it.
    root.removeLight(*a);
    EXPECT_EQ(keys(root), (std::vector<QString>{"g1", "g2"}));
    EXPECT_EQ(keys(child(root, "g1")), (std::vector<QString>{"blue"}));
    EXPECT_EQ(child(root, "g1").lights, (std::vector<Light*>{b.get()}));

    root.removeLight(*a);  // not in the tree any more: nothing changes
    EXPECT_EQ(child(root, "g1").lights, (std::vector<Light*>{b.get()}));

    // c was the last light of g2, so the type node and the on/off group above it go together.
    root.removeLight(*c);
    EXPECT_EQ(keys(root), (std::vector<QString>{"g1"}));
    EXPECT_EQ(child(root, "g1").lights, (std::vector<Light*>{b.get()}));
}

// The light-types reader deletes a type once no light uses it; the tree must
// not keep it. The sanitizer build shows any use of the freed entry.
TEST(LightTree, NoNodeKeepsAnUnusedTypeAfterItsLightsAreRemoved) {
    auto red = std::make_unique<LightType>(QStringLiteral("red"));
    LightType blue(QStringLiteral("blue"));
    auto a = lightOf("g1", "red", red.get());
    auto b = lightOf("g1", "red", red.get());
    auto c = lightOf("g1", "blue", &blue);
    LightGroup root;
    for (Light* light : {a.get(), b.get(), c.get()})
        root.insertLight(*light);

    root.removeLight(*a);
    root.removeLight(*b);
    // resetTypes writes into the entries it finds, so a red node left behind would make the next
    // call touch freed memory.
    red.reset();
    root.resetTypes();
    std::map<QString, LightType*> types;
    root.collectTypes(types);
    EXPECT_EQ(types, (std::map<QString, LightType*>{{"blue", &blue}}));

    root.removeLight(*c);
    EXPECT_TRUE(root.children.empty());
    // A removed group is made again on the next insertion.
    root.insertLight(*c);
    EXPECT_EQ(child(child(root, "g1"), "blue").lightType, &blue);
}
