#include "extensions/geometry/bst/exact_expansion.h"

#include <cmath>

namespace {
// s + e = a + b exactly, s the rounded sum.
void twoSum(double a, double b, double& s, double& e) {
    s = a + b;
    const double bPart = s - a;
    const double aPart = s - bPart;
    e = (a - aPart) + (b - bPart);
}

// p + e = a * b exactly, p the rounded product.
void twoProduct(double a, double b, double& p, double& e) {
    p = a * b;
    e = std::fma(a, b, -p);
}
}  // namespace

ExactExpansion::ExactExpansion(double value) {
    if (value != 0.0)
        components_.push_back(value);
}

ExactExpansion ExactExpansion::difference(double a, double b) {
    double s = 0.0, e = 0.0;
    twoSum(a, -b, s, e);
    ExactExpansion result;
    if (e != 0.0)
        result.components_.push_back(e);
    if (s != 0.0)
        result.components_.push_back(s);
    return result;
}

// Running b up through the components leaves the exact sum as the errors
// met on the way and the final rounded sum, still in increasing magnitude.
ExactExpansion ExactExpansion::plus(double b) const {
    ExactExpansion result;
    result.components_.reserve(components_.size() + 1);
    double q = b;
    for (double component : components_) {
        double s = 0.0, e = 0.0;
        twoSum(q, component, s, e);
        if (e != 0.0)
            result.components_.push_back(e);
        q = s;
    }
    if (q != 0.0)
        result.components_.push_back(q);
    return result;
}

ExactExpansion ExactExpansion::operator+(const ExactExpansion& other) const {
    ExactExpansion result = *this;
    for (double component : other.components_)
        result = result.plus(component);
    return result;
}

ExactExpansion ExactExpansion::negated() const {
    ExactExpansion result = *this;
    for (double& component : result.components_)
        component = -component;
    return result;
}

ExactExpansion ExactExpansion::operator-(const ExactExpansion& other) const {
    return *this + other.negated();
}

// Each component's product splits into a rounded part and its error; the
// running sum absorbs them in increasing magnitude.
ExactExpansion ExactExpansion::times(double b) const {
    ExactExpansion result;
    for (double component : components_) {
        double p = 0.0, e = 0.0;
        twoProduct(component, b, p, e);
        result = result.plus(e).plus(p);
    }
    return result;
}

ExactExpansion ExactExpansion::operator*(const ExactExpansion& other) const {
    ExactExpansion result;
    for (double component : other.components_)
        result = result + times(component);
    return result;
}

int ExactExpansion::sign() const {
    // The largest component outweighs all the others together.
    if (components_.empty())
        return 0;
    return components_.back() > 0.0 ? 1 : -1;
}
