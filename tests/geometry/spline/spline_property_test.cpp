// Properties over many random splines: evaluation, length, projection and
// insertion agree; bad input returns promptly.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "geometry/math/angles.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {

using Angle::kPi;

// Corner knots at random points: every segment straight.
Spline randomStraight(std::mt19937& random) {
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    std::uniform_int_distribution<int> knots(2, 6);
    Spline s;
    for (int i = knots(random); i > 0; --i) {
        s.addPoint(coordinate(random), coordinate(random), coordinate(random) * 0.1);
    }
    return s;
}

// A wandering open curve: each step turns by up to 60 degrees and each knot's
// handles lie along the mean of the headings before and after it, so no
// segment turns back on itself.
Spline randomCurved(std::mt19937& random) {
    std::uniform_real_distribution<double> step(5.0, 30.0), turn(-kPi / 3, kPi / 3),
        handle(0.2, 0.45);
    std::uniform_int_distribution<int> knots(2, 6);
    const int n = knots(random);
    std::vector<double> headings(size_t(n + 1), 0.0);
    std::vector<double> steps(size_t(n + 1), 0.0);
    for (size_t i = 0; i < headings.size(); ++i) {
        headings[i] = (i == 0 ? 0.0 : headings[i - 1]) + turn(random);
        steps[i] = step(random);
    }
    Spline s;
    Point3d p(0, 0, 0);
    for (int i = 0; i < n; ++i) {
        const double a = (headings[size_t(i)] + headings[size_t(i + 1)]) / 2.0;
        const Point3d tangent(std::cos(a), std::sin(a), 0.0);
        const double in = i == 0 ? 0.0 : steps[size_t(i)] * handle(random);
        const double out = steps[size_t(i + 1)] * handle(random);
        s.insertKnot(smoothKnot(p, tangent * -in, tangent * out));
        const double h = headings[size_t(i + 1)];
        p = p + Point3d(std::cos(h), std::sin(h), 0.02) * steps[size_t(i + 1)];
    }
    return s;
}

// A closed loop round an ellipse, knots at jittered angles with handles on
// the ellipse's tangents.
Spline randomClosed(std::mt19937& random) {
    std::uniform_real_distribution<double> radius(20.0, 40.0), jitter(-0.2, 0.2);
    std::uniform_int_distribution<int> knots(3, 6);
    const int n = knots(random);
    const double rx = radius(random), ry = radius(random);
    Spline s;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * (i + jitter(random)) / n;
        const Point3d p(50 + rx * std::cos(a), 50 + ry * std::sin(a), 0.0);
        const Point3d tangent = Point3d(-rx * std::sin(a), ry * std::cos(a), 0.0).normalized();
        const double h = (rx + ry) / 2 * 2 * kPi / n / 3;
        s.insertKnot(smoothKnot(p, tangent * -h, tangent * h));
    }
    s.Closed = true;
    return s;
}

// The arc length from the spline's start to parameter u of segment `to`,
// measured independently with fine chords.
double referenceLength(const Spline& s, int segment, double u) {
    constexpr int kChords = 4000;
    double total = 0.0;
    for (int i = 0; i <= segment; ++i) {
        const BezierSegment b = s.segment(i);
        const double end = i == segment ? u : 1.0;
        Point3d previous = b.pointAt(0.0);
        for (int k = 1; k <= kChords; ++k) {
            const Point3d next = b.pointAt(end * k / kChords);
            total += (next - previous).length();
            previous = next;
        }
    }
    return total;
}

}  // namespace

// Spline lengths are chord sums: each segment is halved until every piece
// passes the straightness test, whose bound on handle x chord (0.001) is
// absolute. A piece of length l turning by a then satisfies l*l*a ~ 0.006 and
// is short of its arc by about l*a*a/24, which adds up to about
// 1.4e-3 * k^(4/3) of the length where the curve has curvature k (per unit):
// 1.6e-4 at radius 5, 2e-5 at radius 20. These curves stay below 4e-5; we
// allow 1e-4 of the length. A point found by projection lies on one of those
// straight pieces, a sagitta (here below 0.002) off the curve.
TEST(SplineProperties, EvaluationLengthProjectionAndInsertionAgree) {
    constexpr double kRelative = 1e-4;
    constexpr double kOffCurve = 0.002;
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    for (int sample = 0; sample < 300; ++sample) {
        Spline s = sample % 3 == 0   ? randomStraight(random)
                   : sample % 3 == 1 ? randomCurved(random)
                                     : randomClosed(random);
        const double length = s.updateLengths();
        ASSERT_TRUE(s.isLengthValid());
        const double tolerance = kRelative * length;
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(testing::Message() << "sample " << sample << ", point " << k);
            const double arc = fraction(random) * length;
            const double t = s.parameterAtLength(arc);
            const Point3d p = s.pointAt(t);

            int from = -1, to = -1;
            const double u = s.localParameter(t, from, to);
            ASSERT_GE(from, 0);
            EXPECT_NEAR(referenceLength(s, from, u), arc, tolerance);
            EXPECT_NEAR(s.lengthAt(t), arc, 1e-9 * length);

            double distance = -1.0, segmentParameter = -1.0;
            int segment = -1;
            const double projected = s.projectPoint(p, distance, segment, segmentParameter, false);
            EXPECT_LE(distance, kOffCurve);
            // A point within 0.001 of a knot is reported at the knot.
            EXPECT_NEAR(projected * length, arc, tolerance + 0.001);

            Spline split(s);
            const int index = split.insertKnotAt(t, 1e-9);
            ASSERT_GE(index, 0);
            expectNear(split.knotPoint(index), p, 1e-6);
            EXPECT_NEAR(split.length(), length, tolerance);
            EXPECT_NEAR(split.knot(index).startLength, index == 0 ? 0.0 : arc, tolerance);
            expectNear(split.pointAt(t), p, tolerance);
        }
    }
}

// Empty splines, single knots and NaN or infinite input: every operation
// returns, and none invents knots.
TEST(SplineProperties, DegenerateInputReturnsPromptly) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::function<Spline()> makers[] = {
        [] { return Spline(); },
        [] {
            return polyline({{1, 2, 3}});
        },
        [] {
            return polyline({{1, 2, 3}}, true);
        },
        [&] {
            return polyline({{0, 0, 0}, {nan, 1, 0}, {5, 5, 5}});
        },
        [&] {
            return polyline({{0, 0, 0}, {inf, 1, 0}, {5, 5, 5}}, true);
        },
        [] { return curvedOpen(); },
    };
    for (const auto& make : makers) {
        for (const double t : {nan, inf, -inf, 0.5}) {
            Spline s = make();
            const int knots = s.count();
            SCOPED_TRACE(testing::Message() << knots << " knots, t " << t);
            Matrix3d frame;
            double distance = 0.0, u = 0.0;
            int index = 0;
            Point3d p(t, 1, 2);
            s.pointAt(t);
            s.outHandleAt(t);
            s.knotAt(t);
            s.frameAt(t, frame);
            s.headingFrame(t, 5.0, 0.5, nullptr, frame);
            s.headingFrame(t, 5.0, 0.5, &p, frame);
            s.segmentAtParameter(t);
            s.segmentStartKnot(t);
            s.projectPoint(p, distance, index, u, true, &frame);
            s.blendHeight(p, 1.0, 2.0);
            s.clearAheadPoint(p, t, 1.0);
            s.lengthAt(t);
            s.area(false);
            s.subSplineByParams(t, 0.5);
            s.subSplineByParams(0.2, t);
            s.subSplineByKnots(0, knots + 3, true);
            s.subSplineByKnots(knots - 1, -7, false);
            s.polylineCopy();
            s.limitInHandles(~0);
            s.limitOutHandles(~0);
            s.setStartKnot(1);
            s.straightenCorners();
            s.updateAllTangents();
            s.reverse();
            s.alignToMinBox();
            s.matches(s, 0.1);
            Spline other = curvedOpen();
            s.matchEnds(other, true, 0.1, false);
            s.append(Spline(), 1);
            EXPECT_LE(s.count(), knots);
            s.insertKnotAt(t, 0.001);
            EXPECT_LE(s.count(), knots + 1);
            s.removeCollinearKnots(0);
            s.removeShortSegments(t);
            s.setClosed(true);
            EXPECT_LE(s.count(), knots + 1);
        }
    }
}
