// Knots put at crossings that lie next to a knot of either spline: both
// splines keep their curves, and the crossing knots lie on both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/geometry/outline_boolean_checks.h"

using namespace outline_checks;

namespace {
// The farthest of dense samples along `s` from the curves of `original`.
double strayFrom(const Spline& s, const std::vector<BezierSegment>& original) {
    double farthest = 0;
    for (const BezierSegment& piece : segmentsInWorld(s)) {
        for (int k = 0; k <= 64; ++k) {
            const Point3d p = curve_fixtures::bernsteinPoint(piece, k / 64.0);
            farthest = std::max(farthest, distanceToOutline(p, original));
        }
    }
    return farthest;
}

// The circle about `centre` through the ellipse's top knot (0, 3) moved by
// `shift` along x: it crosses the ellipse's upper arc that close to the knot.
Spline circleThroughTop(const Point3d& centre, double shift) {
    const Point3d through{shift, 3, 0};
    const double r = std::hypot(through.x - centre.x - shift, through.y - centre.y);
    return oval({centre.x + shift, centre.y, 0}, r, r, r);
}
}  // namespace

TEST(CrossingKnotsNearKnots, CurvesStayWhereTheyWere) {
    const Spline ellipse = oval({0, 0, 0}, 5, 3, 3);
    const struct {
        const char* what;
        Spline other;
        double tolerance;
        // How far the splines may move: a crossing within the tolerance of
        // a knot takes that knot, which moves along the curve to it.
        double bound;
    } cases[] = {
        {"circle just right of the top knot", circleThroughTop({1, 1, 0}, 1e-4), 1e-7, 1e-8},
        {"circle just left of the top knot", circleThroughTop({-1, 1, 0}, -1e-4), 1e-7, 1e-8},
        {"circle right of it, coarse tolerance", circleThroughTop({1, 1, 0}, 3e-4), 1e-4, 1e-8},
        {"circle 1e-6 right of it", circleThroughTop({1, 1, 0}, 1e-6), 1e-7, 1e-8},
        {"circle far from the knot", circleThroughTop({1, 1, 0}, 0.01), 1e-7, 1e-8},
        {"line taking the top knot", spline_test::polyline({{3e-4, 2, 0}, {3e-4, 4, 0}}), 1e-3,
         1e-3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spline a = ellipse;
        Spline b = c.other;
        const std::vector<BezierSegment> outlineA = segmentsInWorld(a);
        const std::vector<BezierSegment> outlineB = segmentsInWorld(b);
        const IntersectionList crossings = a.intersect(b, true, c.tolerance);
        ASSERT_FALSE(crossings.isEmpty());
        EXPECT_LE(strayFrom(a, outlineA), c.bound);
        EXPECT_LE(strayFrom(b, outlineB), c.bound);
        for (const Intersection& hit : crossings) {
            ASSERT_GE(hit.knot1, 0);
            ASSERT_GE(hit.knot2, 0);
            const Point3d p = a.knotPoint(hit.knot1);
            EXPECT_LE((b.knotPoint(hit.knot2) - p).length(true), 1e-12);
            EXPECT_LE(distanceToOutline(p, outlineA), c.bound);
            EXPECT_LE(distanceToOutline(p, outlineB), c.bound);
        }
    }
}
