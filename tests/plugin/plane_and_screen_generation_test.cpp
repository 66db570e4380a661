// The plane and screen cases that depend on the library generation; the rest
// of plane_and_screen_test.cpp compiles once for all variants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/plugin/primitive_call.h"

namespace {

// The later builds' table is checked as a whole by LaterRegistration.
#if KALDER_GENERATION == 1
TEST(Registration, BoxRayAndScreenPrimitivesInTheirPlaces) {
    const std::vector<std::string> names = {"eqNode",        "getMinBB",      "getMinBBPt",
                                            "IntersectNode", "WorldToScreen", "intersectRayPlane",
                                            "Kalder"};
    EXPECT_EQ(registeredAmong(names), names);
}
#endif

}  // namespace
