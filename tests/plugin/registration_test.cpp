#include <gtest/gtest.h>

#include "host/script/primitive.h"
#include "host/script/values.h"
#include "tests/tested_generation.h"

namespace {

TEST(Kalder, IsRegisteredWithFlagsZeroAndAlwaysAnswersTrue) {
    auto* kalder = dynamic_cast<Primitive*>(findFunction(KT("Kalder")));
    ASSERT_NE(kalder, nullptr);
    EXPECT_EQ(kalder->flags, 0);
    Value* one = new Integer(1);
    Value* keywords[] = {one, &keyarg_marker, n_pivot, &true_value};
    EXPECT_EQ(kalder->apply(nullptr, 0), &true_value);
    EXPECT_EQ(kalder->apply(keywords, 4), &true_value);
    EXPECT_EQ(kalder->apply(keywords + 1, 3), &true_value);
}

TEST(Registration, EveryPrimitiveHasFlagsZero) {
    // The whole table, so that the loop below cannot pass over an empty one:
    // thirty-nine names in the first builds, forty-four in the later ones.
    ASSERT_EQ(registeredFunctions().size(), registersLaterPrimitives() ? 44u : 39u);
    for (Function* function : registeredFunctions()) {
        auto* primitive = dynamic_cast<Primitive*>(function);
        ASSERT_NE(primitive, nullptr) << toUtf8(function->name);
        EXPECT_EQ(primitive->flags, 0) << toUtf8(function->name);
    }
}

}  // namespace
