// Knot speeds: the speed-over-distance profile, speeds from the curve's bends
// and the limits on speed changes along the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

Spline withSpeeds(Spline s, const std::vector<double>& speeds) {
    for (int i = 0; i < s.count(); ++i) {
        s.knot(i).speed = speeds[static_cast<size_t>(i)];
    }
    return s;
}

std::vector<double> speeds(const Spline& s) {
    std::vector<double> result;
    for (int i = 0; i < s.count(); ++i) {
        result.push_back(s.knot(i).speed);
    }
    return result;
}

// A closed square of side 100 from the origin, counter-clockwise.
Spline square100() {
    return polyline({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, true);
}
}  // namespace

TEST(SplineSpeedProfile, KnotsAtDistanceAndSpeed) {
    for (bool closed : {false, true}) {
        Spline s = withSpeeds(polyline({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, closed), {2, 5, 1});
        s.invalidateLengths();
        const auto profile = s.speedProfile();
        EXPECT_EQ(profile->Name, "Spline");
        EXPECT_EQ(profile->thickness, -1.0);
        EXPECT_EQ(profile->line_color, QColor(Qt::black));
        EXPECT_EQ(profile->fill_color, QColor(Qt::gray));
        EXPECT_EQ(profile->Closed, closed);
        ASSERT_EQ(profile->count(), 3);
        expectNear(profile->knotPoint(0), {0, 2, 0}, 1e-12);
        expectNear(profile->knotPoint(1), {3, 5, 0}, 1e-12);
        expectNear(profile->knotPoint(2), {7, 1, 0}, 1e-12);
        EXPECT_TRUE(profile->isLengthValid());
    }
}

TEST(SplineCurveSpeeds, BendsBelowTheRadiusLimitGetTheCurveSpeed) {
    // Knot 0 lies on a straight edge and the last knot at a right-angle
    // corner; both are measured across the closing segment, so taking the
    // neighbour there at its own parameter would measure stretches of the far
    // side of the loop instead (a radius 5 for knot 0, about 11 for knot 4).
    Spline loop = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {-10, 10, 0}, {-10, 0, 0}}, true);
    loop.setCurveSpeeds(30, 5, 8);
    EXPECT_EQ(speeds(loop), (std::vector<double>{30, 5, 5, 5, 5}));

    // A circle of radius 10: every knot is in the bend when the limit is above
    // the radius, none when below.
    Spline circle;
    circle.makeCircle(10);
    circle.setCurveSpeeds(30, 5, 10.5);
    EXPECT_EQ(speeds(circle), (std::vector<double>{5, 5, 5, 5}));
    circle.setCurveSpeeds(30, 5, 9.5);
    EXPECT_EQ(speeds(circle), (std::vector<double>{30, 30, 30, 30}));
}

TEST(SplineCurveSpeeds, OpenEndsKeepTheirSpeedAndStopsGetZero) {
    Spline s = withSpeeds(polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {20, 10, 0}, {30, 10, 0}}),
                          {7, 7, 7, 7, 7});
    s.knot(1).addFlags(Flag::SpeedStop);  // straight through, stopped all the same
    s.knot(4).addFlags(Flag::SpeedStop);  // an open end keeps its speed
    s.setCurveSpeeds(30, 5, 8);
    EXPECT_EQ(speeds(s), (std::vector<double>{7, 0, 5, 5, 7}));
}

TEST(SplineSpeedLimits, StraightRunsFollowTheLimitedRamp) {
    // Two knots 100 m apart. A change steeper than the limit lowers the
    // higher speed to v0 + a * 100 (rise) or v1 - b * 100 (fall); a gentler
    // one keeps the speeds and adds a knot where the limited ramp reaches the
    // other speed: |dv| / |limit| after the first knot for a rise, as far
    // before the second for a fall.
    struct Case {
        double v0, v1, a, b;
        std::vector<double> x, v;
    };
    const Case cases[] = {
        {0, 10, 0.05, -0.05, {0, 100}, {0, 5}}, {0, 10, 0.5, -0.5, {0, 20, 100}, {0, 10, 10}},
        {0, 10, 0.1, -0.1, {0, 100}, {0, 10}},  // at the limit: unchanged
        {10, 0, 0.05, -0.05, {0, 100}, {5, 0}}, {10, 0, 0.5, -0.5, {0, 80, 100}, {10, 10, 0}},
        {8, 8, 0.5, -0.5, {0, 100}, {8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v0 << " -> " << c.v1 << " a " << c.a << " b " << c.b);
        Spline s = withSpeeds(polyline({{0, 0, 0}, {100, 0, 0}}), {c.v0, c.v1});
        s.limitSpeedChanges(c.a, c.b);
        ASSERT_EQ(s.count(), static_cast<int>(c.x.size()));
        for (int i = 0; i < s.count(); ++i) {
            EXPECT_NEAR(s.knotPoint(i).x, c.x[static_cast<size_t>(i)], 1e-6);
            EXPECT_NEAR(s.knot(i).speed, c.v[static_cast<size_t>(i)], 1e-9);
        }
        EXPECT_NEAR(s.length(), 100.0, 1e-9);
    }
}

TEST(SplineSpeedLimits, EveryChangeWithinTheLimitsAndSpeedsAsHighAsAllowed) {
    // Straight runs along x, so a knot's x is its distance. The highest
    // speeds the limits allow at a place s, worked out apart from the walk:
    // no knot k may be reached faster than accelerating from v_k since s_k,
    // nor left faster than braking down to v_k by s_k.
    struct Case {
        std::vector<double> x, v;
        double a, b;
    };
    const Case cases[] = {
        {{0, 30, 50, 120, 150, 200}, {0, 12, 3, 15, 15, 0}, 0.2, -0.3},
        // A gentle rise followed by a steep fall: the fall lowers the top,
        // and the rise's place must follow the lowered speed.
        {{0, 100, 110}, {0, 10, 0}, 0.5, -0.5},
        // Gentle on both sides: the top speed is reached at 20 and left at
        // 180, both places kept.
        {{0, 100, 200}, {0, 10, 0}, 0.5, -0.5},
        // A gentle fall at the first pair, then a rise of 1 per metre that
        // must still be limited (to 50 at 200).
        {{0, 100, 200}, {10, 0, 100}, 0.5, -0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x.size() << " knots, a " << c.a);
        Spline s;
        for (size_t k = 0; k < c.x.size(); ++k) {
            s.addPoint(c.x[k], 0, 0);
            s.knot(static_cast<int>(k)).speed = c.v[k];
        }
        s.updateLengths();
        s.limitSpeedChanges(c.a, c.b);
        for (int i = 1; i < s.count(); ++i) {
            const double ds = s.knotPoint(i).x - s.knotPoint(i - 1).x;
            ASSERT_GT(ds, 0.0);
            const double slope = (s.knot(i).speed - s.knot(i - 1).speed) / ds;
            EXPECT_LE(slope, c.a + 1e-3) << "at " << s.knotPoint(i).x;
            EXPECT_GE(slope, c.b - 1e-3) << "at " << s.knotPoint(i).x;
        }
        for (int i = 0; i < s.count(); ++i) {
            const double at = s.knotPoint(i).x;
            double allowed = kInf;
            for (size_t k = 0; k < c.x.size(); ++k) {
                const double d = at - c.x[k];
                allowed = std::min(allowed, c.v[k] + (d >= 0 ? c.a * d : -c.b * -d));
            }
            EXPECT_NEAR(s.knot(i).speed, allowed, 1e-6) << "at " << at;
        }
    }
}

TEST(SplineSpeedLimits, RandomProfilesEndWithinTheLimits) {
    // Open runs along x and closed convex loops, half of them starting with
    // a fall. Afterwards every pair of neighbouring knots (the closing one
    // too) changes speed within the limits, up to the 0.001 slope tolerance,
    // and no place is faster than the limits (widened by that tolerance)
    // allow from the speeds asked for, worked out apart from the walk: from
    // each knot k, accelerating on from s_k or braking down to it, round the
    // loop on a closed spline.
    std::mt19937 random(72);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 200; ++round) {
        const bool closed = round % 2 == 1;
        const int n = 2 + static_cast<int>(unit(random) * 7);
        const double a = 0.05 + unit(random), b = -0.05 - unit(random);
        Spline s;
        double angle = 0.0;
        for (int k = 0; k < n; ++k) {
            if (closed) {
                angle += (0.2 + unit(random)) * 2.0 * curve_fixtures::kPi / (n * 1.2);
                s.addPoint(100 * std::cos(angle), 100 * std::sin(angle), 0);
            } else {
                s.addPoint(k == 0 ? 0.0 : s.lastPoint().x + 5 + 95 * unit(random), 0, 0);
            }
            s.knot(k).speed = 30 * unit(random);
        }
        if (round % 4 < 2) {
            s.knot(0).speed = s.knot(1).speed + 20 + 10 * unit(random);
        }
        s.Closed = closed;
        s.updateLengths();
        const double total = s.length();
        std::vector<double> x0, v0;
        for (int k = 0; k < n; ++k) {
            x0.push_back(s.knot(k).startLength);
            v0.push_back(s.knot(k).speed);
        }
        const auto allowedAt = [&](double at) {
            double allowed = kInf;
            for (size_t k = 0; k < x0.size(); ++k) {
                double ahead = at - x0[k];   // from knot k on to `at`
                double behind = x0[k] - at;  // from `at` on to knot k
                if (closed) {
                    ahead -= total * std::floor(ahead / total);
                    behind -= total * std::floor(behind / total);
                }
                if (ahead >= 0)
                    allowed = std::min(allowed, v0[k] + (a + 1e-3) * ahead);
                if (behind >= 0)
                    allowed = std::min(allowed, v0[k] - (b - 1e-3) * behind);
            }
            return allowed;
        };

        s.limitSpeedChanges(a, b);
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << n << " knots, a " << a
                                        << " b " << b << (closed ? ", closed" : ", open"));
        ASSERT_NEAR(s.length(), total, 1e-9 * total);
        for (int i = 0; i < s.count(); ++i) {
            const double at = s.knot(i).startLength;
            EXPECT_LE(s.knot(i).speed, allowedAt(at) + 1e-9) << "at " << at;
            const int j = i + 1 < s.count() ? i + 1 : 0;
            if (j == 0 && !closed)
                continue;
            const double ds = (j == 0 ? total : s.knot(j).startLength) - at;
            ASSERT_GT(ds, 0.0);
            const double slope = (s.knot(j).speed - s.knot(i).speed) / ds;
            EXPECT_LE(slope, a + 1e-3 + 1e-9) << "from " << at;
            EXPECT_GE(slope, b - 1e-3 - 1e-9) << "from " << at;
        }
    }
}

TEST(SplineSpeedLimits, ClosedLoopLimitsTheClosingPair) {
    // The fall from knot 3 back to knot 0 runs over the closing edge, 100 m.
    Spline steep = withSpeeds(square100(), {0, 10, 10, 10});
    steep.limitSpeedChanges(0.1, -0.05);
    EXPECT_EQ(steep.count(), 4);
    EXPECT_EQ(speeds(steep), (std::vector<double>{0, 10, 10, 5}));

    // A gentle fall there starts 20 m before knot 0, on the closing edge.
    Spline gentle = withSpeeds(square100(), {0, 10, 10, 10});
    gentle.limitSpeedChanges(0.1, -0.5);
    ASSERT_EQ(gentle.count(), 5);
    expectNear(gentle.knotPoint(4), {0, 20, 0}, 1e-6);
    EXPECT_EQ(speeds(gentle), (std::vector<double>{0, 10, 10, 10, 10}));
}

TEST(SplineSpeedLimits, LimitsOfTheWrongSignChangeNothing) {
    const double limits[][2] = {{0, -1},    {-1, -1},  {1, 0},    {1, 1},
                                {kNaN, -1}, {1, kNaN}, {kInf, -1}};
    for (const auto& l : limits) {
        SCOPED_TRACE(testing::Message() << l[0] << ", " << l[1]);
        Spline s = withSpeeds(polyline({{0, 0, 0}, {100, 0, 0}}), {0, 10});
        s.limitSpeedChanges(l[0], l[1]);
        EXPECT_EQ(s.count(), 2);
        EXPECT_EQ(speeds(s), (std::vector<double>{0, 10}));
    }
    Spline empty;
    empty.limitSpeedChanges(1, -1);
    EXPECT_TRUE(empty.isEmpty());
}
