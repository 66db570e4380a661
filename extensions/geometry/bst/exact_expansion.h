// Exact arithmetic on doubles by floating-point expansions: a value held as
// a sum of doubles whose bits do not overlap, kept in increasing magnitude,
// each step (two-sum, two-product by fused multiply-add) exact. Serves the
// exact fallback of the geometric predicates; valid while no product
// overflows or underflows.
#pragma once

#include <vector>

class ExactExpansion {
  public:
    ExactExpansion() = default;
    explicit ExactExpansion(double value);
    // a - b, exactly.
    static ExactExpansion difference(double a, double b);

    ExactExpansion operator+(const ExactExpansion& other) const;
    ExactExpansion operator-(const ExactExpansion& other) const;
    ExactExpansion operator*(const ExactExpansion& other) const;
    // -1, 0 or 1: the sign of the exact value.
    int sign() const;

  private:
    // Adds one double; the result has no zero components.
    ExactExpansion plus(double b) const;
    // Multiplies by one double.
    ExactExpansion times(double b) const;
    ExactExpansion negated() const;

    std::vector<double> components_;
};
