/*
 * Loads the built modules one by one and compares the script functions each registers, name by
 * name and in order, with the expected tables. registeredBy does the loading and reports the names
 * and whether the terrain-cache class was present; the tests pick the table by release, with 16000
 * as the border. Two further tests load nothing and check the tables against each other, so a slip
 * in one list shows up even where no module is built.
 */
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

// The macro names a file whose text becomes the initializer, so that file has to supply the braces
// and the entries but no semicolon.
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
    // Registration appends to one list shared by the process, so the length before loading marks
    // where this module's entries begin.
    const size_t before = registeredFunctions().size();
    HMODULE handle = loadModule(module.path);
    // A failed load returns an empty list and leaves terrainCacheClass untouched. The callers
    // preset it to the value they do not expect, so that check fails as well.
    if (!handle) {
        ADD_FAILURE() << lastModuleError();
        return {};
    }
    std::vector<std::string> registered;
    const std::vector<Function*>& functions = registeredFunctions();
    // The names are copied into strings, and the class is looked up, before unloading; afterwards
    // neither the module's functions nor its class can be relied on.
    for (size_t i = before; i < functions.size(); ++i)
        registered.push_back(toUtf8(functions[i]->name));
    terrainCacheClass = findClass(KT("TerrainCache")) != nullptr;
    EXPECT_TRUE(unloadModule(handle)) << lastModuleError();
    return registered;
}

// A primitive of the table and the releases that register it.
struct Row {
    const char* name;
    // Both ends are inclusive. The rows of a name with two forms do not overlap: 21000 matches
    // only the first AttachSelection row, 22000 only the second.
    int from, to;
};

// The later builds' table in construction order: a name with two forms has
// one row per form, at the same place.
const Row laterTable[] = {
    {"AttachSelection", 16000, 21000},
    {"AttachSelection", 22000, 24000},
    {"collectmaps", 16000, 24000},
    {"stripmapspath", 16000, 24000},
    {"setmapspath", 16000, 24000},
    {"eqNode", 16000, 21000},
    {"eqNode", 22000, 24000},
    {"getMinBB", 16000, 21000},
    {"getMinBB", 22000, 24000},
    {"getMinBBPt", 16000, 24000},
    {"SelectOneFaceElements", 16000, 24000},
    {"DetachElements", 16000, 24000},
    {"IntersectNode", 16000, 21000},
    {"IntersectNode", 22000, 24000},
    {"WorldToScreen", 16000, 24000},
    {"intersectRayPlane", 16000, 24000},
    {"selectThinPolygons", 16000, 24000},
    {"createHeightOfTri", 16000, 24000},
    // The later form, with angle: from 22000.
    {"rtg", 16000, 21000},
    {"rtg", 22000, 24000},
    {"Kalder", 16000, 24000},
    {"SelectFacesPoligon", 16000, 24000},
    {"BrevShowBitmap", 16000, 24000},
    {"SelectFacesSpline", 16000, 21000},
    {"SelectFacesSpline", 22000, 24000},
    {"DeSelectFacesSpline", 16000, 21000},
    {"DeSelectFacesSpline", 22000, 24000},
    {"SelectFacesNumSpline", 16000, 24000},
    {"DeSelectFacesNumSpline", 16000, 24000},
    {"SelDeSelSpline", 16000, 24000},
    {"SelectFacesZone", 16000, 24000},
    {"SelectVertsSpline", 16000, 24000},
    {"BrevCollapseNode", 16000, 24000},
    {"BrevSetPivotNode", 16000, 24000},
    {"ResizeBitmap", 16000, 24000},
    {"SetPolyPoint", 16000, 24000},
    {"SelectSimilarPolygon", 16000, 24000},
    // The fourteen the later builds add.
    {"SetPivotNode", 16000, 24000},
    {"getNodeArea", 16000, 24000},
    {"getNodesVolume", 16000, 24000},
    {"hitNode", 16000, 24000},
    {"intersectPolyEx", 16000, 24000},
    {"setSelectionPlane", 16000, 24000},
    {"createHalfCircleFace", 16000, 24000},
    {"optimazeSurface", 16000, 24000},
    {"putToSurface", 16000, 24000},
    {"weldborderedge", 16000, 24000},
    {"srtg", 16000, 24000},
    {"SetFaceSelectionBySpline", 16000, 24000},
    {"SelectFacesbyArea", 16000, 24000},
    {"moveUWV", 16000, 24000},
};

// Neighbouring rows with the same name count once, so the two rtg rows give one entry. The set
// then proves that no name turns up again further down: a repeat elsewhere would make names longer
// than the set.
TEST(LaterRegistration, TheTableHoldsFortyFourNamesEndingWithTheFourteen) {
    std::vector<std::string> names;
    for (const Row& row : laterTable) {
        if (names.empty() || names.back() != row.name)
            names.push_back(row.name);
    }
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // Has to stop the test on failure, since the next statement steps back 14 from the end.
    ASSERT_EQ(names.size(), 44u);
    const std::vector<std::string> fourteen(names.end() - 14, names.end());
    EXPECT_EQ(fourteen, (std::vector<std::string>{
                            "SetPivotNode", "getNodeArea", "getNodesVolume", "hitNode",
                            "intersectPolyEx", "setSelectionPlane", "createHalfCircleFace",
                            "optimazeSurface", "putToSurface", "weldborderedge", "srtg",
                            "SetFaceSelectionBySpline", "SelectFacesbyArea", "moveUWV"}));
}

// The 39 names less the 9 dropped leave 30, and the 14 added ones make 44.
TEST(LaterRegistration, TheLaterTableIsTheFirstWithoutTheDroppedNineThenTheFourteen) {
    std::vector<std::string> kept;
    for (const char* name : firstTable) {
        if (droppedLater.count(name) == 0)
            kept.push_back(name);
    }
    ASSERT_EQ(std::size(firstTable), 39u);
    // A dropped name spelled unlike its entry in firstTable would not be filtered out, and more
    // than 30 would remain.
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
    // With nothing to check, the test is reported as skipped instead of passing without having
    // compared anything.
    if (checked == 0)
        GTEST_SKIP() << "no module of a release up to 15000 is built";
}

// Each release from 16000 to 21000 and from 22000 to 24000 matches one row per name, so the
// expected list holds the same 44 names for all of them; the split rows only mark where a form
// changes.
TEST(LaterRegistration, EachLaterModuleRegistersItsRowsInTableOrder) {
    int checked = 0;
    for (const BuiltModule& module : builtModules) {
        if (module.release < 16000)
            continue;
        SCOPED_TRACE(module.release);
        std::vector<std::string> expected;
        for (const Row& row : laterTable) {
            if (module.release >= row.from && module.release <= row.to)
                expected.push_back(row.name);
        }
        bool terrainCacheClass = true;
        const std::vector<std::string> registered = registeredBy(module, terrainCacheClass);
        // These builds have no terrain-cache class.
        EXPECT_FALSE(terrainCacheClass);
        // Vector equality covers order and length, so an extra, missing or misplaced registration
        // fails.
        EXPECT_EQ(registered, expected);
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "no module of a release from 16000 on is built";
}

}  // namespace
