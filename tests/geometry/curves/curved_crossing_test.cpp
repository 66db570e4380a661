// Crossings, areas and containment of curves that turn back or bend both
// ways, measured against a reference that subdivides the curves itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "geometry/curves/arc3d.h"
#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/intersection_list.h"
#include "tests/geometry/curve_fixtures.h"
#include "tests/geometry/spline_fixtures.h"

namespace {

using namespace curve_fixtures;

// ---- the reference: de Casteljau halving down to boxes of 1e-9 ----

struct Piece {
    BezierSegment curve;
    double t0, t1;  // its parameters on the whole curve
};

void halve(const Piece& p, Piece& left, Piece& right) {
    const BezierSegment& s = p.curve;
    const Point3d a = (s.p0 + s.c0) * 0.5, b = (s.c0 + s.c1) * 0.5, c = (s.c1 + s.p1) * 0.5;
    const Point3d ab = (a + b) * 0.5, bc = (b + c) * 0.5, mid = (ab + bc) * 0.5;
    const double tm = (p.t0 + p.t1) / 2;
    left = {{s.p0, a, ab, mid}, p.t0, tm};
    right = {{mid, bc, c, s.p1}, tm, p.t1};
}

struct Box {
    double x0, y0, x1, y1;
    double size() const { return std::max(x1 - x0, y1 - y0); }
    bool meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

Box boxOf(const BezierSegment& s) {
    Box b{s.p0.x, s.p0.y, s.p0.x, s.p0.y};
    for (const Point3d& p : {s.c0, s.c1, s.p1}) {
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
    return b;
}

struct Crossing {
    Point3d point;
    double ta, tb;
};

void refine(const Piece& a, const Piece& b, std::vector<Crossing>& found) {
    const Box ba = boxOf(a.curve), bb = boxOf(b.curve);
    if (!ba.meets(bb))
        return;
    if (ba.size() < 1e-9 && bb.size() < 1e-9) {
        const Point3d p = (a.curve.p0 + b.curve.p0) * 0.5;
        for (const Crossing& c : found) {
            if ((c.point - p).length() < 1e-6)
                return;  // the same crossing from a neighbouring box
        }
        found.push_back({p, (a.t0 + a.t1) / 2, (b.t0 + b.t1) / 2});
        return;
    }
    Piece l, r;
    if (ba.size() >= bb.size()) {
        halve(a, l, r);
        refine(l, b, found);
        refine(r, b, found);
    } else {
        halve(b, l, r);
        refine(a, l, found);
        refine(a, r, found);
    }
}

std::vector<Crossing> referenceCrossings(const BezierSegment& a, const BezierSegment& b) {
    std::vector<Crossing> found;
    refine({a, 0, 1}, {b, 0, 1}, found);
    return found;
}

Point3d derivative(const BezierSegment& s, double t) {
    const double u = 1 - t;
    return (s.c0 - s.p0) * (3 * u * u) + (s.c1 - s.c0) * (6 * u * t) + (s.p1 - s.c1) * (3 * t * t);
}

// Every reference crossing has one reported within `tolerance`, and no more
// are reported than the reference has. A crossing on the joint of two chords
// is found on both; like the spline's search, reports within 0.001 in x and
// y count once.
void expectSameCrossings(const IntersectionList& found, const std::vector<Crossing>& expected,
                         double tolerance) {
    IntersectionList once;
    for (const Intersection& hit : found)
        addIntersection(once, hit, 0.001);
    std::vector<Point3d> reported;
    for (const Intersection& hit : once)
        reported.push_back(hit.point);
    ASSERT_EQ(reported.size(), expected.size());
    for (const Crossing& c : expected) {
        double nearest = HUGE_VAL;
        for (const Point3d& p : reported)
            nearest = std::min(nearest, (p - c.point).length());
        EXPECT_LT(nearest, tolerance) << c.point.x << ", " << c.point.y;
    }
}

const BezierSegment kArch{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
const BezierSegment kBend{{0, 0, 0}, {4, 4, 0}, {6, -4, 0}, {10, 0, 0}};
// Half a circle of radius 5 in one piece, with the handles the library's
// arcs get.
const double kHalfHandle = kArcHandleFactor * 5 * kPi;
const BezierSegment kHalfCircle{{5, 0, 0}, {5, kHalfHandle, 0}, {-5, kHalfHandle, 0}, {-5, 0, 0}};

TEST(CurvedCrossings, SegmentPairs) {
    // The arch is x = 30t^2 - 20t^3, y = 30t(1 - t): at t = 0.5 (5, 7.5).
    // Hand values where they are short, the reference for the rest.
    const double r = std::sqrt(0.6);
    const auto archAt = [](double t) { return Point3d(30 * t * t - 20 * t * t * t, 3, 0); };
    const struct {
        const char* what;
        BezierSegment a, b;
        std::vector<Point3d> byHand;
    } cases[] = {
        {"arch and x = 5", kArch, straight({5, -1, 0}, {5, 20, 0}), {{5, 7.5, 0}}},
        {"arch and y = 3",
         kArch,
         straight({-5, 3, 0}, {15, 3, 0}),
         {archAt((1 - r) / 2), archAt((1 + r) / 2)}},
        {"S and y = 0.5", kBend, straight({-1, 0.5, 0}, {11, 0.5, 0}), {}},
        {"S and a steep line", kBend, straight({2, -3, 0}, {8, 3, 0}), {}},
        {"arch and an upturned arch", kArch, {{2, 9, 0}, {2, -1, 0}, {8, -1, 0}, {8, 9, 0}}, {}},
        {"half circle and x = 2", kHalfCircle, straight({2, -1, 0}, {2, 9, 0}), {}},
        {"half circle and S", kHalfCircle, {{-6, 1, 0}, {0, 9, 0}, {0, -5, 0}, {6, 3, 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Crossing> reference = referenceCrossings(c.a, c.b);
        for (const Point3d& p : c.byHand) {
            bool inReference = false;
            for (const Crossing& x : reference)
                inReference = inReference || (x.point - p).length() < 1e-6;
            EXPECT_TRUE(inReference) << "the reference misses a hand value";
        }
        ASSERT_FALSE(reference.empty());
        IntersectionList list;
        c.a.intersect(c.b, list, 0.001);
        // Pieces turning by up to a degree stray from the curve by up to a few
        // thousandths of their length where the curve is nearly straight.
        expectSameCrossings(list, reference, 0.01);
    }
}

TEST(CurvedCrossings, RandomPairsAgainstTheReference) {
    // Pairs of random cubics in a 10 x 10 square. Pairs whose every crossing
    // is clean are compared: at least 10 degrees between the curves, away
    // from the ends (the crossing search does not promise those) and apart
    // from the other crossings. Pairs that both pass the arc test are crossed
    // as the circles through three of their points, which such random curves
    // only resemble, and are left out.
    std::mt19937 random(20240533);
    std::uniform_real_distribution<double> coordinate(0, 10);
    const auto point = [&] { return Point3d(coordinate(random), coordinate(random), 0); };
    // Pieces turning by a degree stray from the curve by up to a few
    // thousandths of their length, and a crossing moves by that over the sine
    // of the crossing angle.
    const double tolerance = 0.05;
    int compared = 0;
    int crossings = 0;
    for (int pair = 0; pair < 2000; ++pair) {
        const BezierSegment a{point(), point(), point(), point()};
        const BezierSegment b{point(), point(), point(), point()};
        const Arc3d arcA = a.fitArc(), arcB = b.fitArc();
        if (arcA.isValid() && a.matchesArc(arcA, 0.001) && arcB.isValid() &&
            b.matchesArc(arcB, 0.001))
            continue;
        const std::vector<Crossing> reference = referenceCrossings(a, b);
        bool clean = true;
        for (size_t i = 0; i < reference.size(); ++i) {
            const Crossing& c = reference[i];
            const Point3d da = derivative(a, c.ta).normalized();
            const Point3d db = derivative(b, c.tb).normalized();
            clean = clean && std::abs(da.cross(db).z) > std::sin(kPi / 18) &&
                    std::min({c.ta, 1 - c.ta, c.tb, 1 - c.tb}) > 0.02;
            for (size_t j = 0; j < i; ++j)
                clean = clean && (reference[j].point - c.point).length() > 0.2;
        }
        if (!clean)
            continue;
        ++compared;
        crossings += static_cast<int>(reference.size());
        SCOPED_TRACE(pair);
        IntersectionList list;
        a.intersect(b, list, 0.001);
        // No crossing is lost ...
        for (const Crossing& c : reference) {
            double nearest = HUGE_VAL;
            for (const Intersection& hit : list)
                nearest = std::min(nearest, (hit.point - c.point).length());
            EXPECT_LT(nearest, tolerance) << c.point.x << ", " << c.point.y;
        }
        // ... and none is found where the curves do not meet (where they
        // nearly touch the flattened curves may cross).
        QVector<Point3d> denseA, denseB;
        for (int k = 0; k <= 4000; ++k) {
            denseA.append(bernsteinPoint(a, k / 4000.0));
            denseB.append(bernsteinPoint(b, k / 4000.0));
        }
        for (const Intersection& hit : list) {
            EXPECT_LT(planDistanceToPolyline(hit.point, denseA), tolerance);
            EXPECT_LT(planDistanceToPolyline(hit.point, denseB), tolerance);
        }
        if (HasFailure())
            return;
    }
    // Enough pairs, and enough crossings among them, to mean something.
    EXPECT_GT(compared, 1000);
    EXPECT_GT(crossings, 1000);
}

TEST(CurvedCrossings, DiscOfTwoHalfCircles) {
    // Two half circles of one piece each, as the library's arcs make them.
    Spline disc;
    disc.addArcThrough({5, 0, 0}, {0, 5, 0}, {-5, 0, 0}, 1, true);
    disc.addArcThrough({-5, 0, 0}, {0, -5, 0}, {5, 0, 0}, 1, false);
    disc.setClosed(true);
    ASSERT_EQ(disc.count(), 2);
    spline_test::expectNear(disc.knot(0).outVec, kHalfCircle.c0, 1e-9);

    // The five-degree polygon holds within a fifth of a percent of the
    // curve's area.
    const double area = spline_test::sampledArea(disc);
    EXPECT_GT(area, 50.0);
    EXPECT_NEAR(disc.area(true), area, 0.002 * area);

    // The top of each half is at 3/4 of its handles' height.
    const double top = 0.75 * kHalfHandle;
    const struct {
        Point3d p;
        bool inside;
    } probes[] = {
        {{0, 0, 0}, true},           {{0, top - 0.05, 0}, true}, {{0, -top + 0.05, 0}, true},
        {{0, top + 0.05, 0}, false}, {{4.9, 0.5, 0}, true},      {{5.1, 0, 0}, false},
    };
    for (const auto& probe : probes)
        EXPECT_EQ(disc.contains(probe.p), probe.inside) << probe.p.y;

    // A bar across the middle crosses each half twice.
    Spline bar = spline_test::polyline({{-2, -9, 0}, {2, -9, 0}, {2, 9, 0}, {-2, 9, 0}}, true);
    std::vector<Crossing> reference;
    for (int i = 0; i < spline_test::segmentsOf(disc); ++i) {
        for (int j = 0; j < spline_test::segmentsOf(bar); ++j) {
            for (const Crossing& c : referenceCrossings(disc.segment(i), bar.segment(j)))
                reference.push_back(c);
        }
    }
    ASSERT_EQ(reference.size(), 4u);
    expectSameCrossings(disc.intersect(bar, false, 0.001), reference, 0.01);
}

}  // namespace
