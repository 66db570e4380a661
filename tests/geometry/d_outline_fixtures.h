// The "D": knots every 45 degrees on the circle of radius 10 about the
// origin from 90 to 270 degrees, their handles along the circle, and the
// straight edge x = 0 back to the start; and the check that a spline still
// follows it, segment by segment.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/math/angles.h"
#include "tests/geometry/spline_fixtures.h"

namespace d_outline_test {

constexpr double kRadius = 10.0;
using Angle::kPi;
// Half the circle and the straight edge.
constexpr double kLength = kPi * kRadius + 2 * kRadius;

// The D starting at knot `start` (0 at 90 degrees), run counter-clockwise
// or, reversed, clockwise; the straight edge closes the ring after the
// knot at 270 degrees.
inline Spline dOutline(int start, bool clockwise) {
    const double h = 4.0 / 3.0 * std::tan(kPi / 16) * kRadius;  // a 45-degree piece
    Spline s;
    for (int d = 90; d <= 270; d += 45) {
        const double a = d * kPi / 180.0;
        const Point3d p(kRadius * std::cos(a), kRadius * std::sin(a), 0);
        const Point3d tangent(-std::sin(a), std::cos(a), 0);
        Knot k = spline_test::smoothKnot(p, tangent * -h, tangent * h);
        // The straight edge leaves the last knot and arrives at the first.
        if (d == 90) {
            k.inVec = p;
        }
        if (d == 270) {
            k.outVec = p;
        }
        s.insertKnot(k);
    }
    s.Closed = true;
    s.updateLengths();
    if (clockwise) {
        s.reverse();
    }
    s.setStartKnot(start);
    s.updateLengths();
    return s;
}

// Every segment of `s`, sampled, lies on the D: on its straight edge (x = 0
// within 1e-9) or on its half circle (within 0.05 of radius 10, x <= 0: the
// first builds' arc handles leave the circle by up to 0.3% at 45 degrees a
// piece).
inline void expectFollowsD(const Spline& s) {
    ASSERT_TRUE(s.Closed);
    for (int i = 0; i < s.count(); ++i) {
        const BezierSegment segment = s.segment(i);
        for (int k = 1; k < 10; ++k) {
            const Point3d p = segment.pointAt(k / 10.0);
            const bool onEdge = std::abs(p.x) < 1e-9 && std::abs(p.y) <= kRadius;
            const bool onCircle = p.x < 1e-9 && std::abs(std::hypot(p.x, p.y) - kRadius) < 0.05;
            EXPECT_TRUE(onEdge || onCircle)
                << "segment " << i << " at " << k / 10.0 << ": (" << p.x << ", " << p.y << "), "
                << std::hypot(p.x, p.y) << " from the centre";
        }
    }
    EXPECT_NEAR(s.length(), kLength, 0.1);
}

}  // namespace d_outline_test
