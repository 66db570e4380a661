// The first builds' handle computation (G1-G2), the knot frame from an up
// vector and the in-frame transforms.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/curves/knot.h"
#include "tests/geometry/curve_fixtures.h"

namespace {

using namespace curve_fixtures;

TEST(KnotFirst, UpdateTangentsByType) {
    const double s5 = std::sqrt(5.0);
    Knot previous({-10, 0, 0}, {-11, 0, 0}, {3, 0, 0}, Knot::Aligned);
    Knot next({20, 0, 0}, {0, 6, 0}, {21, 0, 0}, Knot::Aligned);
    // The fitted knot's neighbours span the segment (0,0) (0,4) (20,4) (20,0),
    // whose split at 0.5 has handles 5 to either side of its midpoint.
    Knot fitPrevious({0, 0, 0}, {0, 0, 0}, {0, 4, 0}, Knot::Aligned);
    Knot fitNext({20, 0, 0}, {20, 4, 0}, {20, 0, 0}, Knot::Aligned);
    const Knot corner = knotWithHandles(Knot::Corner, {1, 1, 0}, {0, 0, 0}, {5, 5, 0});
    const Knot aligned = knotWithHandles(Knot::Aligned, {0, 0, 0}, {-1, 0, 0}, {0, 2, 0});
    const Knot automatic = knotWithHandles(Knot::Automatic, {0, 0, 0}, {}, {});
    const Knot fitted = knotWithHandles(Knot::Fitted, {10, 5, 0}, {9, 9, 9}, {8, 8, 8});
    const Knot unknown = knotWithHandles(7, {0, 0, 0}, {-1, 0, 0}, {4, 4, 0});
    const struct {
        Knot knot;
        const Knot* previous;
        const Knot* next;
        Point3d in, out;
        const char* what;
    } cases[] = {
        {corner, &previous, &next, {1, 1, 0}, {1, 1, 0}, "corner"},
        {aligned, nullptr, nullptr, Point3d(-1, -2, 0) / s5, Point3d(2, 4, 0) / s5, "aligned"},
        {automatic, &previous, nullptr, {1, 0, 0}, {0, 0, 0}, "automatic, no next knot"},
        {automatic, &previous, &next, {1, 0, 0}, {0, 2, 0}, "automatic, thirds"},
        {fitted, &fitPrevious, &fitNext, {5, 5, 0}, {15, 5, 0}, "fitted: own point, split"},
        {fitted, &fitPrevious, nullptr, {10, 5, 0}, {10, 5, 0}, "fitted, no next knot"},
        {unknown, &previous, &next, {-1, 0, 0}, {4, 4, 0}, "unknown type keeps its handles"},
    };
    for (const auto& c : cases) {
        Knot k = c.knot;
        k.updateTangents(c.previous, c.next);
        expectPointNear(k.inVec, c.in, 1e-12, c.what);
        expectPointNear(k.outVec, c.out, 1e-12, c.what);
        EXPECT_TRUE(k.hasFlag(Flag::HandlesComputed)) << c.what;
    }
}

TEST(KnotFirst, FittedKnotOnBothNeighboursDoesNotDivideByZero) {
    const Knot here({3, 3, 0}, {3, 5, 0}, {5, 3, 0}, Knot::Aligned);
    Knot k = knotWithHandles(Knot::Fitted, {3, 3, 0}, {}, {});
    k.updateTangents(&here, &here);
    EXPECT_TRUE(std::isfinite(k.inVec.x) && std::isfinite(k.outVec.y));
}

TEST(KnotFirst, ComputedHandlesStayUntilTheTypeIsSet) {
    Knot previous({-9, 0, 0}, {-9, 0, 0}, {-6, 0, 0}, Knot::Aligned);
    Knot k = knotWithHandles(Knot::Aligned, {0, 0, 0}, {-1, 1, 0}, {2, 2, 0});
    k.addFlags(Flag::HandlesComputed);
    k.updateTangents(&previous, nullptr);
    expectPointEq(k.inVec, {-1, 1, 0});

    // An aligned knot made automatic keeps the handles it has.
    k.setType(Knot::Automatic, &previous, nullptr);
    EXPECT_EQ(k.type, Knot::Automatic);
    expectPointEq(k.inVec, {-1, 1, 0});
    expectPointEq(k.outVec, {2, 2, 0});

    // A corner made automatic gets computed handles.
    Knot corner({0, 0, 0}, 0.0, 0);
    corner.setType(Knot::Automatic, &previous, nullptr);
    expectPointNear(corner.inVec, {-2, 0, 0}, 1e-12);
    expectPointEq(corner.outVec, {0, 0, 0});

    // Any other type clears the mark and recomputes.
    k.setType(Knot::Corner, &previous, nullptr);
    expectPointEq(k.inVec, {0, 0, 0});
    EXPECT_TRUE(k.hasFlag(Flag::HandlesComputed));
}

TEST(KnotFirst, FrameFollowsTheHandle) {
    Knot k({5, 6, 0}, {5, 3, 0}, {5, 6, 0}, Knot::Aligned);
    Matrix3d f = k.frame({0, 0, 1}, true);
    expectPointEq(f.Row0, {1, 0, 0});  // out handle on the point
    expectPointEq(f.Row1, {0, 1, 0});
    expectPointEq(f.Row3, {5, 6, 0});
    f = k.frame({0, 0, 2}, false);
    expectPointNear(f.Row0, {0, -1, 0}, 1e-15);
    expectPointNear(f.Row1, {1, 0, 0}, 1e-15);
    expectPointEq(f.Row2, {0, 0, 2});  // the up vector as given
}

TEST(KnotFirst, LocalAndInFrameTransforms) {
    // The knot's frame is (X east, Y north) at (5, 5); the target frame turns
    // it a quarter to the left and places it at (10, 0).
    Knot k({5, 5, 0}, {4, 5, 0}, {6, 5, 0}, Knot::Aligned);
    k.transformLocal(Matrix3d({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {10, 0, 0}));
    expectPointNear(k.point, {10, 0, 0}, 1e-12);
    expectPointNear(k.inVec, {10, -1, 0}, 1e-12);
    expectPointNear(k.outVec, {10, 1, 0}, 1e-12);

    Knot corner({1, 2, 3}, 0.0, 0);
    corner.transformLocal(Matrix3d({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {7, 8, 9}));
    for (const Point3d& p : {corner.point, corner.inVec, corner.outVec})
        expectPointEq(p, {7, 8, 9});

    // A quarter turn applied about (5, 5).
    Matrix3d about;
    about.setTranslation({5, 5, 0});
    Matrix3d turn;
    turn.rotateZ(kPi / 2, false);
    Knot m({6, 5, 0}, {6, 4, 0}, {6, 6, 0}, Knot::Aligned);
    m.transformInFrame(turn, about);
    expectPointNear(m.point, {5, 6, 0}, 1e-12);
    expectPointNear(m.inVec, {6, 6, 0}, 1e-12);
    expectPointNear(m.outVec, {4, 6, 0}, 1e-12);
}

}  // namespace
