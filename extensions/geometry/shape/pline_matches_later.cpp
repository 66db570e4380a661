// PLine's match tests of the third and fourth generations: by 3-D distance.
#include "geometry/shape/pline_matching.h"

namespace {
auto withinDistance(double tolerance) {
    return [tolerance](const Point3d& d) { return d.length() < tolerance; };
}
}  // namespace

bool PLine::matchesTransformed(const PLine& other, const Matrix3d& m, double tolerance) const {
    return matchesTransformedBy(*this, other, m, withinDistance(tolerance), tolerance);
}

bool PLine::matchesScaled(const PLine& other, const Point3d& s, double tolerance) const {
    return matchesScaledBy(*this, other, s, withinDistance(tolerance), tolerance);
}
