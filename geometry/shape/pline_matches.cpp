// PLine's match tests of the first and second generations: each axis apart.
#include <cmath>

#include "geometry/shape/pline_matching.h"

namespace {
auto withinOnEachAxis(double tolerance) {
    return [tolerance](const Point3d& d) {
        // With tolerance 1, the difference (0.9, 0.9, 0.9) passes although its length is about
        // 1.56.
        return std::fabs(d.x) < tolerance && std::fabs(d.y) < tolerance &&
               std::fabs(d.z) < tolerance;
    };
}
}  // namespace

bool PLine::matchesTransformed(const PLine& other, const Matrix3d& m, double tolerance) const {
    // The tolerance goes in twice, for the test and the partner search; a smaller one there could
    // miss partners.
    return matchesTransformedBy(*this, other, m, withinOnEachAxis(tolerance), tolerance);
}

bool PLine::matchesScaled(const PLine& other, const Point3d& s, double tolerance) const {
    // The tolerance applies after scaling, in this line's units.
    return matchesScaledBy(*this, other, s, withinOnEachAxis(tolerance), tolerance);
}
