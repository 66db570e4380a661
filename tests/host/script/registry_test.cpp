/*
 * Checks the name registries and the keyword lookup. Primitives and class objects add themselves
 * when constructed and drop out when destroyed, so the tests look them up by name before and after
 * their lifetime ends; keyword arguments are searched as name and value pairs behind a marker.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/script/keyargs.h"
#include "host/script/primitive.h"

namespace {

Value* answer_cf(Value**, int) { return &ok; }

TEST(Registry, PrimitivesRegisterInOrderAndUnregisterOnDestruction) {
    const size_t before = registeredFunctions().size();
    {
        Primitive first(KT("firstTestPrimitive"), answer_cf, 0);
        // On the heap, so it can be destroyed while first is still registered.
        auto second = std::make_unique<Primitive>(KT("secondTestPrimitive"), answer_cf, 0);
        ASSERT_EQ(registeredFunctions().size(), before + 2);
        EXPECT_EQ(registeredFunctions()[before], &first);
        EXPECT_EQ(registeredFunctions()[before + 1], second.get());
        // The lookup ignores case.
        EXPECT_EQ(findFunction(KT("SECONDtestprimitive")), second.get());
        EXPECT_EQ(first.flags, 0);
        second.reset();
        EXPECT_EQ(findFunction(KT("secondTestPrimitive")), nullptr);
        EXPECT_EQ(first.apply(nullptr, 0), &ok);
    }
    EXPECT_EQ(registeredFunctions().size(), before);
    EXPECT_EQ(findFunction(KT("firstTestPrimitive")), nullptr);
}

TEST(Registry, ClassObjectsRegisterByName) {
    {
        ValueMetaClass cls(KT("TestClass"));
        EXPECT_EQ(findClass(KT("testclass")), &cls);
    }
    EXPECT_EQ(findClass(KT("TestClass")), nullptr);
}

TEST(KeywordArguments, FoundAfterTheMarkerOrDefault) {
    Value* two = new Integer(2);
    Value* args[] = {two, two, &keyarg_marker, n_pivot, &true_value, n_bias, two};
    // The marker is at index 2, so pairs start at 3: n_pivot there yields args[4], n_bias at 5
    // yields args[6], and n_fast is absent and yields the default.
    EXPECT_EQ(_get_key_arg_or_default(args, 7, n_pivot, &false_value), &true_value);
    EXPECT_EQ(_get_key_arg_or_default(args, 7, n_bias, &undefined), two);
    EXPECT_EQ(_get_key_arg_or_default(args, 7, n_fast, &undefined), &undefined);
    // Positional values equal to a name are not keywords.
    Value* positional[] = {n_pivot, &true_value};
    EXPECT_EQ(_get_key_arg_or_default(positional, 2, n_pivot, &false_value), &false_value);
    // A dangling name without a value is ignored.
    Value* dangling[] = {&keyarg_marker, n_pivot};
    EXPECT_EQ(_get_key_arg_or_default(dangling, 2, n_pivot, &false_value), &false_value);
}

}  // namespace
