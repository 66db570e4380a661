// Pseudo-random numbers that are the same on every platform and standard
// library (the standard distributions are not), for tests that draw many
// cases from one fixed seed.
#pragma once

#include <cstdint>

class ValueStream {
  public:
    explicit ValueStream(std::uint64_t seed) : state_(seed) {}
    // A number in [lo, hi).
    double next(double lo, double hi) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * double(state_ >> 11) / double(1ull << 53);
    }

  private:
    std::uint64_t state_;
};
