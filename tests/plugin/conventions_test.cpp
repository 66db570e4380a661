/*
 * Checks the calling conventions shared by the script primitives: argument counting, keyword
 * lookup and printing to the listener. Argument arrays are laid out as the host passes them,
 * positional values first, then a marker followed by name and value pairs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/script/listener.h"
#include "plugin/conventions.h"

namespace {

struct CountCase {
    int expected;
    std::vector<Value*> args;
    // The positional count the error must report, which excludes the marker and what follows:
    // three values plus a keyword pair make six entries but report 3.
    int thrownGiven;  // -1: accepted
};

TEST(CheckArgCount, AcceptsExactCountsOrTheMarkerAtTheExpectedPlace) {
    Value* a = new Integer(1);
    Value* marker = &keyarg_marker;
    const CountCase cases[] = {
        {2, {a, a}, -1},
        {2, {a, a, marker, n_pivot, &true_value}, -1},
        {2, {a, a, a, marker, n_pivot, &true_value}, 3},
        {2, {a}, 1},
        {2, {}, 0},
        {0, {}, -1},
        {0, {marker, n_relativeTo, &true_value}, -1},
        {0, {a}, 1},
        {1, {a, a, a}, 3},
        {1, {marker, n_pivot, a}, 0},
    };
    for (const CountCase& c : cases) {
        std::vector<Value*> args = c.args;
        const int count = static_cast<int>(args.size());
        if (c.thrownGiven < 0) {
            EXPECT_NO_THROW(checkArgCount(KT("test"), c.expected, args.data(), count));
            continue;
        }
        try {
            checkArgCount(KT("getMinBB"), c.expected, args.data(), count);
            ADD_FAILURE() << "accepted " << count << " entries for " << c.expected;
        } catch (const ArgCountError& error) {
            EXPECT_EQ(error.functionName, Text(KT("getMinBB")));
            EXPECT_EQ(error.wanted, c.expected);
            EXPECT_EQ(error.got, c.thrownGiven);
        }
    }
}

TEST(KeyArg, ReadsKeywordsAndIgnoresUnknownOnes) {
    Value* bias = new Float(0.25f);
    // The unknown pair comes before the wanted one, so the lookup has to step over it. With a
    // count of 1 the marker lies outside the array and the default comes back.
    Value* args[] = {&undefined,  &keyarg_marker, Name::intern(KT("unknown")),
                     &true_value, n_bias,         bias};
    EXPECT_EQ(keyArg(args, 6, n_bias, &undefined), bias);
    EXPECT_EQ(keyArg(args, 6, n_fast, &true_value), &true_value);
    EXPECT_EQ(keyArg(args, 1, n_bias, &false_value), &false_value);
}

TEST(ListenerPrint, PrintsExactlyTheMessage) {
    ListenerCapture listener;
    // Without arguments, then with a number and a string to format.
    listenerPrint(KT("is not node\n"));
    listenerPrint(KT("argument %d is not %s\n"), 2, KT("array"));
    EXPECT_EQ(listener.utf8(), "is not node\nargument 2 is not array\n");
}

}  // namespace
