#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "extensions/geometry/bst/bst_predicates.h"
#include "geometry/math/angles.h"
#include "tests/extensions/geometry/bst/exact_plane.h"

namespace {

using bsttest::ExactPlane;

// Points a rounding away from lines and circles, where a floating-point
// determinant gets the sign wrong: the exact signs must agree with the
// test's integer arithmetic, zero included.
TEST(BstPredicates, SignsAgreeWithIntegerArithmeticNearDegenerateCases) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<std::array<Point3d, 4>> cases;
    // a in a 32 x 32 block of neighbouring doubles by (0.5, 0.5), on or next to
    // the line through (12, 12) and (24, 24).
    const double ulp = std::ldexp(1.0, -53);
    for (int i = 0; i < 32; ++i) {
        for (int j = 0; j < 32; ++j)
            cases.push_back({Point3d(0.5 + i * ulp, 0.5 + j * ulp, 0), Point3d(12, 12, 0),
                             Point3d(24, 24, 0), Point3d(0.5 + j * ulp, 0.5 + i * ulp, 0)});
    }
    // Four points on one circle as cos and sin round them.
    for (int k = 0; k < 400; ++k) {
        const double r = 50 * unit(random) + 1, cx = 20 * unit(random), cy = 20 * unit(random);
        std::array<Point3d, 4> onCircle;
        for (Point3d& p : onCircle) {
            const double angle = Angle::kTwoPi * unit(random);
            p = Point3d(cx + r * std::cos(angle), cy + r * std::sin(angle), 0);
        }
        cases.push_back(onCircle);
    }
    // Exactly collinear and exactly cocircular integer points.
    cases.push_back({Point3d(0, 0, 0), Point3d(3, 6, 0), Point3d(-5, -10, 0), Point3d(1, 7, 0)});
    cases.push_back({Point3d(5, 0, 0), Point3d(3, 4, 0), Point3d(-4, 3, 0), Point3d(0, -5, 0)});
    int undecidedInFloatingPoint = 0;
    for (const auto& [a, b, c, d] : cases) {
        const ExactPlane plane({a, b, c, d});
        EXPECT_EQ(orientationSign(a, b, c), plane.orientation(a, b, c));
        EXPECT_EQ(orientationSign(b, a, c), -plane.orientation(a, b, c));
        EXPECT_EQ(inCircleSign(a, b, c, d), plane.inCircle(a, b, c, d));
        const double plain = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        undecidedInFloatingPoint += (plain > 0) - (plain < 0) != plane.orientation(a, b, c);
    }
    // The cases do reach beyond what plain floating point decides.
    EXPECT_GT(undecidedInFloatingPoint, 20);
}

// Integer points of one circle, moved as a whole and scaled, the fourth
// nudged by a few units in the last place: too close to call in floating
// point, so the exact stages decide, with the coordinate differences exact
// (integers, no offset) or rounded (a fractional offset).
TEST(BstPredicates, InCircleSignsAgreeWithIntegerArithmeticOnNudgedCirclePoints) {
    const std::vector<std::array<int, 2>> onCircle{{65, 0},  {63, 16}, {60, 25}, {56, 33}, {52, 39},
                                                   {39, 52}, {33, 56}, {25, 60}, {16, 63}, {0, 65}};
    std::mt19937 random(9);
    const auto draw = [&](int count) { return static_cast<int>(random() % count); };
    int checked = 0, nonzero = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const double scale = std::ldexp(1.0, draw(80) - 40);
        const double offset = trial % 2 ? 0.0 : scale * (draw(1000) + 0.3 * draw(10));
        std::array<Point3d, 4> four;
        for (Point3d& p : four) {
            const std::array<int, 2>& q = onCircle[draw(10)];
            const int swap = draw(2);
            const double x = q[swap] * (draw(2) ? 1 : -1);
            const double y = q[1 - swap] * (draw(2) ? 1 : -1);
            p = Point3d(offset + scale * x, offset + scale * y, 0);
        }
        // Nudged in a nonzero coordinate (a nudged 0 would leave the exact
        // range).
        double& nudged = four[3].x != 0.0 ? four[3].x : four[3].y;
        for (int step = draw(4) - 1; step != 0; step += step > 0 ? -1 : 1)
            nudged = std::nextafter(nudged, step > 0 ? INFINITY : -INFINITY);
        const auto& [a, b, c, d] = four;
        const ExactPlane plane({a, b, c, d});
        const int expected = plane.inCircle(a, b, c, d);
        EXPECT_EQ(inCircleSign(a, b, c, d), expected) << trial;
        ++checked;
        nonzero += expected != 0;
    }
    // Both exact ties and signs decided by a nudge were met.
    EXPECT_GT(nonzero, checked / 10);
    EXPECT_LT(nonzero, checked * 9 / 10);
}

// Of four cocircular points the smallest counts as outside the circle through
// the other three: checked against the same points with the smallest moved
// radially outward, for every four of eight integer points on x^2 + y^2 = 25
// in every order.
TEST(BstPredicates, CocircularTiesPushTheSmallestPointOutward) {
    std::vector<Point3d> circle;
    for (int x = -5; x <= 5; ++x) {
        for (int y = -5; y <= 5; ++y) {
            if (x * x + y * y == 25)
                circle.emplace_back(x, y, 0);
        }
    }
    ASSERT_EQ(circle.size(), 12u);
    circle.resize(8);
    const auto before = [](const Point3d& p, const Point3d& q) {
        return p.x != q.x ? p.x < q.x : p.y < q.y;
    };
    int checked = 0;
    for (size_t i = 0; i < 8; ++i) {
        for (size_t j = i + 1; j < 8; ++j) {
            for (size_t k = j + 1; k < 8; ++k) {
                for (size_t l = k + 1; l < 8; ++l) {
                    std::array<int, 4> order{0, 1, 2, 3};
                    const std::array<Point3d, 4> four{circle[i], circle[j], circle[k], circle[l]};
                    const Point3d smallest = *std::min_element(four.begin(), four.end(), before);
                    std::array<Point3d, 4> pushed;
                    for (int m = 0; m < 4; ++m) {
                        const double scale =
                            four[m].x == smallest.x && four[m].y == smallest.y ? 1001 : 1000;
                        pushed[m] = Point3d(scale * four[m].x, scale * four[m].y, 0);
                    }
                    const ExactPlane plane({pushed.begin(), pushed.end()});
                    do {
                        const int expected = plane.inCircle(pushed[order[0]], pushed[order[1]],
                                                            pushed[order[2]], pushed[order[3]]);
                        ASSERT_NE(expected, 0);
                        EXPECT_EQ(inCircleSignTieBroken(four[order[0]], four[order[1]],
                                                        four[order[2]], four[order[3]]),
                                  expected);
                        ++checked;
                    } while (std::next_permutation(order.begin(), order.end()));
                }
            }
        }
    }
    EXPECT_EQ(checked, 70 * 24);
}

}  // namespace
