// The later builds' matrix turns, axis alignment and Euler angles.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/extensions/geometry/math/turn_fixtures.h"

namespace {

using namespace turn_fixtures;

// Orthogonal rows of lengths 2, 3 and 4, turned and moved: a scaled frame.
Matrix3d scaledFrame() {
    Matrix3d m({2, 0, 0}, {0, 3, 0}, {0, 0, 4}, {5, -6, 7});
    m.rotate(Quat3d(0.8, Point3d(1, 2, -2)), false);
    m.Row3 = {5, -6, 7};
    return m;
}

TEST(Matrix3dLater, TranslationConstructorIsTheMovedIdentity) {
    const Matrix3d m(Point3d(1, 2, 3));
    expectMatrixNear(m, Matrix3d({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3}), 0.0);
}

TEST(Matrix3dLater, TurnsAboutAnAxisAreRightHanded) {
    Matrix3d m;
    m.rotateAxis(kPi / 6, {3, 0, 0}, false);
    expectPointNear(Point3d(0, 1, 0) * m, {0, std::cos(kPi / 6), std::sin(kPi / 6)}, 1e-15);

    std::mt19937 rng(146);
    std::uniform_real_distribution<double> angle(-kPi, kPi);
    for (int n = 0; n < 50; ++n) {
        const Point3d axis = randomUnit(rng), p = randomUnit(rng) * 2.0;
        const double a = angle(rng);
        Matrix3d parent(Point3d(1, 2, 3));
        parent.rotateAxis(a, axis * 0.1, false);
        // Parent axes: the point and the translation turn about the origin.
        expectPointNear(p * parent, rodrigues(p + Point3d(1, 2, 3), axis, a), 1e-14);
        Matrix3d own(Point3d(1, 2, 3));
        own.rotateAxis(a, axis, true);
        expectPointNear(p * own, rodrigues(p, axis, a) + Point3d(1, 2, 3), 1e-14);
    }
}

TEST(Matrix3dLater, LocalTurnsKeepAxisLengthsAndPosition) {
    const Matrix3d start = scaledFrame();
    std::mt19937 rng(246);
    for (int n = 0; n < 20; ++n) {
        const Quat3d q = randomUnitQuat(rng);
        Matrix3d m = start;
        m.rotate(q, true);
        expectPointNear(m.axisLengths(), {2, 3, 4}, 1e-14);
        expectPointNear(m.Row3, start.Row3, 0.0);
        EXPECT_NEAR(m.Row0.dot(m.Row1), 0.0, 1e-13);
        EXPECT_NEAR(m.Row1.dot(m.Row2), 0.0, 1e-13);
        // Each unit axis turned by q in the frame's own axes: new unit row i is
        // sum_j R[i][j] * old unit row j, worked out here element by element.
        const Matrix3d r = q.toMatrix();
        const Point3d units[3] = {start.Row0 / 2.0, start.Row1 / 3.0, start.Row2 / 4.0};
        const double lengths[3] = {2, 3, 4};
        for (int i = 0; i < 3; ++i) {
            Point3d expected;
            for (int j = 0; j < 3; ++j)
                expected += units[j] * r.row(i)[j];
            expectPointNear(m.row(i), expected * lengths[i], 1e-13);
        }
    }
    // A zero quaternion is no turn; a zero axis stays zero.
    Matrix3d flat({2, 0, 0}, {0, 0, 0}, {0, 0, 4}, {1, 1, 1});
    flat.rotate(Quat3d(0, 0, 0, 0), true);
    expectMatrixNear(flat, Matrix3d({2, 0, 0}, {0, 0, 0}, {0, 0, 4}, {1, 1, 1}), 0.0);
}

TEST(Matrix3dLater, AxisTurnsKeepOrTurnTheTranslation) {
    const struct {
        const char* name;
        void (*turn)(Matrix3d&, double);
        Point3d axis;
        bool keepsTranslation;
    } cases[] = {
        {"rotateX", [](Matrix3d& m, double a) { m.rotateX(a); }, {1, 0, 0}, true},
        {"rotateZ", [](Matrix3d& m, double a) { m.rotateZ(a); }, {0, 0, 1}, true},
        {"rotateY local", [](Matrix3d& m, double a) { m.rotateY(a, true); }, {0, 1, 0}, true},
        {"rotateX parent", [](Matrix3d& m, double a) { m.rotateX(a, false); }, {1, 0, 0}, false},
        {"rotateY parent", [](Matrix3d& m, double a) { m.rotateY(a, false); }, {0, 1, 0}, false},
        {"rotateZ parent", [](Matrix3d& m, double a) { m.rotateZ(a, false); }, {0, 0, 1}, false},
    };
    const double a = 0.7;
    for (const auto& c : cases) {
        Matrix3d m = scaledFrame();
        c.turn(m, a);
        expectPointNear(m.axisLengths(), {2, 3, 4}, 1e-14, c.name);
        const Point3d row3 = scaledFrame().Row3;
        expectPointNear(m.Row3, c.keepsTranslation ? row3 : rodrigues(row3, c.axis, a), 1e-14,
                        c.name);
        Matrix3d expected = scaledFrame();
        expected.rotateAxis(a, c.axis, c.keepsTranslation);
        expectMatrixNear(m, expected, 0.0, c.name);
    }
}

TEST(Matrix3dLater, SetAxisLengthsKeepsDirectionsAndZeroAxes) {
    Matrix3d m({2, 2, 0}, {0, 6, 0}, {0, 0, 0}, {1, 1, 1});
    m.setAxisLengths(std::sqrt(2.0), 5, 7);
    expectMatrixNear(m, Matrix3d({1, 1, 0}, {0, 5, 0}, {0, 0, 0}, {1, 1, 1}), 1e-15);
}

TEST(Matrix3dLater, AlignAxisPutsTheRowAlongTheDirection) {
    // A frame turned a quarter about X: Row0 (1, 0, 0), Row1 (0, 0, 1),
    // Row2 (0, -1, 0). Turning its X axis onto (0, 1, 0) must not carry X to
    // (0, 0, 1), as a turn taken in the frame's own axes would.
    Matrix3d quarter({1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {4, 5, 6});
    quarter.alignAxis(0, {0, 1, 0});
    expectMatrixNear(quarter, Matrix3d({0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {4, 5, 6}), 1e-15);

    std::mt19937 rng(346);
    const Matrix3d start = scaledFrame();
    for (int n = 0; n < 30; ++n) {
        const Point3d d = randomUnit(rng) * 0.25;
        const int axis = n % 3;
        Matrix3d m = start;
        m.alignAxis(axis, d);
        expectPointNear(m.row(axis, true), d * 4.0, 1e-14, "along d");
        expectPointNear(m.axisLengths(), {2, 3, 4}, 1e-13, "lengths");
        expectPointNear(m.Row3, start.Row3, 0.0, "position");
        EXPECT_NEAR(m.Row0.dot(m.Row1), 0.0, 1e-13);
        EXPECT_NEAR(m.Row0.dot(m.Row2), 0.0, 1e-13);
        EXPECT_NEAR(m.Row0.cross(m.Row1).dot(m.Row2), 24.0, 1e-12) << "still right-handed";
    }

    Matrix3d tilted = start;
    tilted.alignZAxis({0, 0, 1});
    expectPointNear(tilted.Row2, {0, 0, 4}, 1e-14);
    for (int bad : {-1, 3}) {
        Matrix3d unchanged = start;
        unchanged.alignAxis(bad, {1, 0, 0});
        expectMatrixNear(unchanged, start, 0.0);
    }
}

TEST(Matrix3dLater, EulerAnglesRoundTrip) {
    std::mt19937 rng(446);
    std::uniform_real_distribution<double> wide(-3.1, 3.1), narrow(-1.5, 1.5);
    for (int n = 0; n < 100; ++n) {
        const Point3d angles(wide(rng), wide(rng), narrow(rng));
        Matrix3d m(Point3d(1, 2, 3));
        m.setEulerAngles(angles);
        expectPointNear(m.Row3, {1, 2, 3}, 0.0);
        // A proper rotation: orthonormal rows, positive orientation.
        expectPointNear(m.axisLengths(), {1, 1, 1}, 1e-15);
        EXPECT_NEAR(m.Row0.dot(m.Row1), 0.0, 1e-15);
        EXPECT_NEAR(m.Row0.cross(m.Row1).dot(m.Row2), 1.0, 1e-15);
        expectPointNear(m.eulerAngles(), angles, 1e-12);

        // One angle replaced, the other two kept.
        const double other = wide(rng) * 0.4;
        Matrix3d x = m, y = m, z = m;
        x.setEulerX(other);
        y.setEulerY(other);
        z.setEulerZ(other);
        expectPointNear(x.eulerAngles(), {other, angles.y, angles.z}, 1e-12, "setEulerX");
        expectPointNear(y.eulerAngles(), {angles.x, other, angles.z}, 1e-12, "setEulerY");
        expectPointNear(z.eulerAngles(), {angles.x, angles.y, other}, 1e-12, "setEulerZ");

        // The quaternion angles have their own ranges: pitch within pi/2.
        const Point3d quatAngles(angles.x, angles.z, angles.y);
        Quat3d q;
        q.fromEuler(quatAngles);
        expectPointNear(q.toMatrix().rotationEuler(), quatAngles, 1e-12, "rotationEuler");
    }
    // A row scaled past unit length reads as a straight pitch, not NaN.
    const Matrix3d over({0, 0, 1.0000001}, {0, 1, 0}, {-1, 0, 0}, {});
    EXPECT_DOUBLE_EQ(over.eulerZ(), -kPi / 2);
}

}  // namespace
