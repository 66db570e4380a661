// Checking that a primitive refuses a call's argument count with the host's
// ArgCountError naming it, the count it wants and the count it was given.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "host/script/exceptions.h"
#include "tests/plugin/primitive_call.h"

inline void expectArgCountError(const char* name, std::vector<Value*> args, int wanted, int got) {
    try {
        callPrimitive(name, std::move(args));
        ADD_FAILURE() << name << ": no ArgCountError";
    } catch (const ArgCountError& error) {
        EXPECT_EQ(toUtf8(error.functionName), name);
        EXPECT_EQ(error.wanted, wanted);
        EXPECT_EQ(error.got, got);
    }
}
