// Spline lengths against chords summed over a dense sampling of each
// segment's cubic, evaluated here in double precision.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "host/scene/spline_3d.h"

namespace {

struct Knot {
    Point3 in, point, out;
};

Spline3D splineOf(const std::vector<Knot>& knots, bool closed) {
    Spline3D spline;
    for (const Knot& k : knots)
        spline.AddKnot({KTYPE_BEZIER, k.point, k.in, k.out});
    spline.SetClosed(closed);
    return spline;
}

// A knot whose handles lie on its point: straight segments on both sides.
Knot corner(float x, float y, float z = 0.0f) {
    const Point3 p(x, y, z);
    return {p, p, p};
}

// Sum of 2^16 chords per segment: converges on the arc length as the square
// of the step, far below single precision here.
double sampledLength(const std::vector<Knot>& knots, bool closed) {
    constexpr int kSteps = 1 << 16;
    const size_t n = knots.size();
    const size_t segments = n == 0 ? 0 : (closed ? n : n - 1);
    double length = 0.0;
    for (size_t s = 0; s < segments; ++s) {
        const Point3 c[4] = {knots[s].point, knots[s].out, knots[(s + 1) % n].in,
                             knots[(s + 1) % n].point};
        auto at = [&c](double u, int k) {
            const double v = 1.0 - u;
            return v * v * v * c[0][k] + 3.0 * v * v * u * c[1][k] + 3.0 * v * u * u * c[2][k] +
                   u * u * u * c[3][k];
        };
        double previous[3] = {at(0.0, 0), at(0.0, 1), at(0.0, 2)};
        for (int i = 1; i <= kSteps; ++i) {
            const double u = static_cast<double>(i) / kSteps;
            const double next[3] = {at(u, 0), at(u, 1), at(u, 2)};
            length += std::sqrt((next[0] - previous[0]) * (next[0] - previous[0]) +
                                (next[1] - previous[1]) * (next[1] - previous[1]) +
                                (next[2] - previous[2]) * (next[2] - previous[2]));
            for (int k = 0; k < 3; ++k)
                previous[k] = next[k];
        }
    }
    return length;
}

TEST(Spline3DLength, MatchesDenseSamplingOfEveryKindOfSegment) {
    // Handles a circle of radius 10 is drawn with (0.5523 of the radius).
    const float h = 5.5228475f;
    struct Case {
        const char* what;
        std::vector<Knot> knots;
        bool closed;
        double exact;  // known in closed form, else negative
    };
    const Case cases[] = {
        {"no knots", {}, false, 0.0},
        {"one open knot", {corner(1.0f, 2.0f)}, false, 0.0},
        {"open corners", {corner(0.0f, 0.0f), corner(3.0f, 0.0f), corner(3.0f, 4.0f)}, false, 7.0},
        {"closing segment counts",
         {corner(0.0f, 0.0f), corner(2.0f, 0.0f), corner(2.0f, 2.0f), corner(0.0f, 2.0f)},
         true,
         8.0},
        {"straight in space", {corner(1.0f, 2.0f, 3.0f), corner(3.0f, 5.0f, 9.0f)}, false, 7.0},
        {"circle from four Bezier knots",
         {{{10.0f, -h, 0.0f}, {10.0f, 0.0f, 0.0f}, {10.0f, h, 0.0f}},
          {{h, 10.0f, 0.0f}, {0.0f, 10.0f, 0.0f}, {-h, 10.0f, 0.0f}},
          {{-10.0f, h, 0.0f}, {-10.0f, 0.0f, 0.0f}, {-10.0f, -h, 0.0f}},
          {{-h, -10.0f, 0.0f}, {0.0f, -10.0f, 0.0f}, {h, -10.0f, 0.0f}}},
         true,
         -1.0},
        {"handles pulled unevenly along a line",
         {{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {2.5f, 0.0f, 0.0f}},
          {{2.9f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}}},
         false,
         3.0},
        // The curve stops dead half way: its speed has a kink there.
        {"a cusp where the handles cross",
         {{{-1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}},
          {{-1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}},
         false,
         -1.0},
        {"a closed loop on one knot",
         {{{-2.0f, 3.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, {2.0f, 3.0f, -1.0f}}},
         true,
         -1.0},
        {"far from the origin",
         {{{1e5f, 1e5f, 50.0f}, {1e5f, 1e5f, 50.0f}, {1e5f + 4.0f, 1e5f + 6.0f, 50.0f}},
          {{1e5f + 8.0f, 1e5f - 2.0f, 50.0f},
           {1e5f + 10.0f, 1e5f, 50.0f},
           {1e5f + 10.0f, 1e5f, 50.0f}}},
         false,
         -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double expected = c.exact >= 0.0 ? c.exact : sampledLength(c.knots, c.closed);
        // The sampling itself is checked where the answer is known.
        if (c.exact >= 0.0) {
            EXPECT_NEAR(sampledLength(c.knots, c.closed), c.exact, 1e-9 * (1.0 + c.exact));
        }
        EXPECT_NEAR(splineOf(c.knots, c.closed).SplineLength(), expected, 1e-6 * (1.0 + expected));
    }
}

TEST(Spline3DLength, ANonFiniteKnotGivesANonFiniteLength) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {nan, inf}) {
        Spline3D spline =
            splineOf({corner(0.0f, 0.0f), corner(bad, 1.0f), corner(2.0f, 0.0f)}, false);
        EXPECT_FALSE(std::isfinite(spline.SplineLength())) << bad;
    }
}

}  // namespace
