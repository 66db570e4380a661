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

// Knot points and handles, to tell an outline left as it was.
inline std::vector<Point3d> knotsAndHandles(const Spline& s) {
    std::vector<Point3d> result;
    for (int i = 0; i < s.count(); ++i) {
        result.push_back(s.knot(i).inVec);
        result.push_back(s.knotPoint(i));
        result.push_back(s.knot(i).outVec);
    }
    return result;
}

// The union (`unite`) or intersection of copies of a and b: refused with both
// left as they were when `refused`; otherwise a closed outline handed to
// `check`.
template <typename Check>
void expectCombined(const Spline& a, const Spline& b, bool unite, bool refused, double tolerance,
                    const Check& check) {
    SCOPED_TRACE(unite ? "union" : "intersection");
    Spline result = a;
    Spline other = b;
    const int id = result.id(), otherId = other.id();
    const bool ok = result.combine(other, unite, tolerance);
    if (refused) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(knotsAndHandles(result), knotsAndHandles(a));
        EXPECT_EQ(knotsAndHandles(other), knotsAndHandles(b));
        // Nor do they lose their identifiers.
        EXPECT_EQ(result.currentId(), id);
        EXPECT_EQ(other.currentId(), otherId);
        return;
    }
    ASSERT_TRUE(ok);
    EXPECT_TRUE(result.Closed);
    check(result);
}

// Squares sharing an edge, the second held in a turned, scaled frame: their
// intersection has no area, and both must come back bit for bit, though the
// second visits the first's frame, where its knots round, and the crossing
// search adds knots and moves others.
inline void expectNoAreaUndoneAcrossFrames(double tolerance) {
    Spline a = box(0, 0, 2, 2);
    Spline b = box(2, 0, 4, 2);
    const double c = std::cos(0.7) * 1.7, s = std::sin(0.7) * 1.7;
    b.setTransform(Matrix3d({c, s, 0}, {-s, c, 0}, {0, 0, 1.7}, {0.3, -0.2, 0}));
    b.updateLengths();
    const auto exactly = [](const Spline& x) {
        std::vector<double> values;
        for (const Point3d& p : knotsAndHandles(x))
            values.insert(values.end(), {p.x, p.y, p.z});
        return values;
    };
    const std::vector<double> aBefore = exactly(a), bBefore = exactly(b);
    ASSERT_FALSE(a.combine(b, false, tolerance));
    EXPECT_EQ(exactly(a), aBefore);
    EXPECT_EQ(exactly(b), bBefore);
}

inline void expectTouchingOutlines(double tolerance) {
    for (const TouchCase& c : touchCases()) {
        SCOPED_TRACE(c.what);
        for (bool unite : {true, false}) {
            const double area = unite ? c.unionArea : c.commonArea;
            const double perimeter = unite ? c.unionPerimeter : c.commonPerimeter;
            expectCombined(c.a, c.b, unite, area == 0, tolerance, [&](const Spline& result) {
                // The perimeter catches an outline that runs over itself or
                // doubles back along a stretch, which the area alone would
                // not.
                EXPECT_NEAR(std::abs(knotArea(result)), area, 1e-9);
                EXPECT_NEAR(knotPerimeter(result), perimeter, 1e-9);
            });
        }
    }
}

// An oval about `centre` of half-width rx, reaching ryUp above it and ryDown
// below (an ellipse when they are equal, a circle when all three are): four
// quarter pieces counter-clockwise from (rx, 0) off the centre, or clockwise
// when `reversed`, the knots listed from the `start`-th one.
inline Spline oval(const Point3d& centre, double rx, double ryUp, double ryDown, int start = 0,
                   bool reversed = false) {
    const double k = 0.5522847498;
    const Point3d axes[4] = {{rx, 0, 0}, {0, ryUp, 0}, {-rx, 0, 0}, {0, -ryDown, 0}};
    Spline s;
    for (int n = 0; n < 4; ++n) {
        const int i = (reversed ? 4 + start - n : start + n) % 4;
        // Each handle points at the neighbouring axis point, a quarter
        // piece's handle length along that axis.
        const Point3d toNext = axes[(i + 1) % 4] * k;
        const Point3d toPrevious = axes[(i + 3) % 4] * k;
        s.insertKnot(reversed ? spline_test::smoothKnot(centre + axes[i], toNext, toPrevious)
                              : spline_test::smoothKnot(centre + axes[i], toPrevious, toNext));
    }
    s.Closed = true;
    s.updateLengths();
    return s;
}

// A closed outline's length from dense samples of its curves (its area:
// spline_test::sampledArea).
inline double curvedLength(const Spline& s) {
    double sum = 0;
    for (int i = 0; i < spline_test::segmentsOf(s); ++i)
        sum += curve_fixtures::bernsteinLength(s.segment(i), 2000);
    return sum;
}

// The closed outline's curves sampled at n + 1 points each.
inline QVector<Point3d> densePoints(const Spline& s, int n) {
    QVector<Point3d> points;
    for (int i = 0; i < spline_test::segmentsOf(s); ++i) {
        for (int k = 0; k <= n; ++k)
            points.append(curve_fixtures::bernsteinPoint(s.segment(i), static_cast<double>(k) / n));
    }
    return points;
}

// The largest plan distance from one of `points` to the polyline `line`.
inline double farthestFrom(const QVector<Point3d>& points, const QVector<Point3d>& line) {
    double farthest = 0;
    for (const Point3d& p : points)
        farthest = std::max(farthest, curve_fixtures::planDistanceToPolyline(p, line));
    return farthest;
}

// Curved outlines that coincide, share arcs or touch, with the outline
// their union and intersection must enclose (no knots: a result without
// area, refused with both splines left as they were). `keepsKnots`: the
// outlines only coincide or share arcs between their own knots, so the
// results have just the knots of the outline they follow; touch points
// may add knots.
struct CurvedCase {
    const char* what;
    Spline a, b;
    Spline united, common;
    bool keepsKnots;
};

inline std::vector<CurvedCase> curvedCases() {
    const Point3d origin;
    const Spline circle = oval(origin, 3, 3, 3);
    const Spline ellipse = oval(origin, 5, 3, 3);
    // Shares the ellipse's upper arc; its lower one runs inside the ellipse.
    const Spline flatBelow = oval(origin, 5, 3, 1.5);
    const Spline square = box(-3, -3, 3, 3);
    const double corner = 3 * std::sqrt(2.0);
    const Spline diamond = spline_test::polyline(
        {{corner, 0, 0}, {0, corner, 0}, {-corner, 0, 0}, {0, -corner, 0}}, true);
    // Between the ellipse's upper arc and a higher one: the two share the
    // arc from opposite sides.
    const double k = 0.5522847498;
    const Spline cap = [k] {
        Spline s;
        // Both handles of the arcs' ends point up, from the two arcs.
        s.insertKnot(spline_test::smoothKnot({5, 0, 0}, {0, 3 * k, 0}, {0, 5 * k, 0}));
        s.insertKnot(spline_test::smoothKnot({0, 5, 0}, {5 * k, 0, 0}, {-5 * k, 0, 0}));
        s.insertKnot(spline_test::smoothKnot({-5, 0, 0}, {0, 5 * k, 0}, {0, 3 * k, 0}));
        s.insertKnot(spline_test::smoothKnot({0, 3, 0}, {-5 * k, 0, 0}, {5 * k, 0, 0}));
        s.Closed = true;
        s.updateLengths();
        return s;
    }();
    return {
        {"a circle and itself", circle, circle, circle, circle, true},
        {"a circle and itself from another knot", circle, oval(origin, 3, 3, 3, 2), circle, circle,
         true},
        {"a circle and itself run the other way", circle, oval(origin, 3, 3, 3, 0, true), circle,
         circle, true},
        {"a circle and itself from another knot the other way", circle,
         oval(origin, 3, 3, 3, 1, true), circle, circle, true},
        {"an ellipse and an oval sharing its upper arc", ellipse, flatBelow, ellipse, flatBelow,
         true},
        {"the oval and the ellipse", flatBelow, ellipse, ellipse, flatBelow, true},
        {"a square and the circle inscribed in it", square, circle, square, circle, false},
        {"the circle and the square round it", circle, square, square, circle, false},
        {"a circle in a diamond touching it between knots", circle, diamond, diamond, circle,
         false},
        {"an ellipse and a cap on its upper arc", ellipse, cap, oval(origin, 5, 5, 3), Spline(),
         true},
    };
}

// `stray`: how far a result may lie from the outline it should follow.
inline void expectCoincidingCurvedOutlines(double tolerance, double stray) {
    for (const CurvedCase& c : curvedCases()) {
        SCOPED_TRACE(c.what);
        for (bool unite : {true, false}) {
            const Spline& expected = unite ? c.united : c.common;
            expectCombined(c.a, c.b, unite, expected.isEmpty(), tolerance, [&](const Spline& a) {
                // Crossing knots may move by the tolerance, and the outline
                // between them with them: so much may area and length differ.
                const double length = curvedLength(expected);
                EXPECT_NEAR(std::abs(spline_test::sampledArea(a)),
                            std::abs(spline_test::sampledArea(expected)), tolerance * length);
                EXPECT_NEAR(curvedLength(a), length, tolerance * length);
                // Each outline within `stray` of the other: no stretch left
                // out, none added.
                EXPECT_LE(farthestFrom(densePoints(a, 64), densePoints(expected, 500)), stray);
                EXPECT_LE(farthestFrom(densePoints(expected, 64), densePoints(a, 500)), stray);
                // Along shared stretches nothing crosses: no knot added.
                if (c.keepsKnots) {
                    EXPECT_EQ(a.count(), expected.count());
                }
            });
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
