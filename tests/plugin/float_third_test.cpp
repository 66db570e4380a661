#include "plugin/float_third.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

float floatFromBits(std::uint32_t bits) {
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Scaling by two changes neither the division's rounding nor the product's
// while the third stays normal, and both are symmetric in sign, so every
// significand at the subnormal and the lowest normal exponents (where thirds
// turn subnormal), at one ordinary exponent and at the highest stands for
// all floats.
TEST(FloatThird, EqualsTheDivisionForEverySignificand) {
    int differences = 0;
    const auto check = [&differences](std::uint32_t bits) {
        const float s = floatFromBits(bits);
        if (!sameBits(thirdOf(s), s / 3.0f) && ++differences <= 3)
            ADD_FAILURE() << "bits " << bits;
    };
    for (std::uint32_t exponent : {0u, 1u, 2u, 3u, 127u, 254u}) {
        for (std::uint32_t significand = 0; significand < (1u << 23); ++significand)
            check(exponent << 23 | significand);
    }
    const float inf = std::numeric_limits<float>::infinity();
    for (float odd : {-0.0f, -1.0f, -3.0f, -inf, inf})
        EXPECT_TRUE(sameBits(thirdOf(odd), odd / 3.0f)) << odd;
    EXPECT_TRUE(std::isnan(thirdOf(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
