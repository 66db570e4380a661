#include "extensions/geometry/bst/bst_delaunay_points.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "extensions/geometry/bst/bst_predicates.h"

namespace {
// Binary exponents (floor of log2) every nonzero plan coordinate must keep
// for the predicates to stay exact: the in-circle determinant is a sum of
// products of four coordinate differences, which then neither overflow nor
// leave the normal range, and every product's rounding error is held.
constexpr int kLowestExponent = -200;
constexpr int kHighestExponent = 199;

bool finiteInPlan(const Point3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool samePlanPoint(const Point3d& p, const Point3d& q) {
    return p.x == q.x && p.y == q.y;
}

// p, collinear with a and b, lies strictly between them.
bool strictlyBetween(const Point3d& p, const Point3d& a, const Point3d& b) {
    if (a.x != b.x)
        return std::min(a.x, b.x) < p.x && p.x < std::max(a.x, b.x);
    return std::min(a.y, b.y) < p.y && p.y < std::max(a.y, b.y);
}
}  // namespace

DelaunayPoints::DelaunayPoints(std::vector<bstPoint> ringPoints) {
    ringPoints.erase(std::remove_if(ringPoints.begin(), ringPoints.end(),
                                    [](const bstPoint& p) { return !finiteInPlan(p); }),
                     ringPoints.end());
    std::stable_sort(ringPoints.begin(), ringPoints.end(),
                     [](const bstPoint& p, const bstPoint& q) { return comparePoints(p, q) < 0; });
    int lowest = INT_MAX, highest = INT_MIN;
    for (bstPoint& p : ringPoints) {
        if (!points_.empty() && samePlanPoint(points_.back(), p))
            continue;
        for (double v : {p.x, p.y}) {
            if (v != 0.0) {
                lowest = std::min(lowest, std::ilogb(v));
                highest = std::max(highest, std::ilogb(v));
            }
        }
        points_.push_back(std::move(p));
    }
    if (lowest < kLowestExponent || highest > kHighestExponent) {
        scale_ = kHighestExponent - highest;
        if (lowest + scale_ < kLowestExponent)
            points_.clear();
    }
    plan_.reserve(points_.size());
    for (const bstPoint& p : points_)
        plan_.push_back(planOf(p));
}

Point3d DelaunayPoints::planOf(const Point3d& p) const {
    return Point3d(std::ldexp(p.x, scale_), std::ldexp(p.y, scale_), 0.0);
}

int DelaunayPoints::firstHullEnd() const {
    if (plan_.size() < 2)
        return -1;
    const Point3d& r = plan_[0];
    size_t q = 1;
    for (size_t a = 2; a < plan_.size(); ++a) {
        const int side = orientationSign(r, plan_[q], plan_[a]);
        if (side > 0 || (side == 0 && strictlyBetween(plan_[a], r, plan_[q])))
            q = a;
    }
    return static_cast<int>(q);
}

std::optional<bstEdge> DelaunayPoints::firstHullEdge() const {
    const int end = firstHullEnd();
    if (end < 0)
        return std::nullopt;
    return bstEdge::directed(points_[0], points_[end]);
}

const bstPoint* DelaunayPoints::thirdPoint(const bstEdge& e) const {
    const Point3d a = planOf(e.org), b = planOf(e.dest);
    if (!finiteInPlan(a) || !finiteInPlan(b))
        return nullptr;
    int best = -1;
    for (size_t i = 1; i < plan_.size(); ++i) {
        const Point3d& p = plan_[i];
        // b, a, best run counterclockwise: positive means p lies inside.
        if (orientationSign(a, b, p) < 0 &&
            (best < 0 || inCircleSignTieBroken(b, a, plan_[best], p) > 0))
            best = static_cast<int>(i);
    }
    return best < 0 ? nullptr : &points_[best];
}
