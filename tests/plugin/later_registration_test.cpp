#include <gtest/gtest.h>

#include <iterator>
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

// The first builds' table (releases up to 15000) in construction order.
const char* const firstTable[] = {
    "AttachSelection",
    "collectmaps",
    "stripmapspath",
    "setmapspath",
    "eqNode",
    "getMinBB",
    "getMinBBPt",
    "SelectOneFaceElements",
    "DetachElements",
    "IntersectNode",
    "WorldToScreen",
    "intersectRayPlane",
    "GetDEM_uv",
    "joinObj",
    "selectThinPolygons",
    "createHeightOfTri",
    "rtg",
    "rtga",
    "rtgq",
    "Kalder",
    "SelectFacesPoligon",
    "BrevShowBitmap",
    "SelectFacesSpline",
    "DeSelectFacesSpline",
    "SelectFacesNumSpline",
    "DeSelectFacesNumSpline",
    "SelDeSelSpline",
    "SelectFacesZone",
    "SelectVertsSpline",
    "createTerrainCache",
    "addToTerrainCache",
    "initTerrainCache",
    "releaseTerrainCache",
    "IntersectTerrain",
    "BrevCollapseNode",
    "BrevSetPivotNode",
    "ResizeBitmap",
    "SetPolyPoint",
    "SelectSimilarPolygon",
};

// What the later builds leave out of the first builds' table.
const std::set<std::string> droppedLater = {"createTerrainCache",
                                            "addToTerrainCache",
                                            "initTerrainCache",
                                            "releaseTerrainCache",
                                            "IntersectTerrain",
                                            "GetDEM_uv",
                                            "joinObj",
                                            "rtga",
                                            "rtgq"};

// The names each module of the given first release registers, in order, and
// whether the terrain-cache class was there while it was loaded.
std::vector<std::string> registeredBy(const BuiltModule& module, bool& terrainCacheClass) {
    const size_t before = registeredFunctions().size();
    HMODULE handle = loadModule(module.path);
    if (!handle) {
        ADD_FAILURE() << lastModuleError();
        return {};
    }
    std::vector<std::string> registered;
    const std::vector<Function*>& functions = registeredFunctions();
    for (size_t i = before; i < functions.size(); ++i)
        registered.push_back(toUtf8(functions[i]->name));
    terrainCacheClass = findClass(KT("TerrainCache")) != nullptr;
    EXPECT_TRUE(unloadModule(handle)) << lastModuleError();
    return registered;
}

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

TEST(LaterRegistration, TheLaterTableIsTheFirstWithoutTheDroppedNineThenTheFourteen) {
    std::vector<std::string> kept;
    for (const char* name : firstTable) {
        if (droppedLater.count(name) == 0)
            kept.push_back(name);
    }
    ASSERT_EQ(std::size(firstTable), 39u);
    ASSERT_EQ(kept.size(), 30u);
    std::vector<std::string> later;
    for (const Row& row : laterTable) {
        if (later.empty() || later.back() != row.name)
            later.push_back(row.name);
    }
    EXPECT_EQ(std::vector<std::string>(later.begin(), later.begin() + 30), kept);
}

TEST(LaterRegistration, EachFirstModuleRegistersTheThirtyNineInTableOrder) {
    int checked = 0;
    for (const BuiltModule& module : builtModules) {
        if (module.release >= 16000)
            continue;
        SCOPED_TRACE(module.release);
        bool terrainCacheClass = false;
        const std::vector<std::string> registered = registeredBy(module, terrainCacheClass);
        EXPECT_EQ(registered,
                  std::vector<std::string>(std::begin(firstTable), std::end(firstTable)));
        EXPECT_TRUE(terrainCacheClass);
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "no module of a release up to 15000 is built";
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
        bool terrainCacheClass = true;
        const std::vector<std::string> registered = registeredBy(module, terrainCacheClass);
        // These builds have no terrain-cache class.
        EXPECT_FALSE(terrainCacheClass);
        EXPECT_EQ(registered, expected);
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "no module of a release from 16000 on is built";
}

}  // namespace
