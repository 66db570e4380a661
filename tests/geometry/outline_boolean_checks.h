// Checks the union and intersection tests of both spline generations run:
// outlines that touch, share stretches or coincide, and how closely the
// results follow their inputs.
#pragma once

#include <gtest/gtest.h>

#include <QVector>
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/geometry/spline_fixtures.h"

namespace outline_checks {

// Area (shoelace, counter-clockwise positive) and perimeter of the polygon
// through a spline's knots, the region a spline of corner knots encloses.
inline double knotArea(const Spline& s) {
    double sum = 0;
    for (int i = 0; i < s.count(); ++i) {
        const Point3d& p = s.knotPoint(i);
        const Point3d& q = s.knotPoint((i + 1) % s.count());
        sum += p.x * q.y - q.x * p.y;
    }
    return sum / 2;
}
inline double knotPerimeter(const Spline& s) {
    double sum = 0;
    for (int i = 0; i < s.count(); ++i)
        sum += (s.knotPoint((i + 1) % s.count()) - s.knotPoint(i)).length(true);
    return sum;
}

inline Spline box(double x0, double y0, double x1, double y1) {
    return spline_test::polyline({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}}, true);
}
inline Spline reversedBox(double x0, double y0, double x1, double y1) {
    return spline_test::polyline({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}}, true);
}

// Pairs of corner-knot outlines meeting along stretches or at points, with
// the hand-computed area and perimeter of their union and intersection; an
// area of 0 is a result without area, which must be refused with both
// splines left as they were.
struct TouchCase {
    const char* what;
    Spline a, b;
    double unionArea, unionPerimeter;
    double commonArea, commonPerimeter;
};

inline std::vector<TouchCase> touchCases() {
    const double diamondSide = std::sqrt(2.0);
    return {
        {"a square and itself", box(0, 0, 2, 2), box(0, 0, 2, 2), 4, 8, 4, 8},
        {"a square and itself run the other way", box(0, 0, 2, 2), reversedBox(0, 0, 2, 2), 4, 8, 4,
         8},
        {"squares sharing an edge", box(0, 0, 2, 2), box(2, 0, 4, 2), 8, 12, 0, 0},
        {"squares sharing half an edge", box(0, 0, 2, 2), box(2, 1, 4, 3), 8, 14, 0, 0},
        {"a square and the diamond inscribed in it", box(0, 0, 2, 2),
         spline_test::polyline({{1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}}, true), 4, 8, 2,
         4 * diamondSide},
        {"the diamond and the square round it",
         spline_test::polyline({{1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}}, true), box(0, 0, 2, 2),
         4, 8, 2, 4 * diamondSide},
        {"a square in the corner of a larger one", box(0, 0, 4, 4), box(0, 0, 2, 2), 16, 16, 4, 8},
        {"a rectangle over half of a square", box(0, 0, 2, 2), box(1, 0, 3, 2), 6, 10, 2, 6},
    };
}

inline std::vector<Point3d> knotPoints(const Spline& s) {
    std::vector<Point3d> result;
    for (int i = 0; i < s.count(); ++i)
        result.push_back(s.knotPoint(i));
    return result;
}

inline void expectTouchingOutlines(double tolerance) {
    for (const TouchCase& c : touchCases()) {
        for (bool unite : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (unite ? ", union" : ", intersection"));
            Spline a = c.a;
            Spline b = c.b;
            const double area = unite ? c.unionArea : c.commonArea;
            const double perimeter = unite ? c.unionPerimeter : c.commonPerimeter;
            const bool ok = a.combine(b, unite, tolerance);
            if (area == 0) {
                EXPECT_FALSE(ok);
                EXPECT_EQ(knotPoints(a), knotPoints(c.a));
                EXPECT_EQ(knotPoints(b), knotPoints(c.b));
                continue;
            }
            ASSERT_TRUE(ok);
            EXPECT_TRUE(a.Closed);
            // The perimeter catches an outline that runs over itself or
            // doubles back along a stretch, which the area alone would not.
            EXPECT_NEAR(std::abs(knotArea(a)), area, 1e-9);
            EXPECT_NEAR(knotPerimeter(a), perimeter, 1e-9);
        }
    }
}

// The plan distance from p to a segment: the nearest of dense samples, then
// narrowed by golden-section search round it.
inline double distanceToSegment(const Point3d& p, const BezierSegment& s) {
    const int samples = 1000;
    const auto at = [&](double t) {
        return (curve_fixtures::bernsteinPoint(s, t) - p).length(true);
    };
    int best = 0;
    for (int k = 1; k <= samples; ++k) {
        if (at(static_cast<double>(k) / samples) < at(static_cast<double>(best) / samples))
            best = k;
    }
    double lo = std::max(0.0, (best - 1.0) / samples), hi = std::min(1.0, (best + 1.0) / samples);
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int step = 0; step < 100; ++step) {
        const double m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
        if (at(m1) < at(m2))
            hi = m2;
        else
            lo = m1;
    }
    return at((lo + hi) / 2);
}

inline double distanceToOutline(const Point3d& p, const std::vector<BezierSegment>& outline) {
    double best = INFINITY;
    for (const BezierSegment& s : outline)
        best = std::min(best, distanceToSegment(p, s));
    return best;
}

inline std::vector<BezierSegment> segmentsInWorld(const Spline& s) {
    std::vector<BezierSegment> result;
    for (int i = 0; i < spline_test::segmentsOf(s); ++i)
        result.push_back(s.segment(i, false));
    return result;
}

// The union or intersection of `a` and `b` with `tolerance`: every knot of
// the result lies within `bound` of one input, those at crossings (knots
// not on one input) of both, and so does every point sampled along the
// result's segments.
inline void expectResultOnInputs(Spline a, Spline b, bool unite, double tolerance, double bound) {
    const std::vector<BezierSegment> outlineA = segmentsInWorld(a);
    const std::vector<BezierSegment> outlineB = segmentsInWorld(b);
    ASSERT_TRUE(a.combine(b, unite, tolerance));
    int crossings = 0;
    for (int i = 0; i < a.count(); ++i) {
        const Point3d p = a.knotPoint(i) * a.Transform;
        const double toA = distanceToOutline(p, outlineA);
        const double toB = distanceToOutline(p, outlineB);
        EXPECT_LE(std::min(toA, toB), bound) << "knot " << i;
        if (toA > 1e-3 || toB > 1e-3)
            continue;
        ++crossings;
        EXPECT_LE(std::max(toA, toB), bound) << "crossing knot " << i;
    }
    EXPECT_EQ(crossings, 2);
    for (const BezierSegment& s : segmentsInWorld(a)) {
        for (int k = 1; k < 32; ++k) {
            const Point3d p = curve_fixtures::bernsteinPoint(s, k / 32.0);
            EXPECT_LE(std::min(distanceToOutline(p, outlineA), distanceToOutline(p, outlineB)),
                      bound)
                << p.x << ", " << p.y;
        }
    }
}

}  // namespace outline_checks
