#include "extensions/geometry/bst/exact_expansion.h"

namespace {
// Appends a component unless it is zero.
void keep(double value, double* h, int& length) {
    if (value != 0.0)
        h[length++] = value;
}

// Ends an expansion with its last rounded sum; zero becomes a lone 0.
int close(double q, double* h, int length) {
    if (q != 0.0 || length == 0)
        h[length++] = q;
    return length;
}
}  // namespace

int crossDifference(double a, double b, double c, double d, double* h) {
    double p[2], q[2];
    int pLength = 0, qLength = 0;
    double high = 0.0, low = 0.0;
    twoProduct(a, b, high, low);
    keep(low, p, pLength);
    pLength = close(high, p, pLength);
    twoProduct(-c, d, high, low);
    keep(low, q, qLength);
    qLength = close(high, q, qLength);
    return sumExpansions(p, pLength, q, qLength, h);
}

// Each component's product splits into a rounded part and its error; the
// running sum absorbs them in increasing magnitude.
int scaleExpansion(const double* e, int eLength, double b, double* h) {
    int length = 0;
    double q = 0.0, error = 0.0;
    twoProduct(e[0], b, q, error);
    keep(error, h, length);
    for (int i = 1; i < eLength; ++i) {
        double high = 0.0, low = 0.0, sum = 0.0;
        twoProduct(e[i], b, high, low);
        twoSum(q, low, sum, error);
        keep(error, h, length);
        twoSum(high, sum, q, error);
        keep(error, h, length);
    }
    return close(q, h, length);
}

// The components of both, merged by magnitude, run through one running
// sum: the errors met on the way and the final sum are the exact total.
int sumExpansions(const double* e, int eLength, const double* f, int fLength, double* h) {
    int i = 0, j = 0, length = 0;
    const auto smaller = [&]() {
        if (j >= fLength || (i < eLength && std::fabs(e[i]) < std::fabs(f[j])))
            return e[i++];
        return f[j++];
    };
    double q = smaller();
    while (i < eLength || j < fLength) {
        double sum = 0.0, error = 0.0;
        twoSum(q, smaller(), sum, error);
        keep(error, h, length);
        q = sum;
    }
    return close(q, h, length);
}

double estimate(const double* e, int length) {
    double sum = 0.0;
    for (int i = 0; i < length; ++i)
        sum += e[i];
    return sum;
}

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
