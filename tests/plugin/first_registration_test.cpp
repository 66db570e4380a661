// Where the first builds register their primitives among the others; the
// later builds' table is checked as a whole by LaterRegistration.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/script/primitive.h"
#include "tests/plugin/primitive_call.h"

namespace {

// The whole list is compared, so a missing name fails just as a wrong order does.
TEST(Registration, BoxRayAndScreenPrimitivesInTheirPlaces) {
    const std::vector<std::string> names = {"eqNode",        "getMinBB",      "getMinBBPt",
                                            "IntersectNode", "WorldToScreen", "intersectRayPlane",
                                            "Kalder"};
    EXPECT_EQ(registeredAmong(names), names);
}

TEST(SelectionRegistration, SelectionPrimitivesFollowKalderInOrder) {
    const std::vector<std::string> order = {"Kalder",
                                            "SelectFacesPoligon",
                                            "SelectFacesSpline",
                                            "DeSelectFacesSpline",
                                            "SelectFacesNumSpline",
                                            "DeSelectFacesNumSpline",
                                            "SelDeSelSpline",
                                            "SelectFacesZone",
                                            "SelectVertsSpline"};
    EXPECT_EQ(registeredAmong(order), order);
}

TEST(RetriangulationRegistration, AreaAndAngleFormsComeRightBeforeKalder) {
    std::vector<std::string> names;
    for (Function* function : registeredFunctions())
        names.push_back(toUtf8(function->name));
    // Gives the position in registration order, or names.size() when the name is not registered.
    const auto at = [&names](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    // Kalder has to be found first, because the equalities below are anchored on it. With Kalder
    // at position k, they demand rtgq at k - 1, rtga at k - 2 and rtg at k - 3; an absent name
    // would report the list's size, which none of these can be.
    ASSERT_LT(at("Kalder"), static_cast<long>(names.size()));
    EXPECT_EQ(at("rtg") + 1, at("rtga"));
    EXPECT_EQ(at("rtga") + 1, at("rtgq"));
    EXPECT_EQ(at("rtgq") + 1, at("Kalder"));
}

// Kalder and SelectVertsSpline are the first and last names of the selection list checked above,
// so this order puts that group between createHeightOfTri and SetPolyPoint.
TEST(PolyPrimitiveRegistration, EachComesAtItsPlace) {
    const std::vector<std::string> order = {
        "SelectOneFaceElements", "DetachElements",    "joinObj",
        "selectThinPolygons",    "createHeightOfTri", "Kalder",
        "SelectVertsSpline",     "SetPolyPoint",      "SelectSimilarPolygon"};
    EXPECT_EQ(registeredAmong(order), order);
}

}  // namespace
