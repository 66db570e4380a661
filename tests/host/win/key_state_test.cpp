/*
 * Checks that a key set as held reads as negative, with bit 0x8000 set, until released, without
 * affecting another key.
 */
#include <gtest/gtest.h>

#include "host/win/win_shim.h"

namespace {

TEST(GetKeyState, HasTheHighBitWhileAKeyIsHeld) {
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    setKeyHeld(VK_SHIFT, true);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
    EXPECT_GE(GetKeyState(0x11), 0);
    setKeyHeld(VK_SHIFT, false);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

}  // namespace
