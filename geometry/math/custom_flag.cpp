/*
 * Changes the flag word by plain bit operations.
 */
#include "geometry/math/custom_flag.h"

int CustomFlag::replaceFlags(int word) {
    const int old = flags;
    flags = word;
    return old;
}

int CustomFlag::addFlags(int mask) {
    const int old = flags;
    flags |= mask;
    return old;
}

// With flags 0x106 and value 0x5, only the value's bit 0x1 counts and the word becomes 0x105.
int CustomFlag::setLowFlags(int value) {
    const int old = flags;
    flags = (flags & ~0x3) | (value & 0x3);
    return old;
}

void CustomFlag::setFlags(int mask, bool on) {
    if (on) {
        flags |= mask;
    } else {
        flags &= ~mask;
    }
}
