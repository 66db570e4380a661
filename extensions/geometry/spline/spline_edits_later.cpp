// The later builds' closing, sorting, knot insertion from another spline and
// world transform.
#include <algorithm>
#include <cmath>

#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// The handle `handle` of a knot at `point` cut to `limit` / 3 along its
// direction when it is longer than `limit`.
void limitHandle(const Point3d& point, Point3d& handle, double limit) {
    const Point3d arm = handle - point;
    const double length = arm.length();
    if (length > limit) {
        handle = point + arm * (limit / 3.0 / length);
    }
}
}  // namespace

void Spline::close() {
    // Closed first, so that a rebuilt cache counts the closing segment.
    Closed = true;
    const int n = count();
    if (n < 2) {
        return;
    }
    Knot& first = knot(0);
    Knot& last = knot(n - 1);
    const double gap = (last.point - first.point).length();
    if (gap < Tolerance::kShortSegment) {
        if (first.type != last.type) {
            first.type = Knot::Automatic;
        }
        first.inVec = last.inVec;
        removeKnot(n - 1);
        updateLengths();
        return;
    }
    limitHandle(first.point, first.inVec, gap);
    limitHandle(last.point, last.outVec, gap);
    // The closing segment is new: the next length query measures again.
    m_lengthValid = false;
}

void Spline::sortKnots(int axis) {
    if (axis < 0 || axis > 2) {
        return;
    }
    const auto key = [axis](const Knot& k) {
        return axis == 0 ? k.point.x : axis == 1 ? k.point.y : k.point.z;
    };
    // NaN coordinates sort after every number, so the order stays strict.
    std::stable_sort(m_knots.begin(), m_knots.end(), [&key](const auto& a, const auto& b) {
        const double ka = key(*a);
        const double kb = key(*b);
        return !std::isnan(ka) && (std::isnan(kb) || ka < kb);
    });
}

void Spline::insertKnots(const Spline& other, int index) {
    // Copies first: `other` may be this spline.
    std::vector<Knot> copies;
    for (const auto& k : other.m_knots) {
        copies.push_back(*k);
    }
    const bool append = index < 0 || index > count();
    for (size_t k = 0; k < copies.size(); ++k) {
        insertKnotPointer(std::make_unique<Knot>(copies[k]),
                          append ? -1 : index + static_cast<int>(k));
    }
}

Matrix3d Spline::worldTransform() const {
    return Transform * shapeTransform;
}
