// Exact arithmetic on doubles by floating-point expansions: a value held as
// a sum of doubles whose bits do not overlap, kept in increasing magnitude,
// each step (two-sum, two-product by fused multiply-add) exact. Serves the
// exact fallback of the geometric predicates; valid while no product
// overflows or underflows.
#pragma once

#include <cmath>
#include <vector>

// s + e = a + b exactly, s the rounded sum.
inline void twoSum(double a, double b, double& s, double& e) {
    s = a + b;
    const double bPart = s - a;
    const double aPart = s - bPart;
    e = (a - aPart) + (b - bPart);
}

// p + e = a * b exactly, p the rounded product.
inline void twoProduct(double a, double b, double& p, double& e) {
    p = a * b;
    e = std::fma(a, b, -p);
}

// The same arithmetic on expansions the caller keeps in arrays (components
// in increasing magnitude, none zero but a lone 0 for zero), for exact
// fallbacks that must not allocate. Each writes h (never one of its inputs)
// and returns its length.
// h = a * b - c * d; at most 4 components.
int crossDifference(double a, double b, double c, double d, double* h);
// h = e * b; at most 2 * eLength components.
int scaleExpansion(const double* e, int eLength, double b, double* h);
// h = e + f; at most eLength + fLength components.
int sumExpansions(const double* e, int eLength, const double* f, int fLength, double* h);
// The sum of the components, rounded: its sign is the expansion's.
double estimate(const double* e, int length);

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
