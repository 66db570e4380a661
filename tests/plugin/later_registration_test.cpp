#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/script/primitive.h"
#include "host/win/module_loader.h"

namespace {

struct BuiltModule {
    int release;
    const char* path;
};

const BuiltModule builtModules[] =
#include KALDER_BUILT_MODULES
    ;

// Whether a primitive in the table is registered yet; a pending one must not
// be until the work it waits for lands, and then its row says Built.
enum State { Built, Pending };

struct Row {
    const char* name;
    int from, to;
    State state;
};

// The later builds' table in construction order: a name with two forms has
// one row per form, at the same place.
const Row laterTable[] = {
    {"AttachSelection", 16000, 21000, Built},
    {"AttachSelection", 22000, 24000, Pending},
    {"collectmaps", 16000, 24000, Built},
    {"stripmapspath", 16000, 24000, Built},
    {"setmapspath", 16000, 24000, Built},
    {"eqNode", 16000, 21000, Built},
    {"eqNode", 22000, 24000, Built},
    {"getMinBB", 16000, 21000, Built},
    {"getMinBB", 22000, 24000, Built},
    {"getMinBBPt", 16000, 24000, Built},
    {"SelectOneFaceElements", 16000, 24000, Built},
    {"DetachElements", 16000, 24000, Built},
    {"IntersectNode", 16000, 21000, Built},
    {"IntersectNode", 22000, 24000, Built},
    {"WorldToScreen", 16000, 24000, Built},
    {"intersectRayPlane", 16000, 24000, Built},
    {"selectThinPolygons", 16000, 24000, Built},
    {"createHeightOfTri", 16000, 24000, Built},
    // The later form, with angle: from 22000.
    {"rtg", 16000, 21000, Built},
    {"rtg", 22000, 24000, Built},
    {"Kalder", 16000, 24000, Built},
    {"SelectFacesPoligon", 16000, 24000, Built},
    {"BrevShowBitmap", 16000, 24000, Built},
    {"SelectFacesSpline", 16000, 21000, Built},
    {"SelectFacesSpline", 22000, 24000, Built},
    {"DeSelectFacesSpline", 16000, 21000, Built},
    {"DeSelectFacesSpline", 22000, 24000, Built},
    {"SelectFacesNumSpline", 16000, 24000, Built},
    {"DeSelectFacesNumSpline", 16000, 24000, Built},
    {"SelDeSelSpline", 16000, 24000, Built},
    {"SelectFacesZone", 16000, 24000, Built},
    {"SelectVertsSpline", 16000, 24000, Built},
    {"BrevCollapseNode", 16000, 24000, Built},
    {"BrevSetPivotNode", 16000, 24000, Built},
    {"ResizeBitmap", 16000, 24000, Built},
    {"SetPolyPoint", 16000, 24000, Built},
    {"SelectSimilarPolygon", 16000, 24000, Built},
    // The fourteen the later builds add.
    {"SetPivotNode", 16000, 24000, Built},
    {"getNodeArea", 16000, 24000, Built},
    {"getNodesVolume", 16000, 24000, Built},
    {"hitNode", 16000, 24000, Built},
    {"intersectPolyEx", 16000, 24000, Built},
    {"setSelectionPlane", 16000, 24000, Built},
    {"createHalfCircleFace", 16000, 24000, Built},
    {"optimazeSurface", 16000, 24000, Built},
    {"putToSurface", 16000, 24000, Built},
    {"weldborderedge", 16000, 24000, Built},
    {"srtg", 16000, 24000, Built},
    {"SetFaceSelectionBySpline", 16000, 24000, Built},
    {"SelectFacesbyArea", 16000, 24000, Built},
    {"moveUWV", 16000, 24000, Built},
};

TEST(LaterRegistration, TheTableHoldsFortyFourNamesEndingWithTheFourteen) {
    std::vector<std::string> names;
    for (const Row& row : laterTable) {
        if (names.empty() || names.back() != row.name)
            names.push_back(row.name);
    }
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    ASSERT_EQ(names.size(), 44u);
    const std::vector<std::string> fourteen(names.end() - 14, names.end());
    EXPECT_EQ(fourteen, (std::vector<std::string>{
                            "SetPivotNode", "getNodeArea", "getNodesVolume", "hitNode",
                            "intersectPolyEx", "setSelectionPlane", "createHalfCircleFace",
                            "optimazeSurface", "putToSurface", "weldborderedge", "srtg",
                            "SetFaceSelectionBySpline", "SelectFacesbyArea", "moveUWV"}));
}

TEST(LaterRegistration, EachLaterModuleRegistersItsBuiltRowsInTableOrder) {
    int checked = 0;
    for (const BuiltModule& module : builtModules) {
        if (module.release < 16000)
            continue;
        SCOPED_TRACE(module.release);
        std::vector<std::string> expected;
        for (const Row& row : laterTable) {
            if (row.state == Built && module.release >= row.from && module.release <= row.to)
                expected.push_back(row.name);
        }
        const size_t before = registeredFunctions().size();
        HMODULE handle = loadModule(module.path);
        ASSERT_NE(handle, nullptr) << lastModuleError();
        std::vector<std::string> registered;
        const std::vector<Function*>& functions = registeredFunctions();
        for (size_t i = before; i < functions.size(); ++i)
            registered.push_back(toUtf8(functions[i]->name));
        // These builds have no terrain-cache class.
        EXPECT_EQ(findClass(KT("TerrainCache")), nullptr);
        ASSERT_TRUE(unloadModule(handle)) << lastModuleError();
        EXPECT_EQ(registered, expected);
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "no module of a release from 16000 on is built";
}

}  // namespace
