/*
 * Checks Quat3d against references that do not depend on it: the Rodrigues formula, values worked
 * out by hand and the quaternion algebra written with Point3d operations. Components are ordered
 * x, y, z, w with w the scalar part, and a default quaternion is the identity. A vector v is
 * turned as conjugate(q) * v * q, so in a product the left factor acts first. The right-handed
 * turn therefore has a negative vector part, which explains the minus signs in the expected
 * values. The random generators have fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "tests/extensions/geometry/math/turn_fixtures.h"

namespace {

using namespace turn_fixtures;

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
// This is the sine and cosine of 45 degrees, the half angle of a quarter turn.
const double kHalf = std::sqrt(0.5);

// Compares component by component, so q and -q count as different although they describe the same
// turn. Where the sign is free, the tests use expectSameTurn or compare matrices.
void expectQuatEq(const Quat3d& a, const Quat3d& b, double tolerance, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
    EXPECT_NEAR(a.w, b.w, tolerance) << what;
}

// In the third row the absolute components add up to 7e-11. Dividing by that gives -3/7 and 4/7,
// whose norm 5/7 is large enough to divide by, and the result is -0.6 and 0.8. A zero quaternion
// has no direction and becomes the identity.
TEST(Quat3d, NormalizeFallsBackToTheComponentSum) {
    const struct {
        Quat3d in, unit;
    } cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 1}},
        {{1e-12, 0, 0, 0}, {1, 0, 0, 0}},  // squares too small for 1e-10
        {{0, -3e-11, 0, 4e-11}, {0, -0.6, 0, 0.8}},
        {{0, 3, 0, 4}, {0, 0.6, 0, 0.8}},
    };
    for (const auto& c : cases) {
        expectQuatEq(c.in.normalized(), c.unit, 1e-15);
        Quat3d q = c.in;
        expectQuatEq(q.normalize(), c.unit, 1e-15, "returned");
        expectQuatEq(q, c.unit, 1e-15, "in place");
    }
    Quat3d zero(0, 0, 0, 0);
    zero.divideByL1();
    expectQuatEq(zero, {}, 0.0);
    // The absolute values add up to 10. The signs must survive the division, so the sum cannot be
    // taken over the signed components, which give -2.
    Quat3d sum(1, -2, 3, -4);
    sum.divideByL1();
    expectQuatEq(sum, {0.1, -0.2, 0.3, -0.4}, 1e-16);
}

// The order of factors matters: i * j is k, but j * i is -k. The last row multiplies by the
// identity.
TEST(Quat3d, HamiltonProductOfTheBasis) {
    const Quat3d i(1, 0, 0, 0), j(0, 1, 0, 0), k(0, 0, 1, 0);
    const struct {
        Quat3d a, b, product;
    } cases[] = {
        {i, j, k},
        {j, k, i},
        {k, i, j},
        {j, i, {0, 0, -1, 0}},
        {i, i, {0, 0, 0, -1}},
        {{1, 2, 3, 4}, {}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases)
        expectQuatEq(c.a * c.b, c.product, 0.0);
}

TEST(Quat3d, TurnsMatchRodriguesAndTheMatrix) {
    std::mt19937 rng(46);
    std::uniform_real_distribution<double> angle(-kPi, kPi);
    for (int n = 0; n < 100; ++n) {
        const Point3d axis = randomUnit(rng);
        const Point3d v = randomUnit(rng) * 3.0;
        const double a = angle(rng);
        // The right-handed turn is (-n sin(a/2), cos(a/2)); the axis-angle
        // constructor stores +n and so turns the other way.
        const Quat3d right(axis * -std::sin(a / 2), std::cos(a / 2));
        expectPointNear(right.rotate(v), rodrigues(v, axis, a), 1e-14, "rotate");
        expectPointNear(v * right.toMatrix(), rodrigues(v, axis, a), 1e-14, "toMatrix");
        // The axis is passed five units long to show that its length does not affect the angle.
        expectPointNear(Quat3d(a, axis * 5.0).rotate(v), rodrigues(v, axis, -a), 1e-14, "ctor");
        // Starts from unrelated values, so a component that setAxisAngle failed to write would
        // show.
        Quat3d set(1, 2, 3, 4);
        expectQuatEq(set.setAxisAngle(axis, a), Quat3d(a, axis), 0.0, "setAxisAngle");
        expectQuatEq(set, Quat3d(a, axis), 0.0, "setAxisAngle sets");

        const Quat3d q1 = randomUnitQuat(rng), q2 = randomUnitQuat(rng);
        // With row vectors the matrices chain in the same order, left to right. Swapping the
        // factors would break every caller that accumulates turns.
        expectPointNear((q1 * q2).rotate(v), q2.rotate(q1.rotate(v)), 1e-14, "q1 then q2");
        expectPointNear(v * q1.toMatrix(), q1.rotate(v), 1e-14, "matrix of a unit q");
        expectPointNear(q1.conjugate().rotate(q1.rotate(v)), v, 1e-14, "conjugate undoes");
    }
    // Not normalised: a quaternion of norm 2 also scales by 4, its matrix does not.
    const Quat3d twice(0, 0, -2 * std::sin(0.25), 2 * std::cos(0.25));
    // The half angle 0.25 makes a turn of 0.5, so X goes to (cos 0.5, sin 0.5, 0). The factor 4 is
    // the squared norm, as the quaternion enters the turn twice.
    expectPointNear(twice.rotate({1, 0, 0}), Point3d(std::cos(0.5), std::sin(0.5), 0) * 4.0, 1e-15);
    expectPointNear(Point3d(1, 0, 0) * twice.toMatrix(), {std::cos(0.5), std::sin(0.5), 0}, 1e-15);
    expectMatrixNear(Quat3d(0, 0, 0, 0).toMatrix(), Matrix3d(Point3d()), 0.0, "zero: no turn");
}

// The quaternion algebra as first written, through Point3d's operations: the
// product as (b w + a q.w + a x b, w q.w - a . b), the turn as two products
// and the matrix from the normalised copy. The written-out forms must agree.
Quat3d algebraProduct(const Quat3d& p, const Quat3d& q) {
    const Point3d a = p.vector(), b = q.vector();
    return {b * p.w + a * q.w + a.cross(b), p.w * q.w - a.dot(b)};
}

// The vector travels as a quaternion with w = 0. Nothing is divided by the norm, so the result is
// scaled by the squared norm of q, just as rotate is expected to do.
Point3d algebraTurn(const Quat3d& q, const Point3d& v) {
    return algebraProduct(algebraProduct(q.conjugate(), Quat3d(v, 0.0)), q).vector();
}

// Row i is the image of unit axis i, to be used as v * m. The norm must not be zero, since the
// components are divided by it here without a check.
Matrix3d algebraMatrix(const Quat3d& quat) {
    const double n =
        std::sqrt(quat.x * quat.x + quat.y * quat.y + quat.z * quat.z + quat.w * quat.w);
    const Quat3d q(quat.x / n, quat.y / n, quat.z / n, quat.w / n);
    const double xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const double xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const double xw = q.x * q.w, yw = q.y * q.w, zw = q.z * q.w;
    return {{1.0 - 2.0 * (yy + zz), 2.0 * (xy - zw), 2.0 * (xz + yw)},
            {2.0 * (xy + zw), 1.0 - 2.0 * (xx + zz), 2.0 * (yz - xw)},
            {2.0 * (xz - yw), 2.0 * (yz + xw), 1.0 - 2.0 * (xx + yy)},
            {}};
}

TEST(Quat3d, WrittenOutFormsAgreeWithTheAlgebra) {
    std::mt19937 rng(7016);
    std::uniform_real_distribution<double> component(-2.0, 2.0), exponent(-3.0, 3.0);
    const auto randomQuat = [&] {
        // The scale runs from 0.001 to 1000, which is why the tolerances for the product and the
        // turn below grow with the norms.
        const double s = std::pow(10.0, exponent(rng));
        return Quat3d(component(rng) * s, component(rng) * s, component(rng) * s,
                      component(rng) * s);
    };
    for (int n = 0; n < 1000; ++n) {
        const Quat3d p = randomQuat(), q = randomQuat();
        const Point3d v(component(rng), component(rng), component(rng));
        // The product's terms are sums of products of components; the turn
        // scales v by the squared norm.
        expectQuatEq(p * q, algebraProduct(p, q), 1e-14 * p.norm() * q.norm(), "product");
        expectPointNear(q.rotate(v), algebraTurn(q, v), 1e-14 * q.squaredNorm() * v.length(),
                        "rotate");
        // Any quaternion, and unit ones (to rounding), whose matrix needs no division.
        for (const Quat3d& turn : {q, randomUnitQuat(rng)}) {
            // The matrix does not depend on the norm and its entries stay within -1..1, so a fixed
            // tolerance fits here.
            const Matrix3d m = turn.toMatrix(), expected = algebraMatrix(turn);
            for (int i = 0; i < 3; ++i)
                expectPointNear(m.row(i), expected.row(i), 1e-14, "toMatrix");
        }
    }
}

// Calling inverse changes the object itself as well as returning the value. For (1, 2, 3, 4) the
// squared norm is 30, and the inverse is the conjugate divided by it. The square of 1e-200
// underflows to 0, and that of 1e-160 is about 1e-320, whose reciprocal overflows, so these are
// kept as they are.
TEST(Quat3d, InverseLeavesQuaternionsWithoutOneUnchanged) {
    Quat3d q(1, 2, 3, 4);
    const Quat3d back = q.inverse();
    expectQuatEq(back, q, 0.0, "returns the new value");
    expectQuatEq(q * Quat3d(1, 2, 3, 4), {}, 1e-16);
    const Quat3d kept[] = {{0, 0, 0, 0}, {1e-200, 0, 0, 0}, {0, 1e-160, 0, 0}};
    for (Quat3d k : kept) {
        const Quat3d before = k;
        expectQuatEq(k.inverse(), before, 0.0);
        expectQuatEq(k, before, 0.0);
    }
}

TEST(Quat3d, BetweenTakesTheFirstDirectionOntoTheSecond) {
    const struct {
        Point3d from, to;
        Quat3d expected;
    } cases[] = {
        {{1, 0, 0}, {1, 0, 0}, {0, 0, 0, 1}},          {{0, 2, 0}, {0, 5, 0}, {0, 0, 0, 1}},
        {{1, 0, 0}, {-1, 0, 0}, {0, -1, 0, 0}},         // opposite: axis (u.y, -u.x, 0)
        {{0, 0, 2}, {0, 0, -3}, {0, 1, 0, 0}},          // opposite: axis (0, u.z, -u.y)
        {{1, 0, 0}, {0, 1, 0}, {0, 0, -kHalf, kHalf}},  // right-handed quarter about Z
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 0, 1}},
    };
    for (const auto& c : cases)
        expectQuatEq(Quat3d::between(c.from, c.to), c.expected, 1e-15);

    std::mt19937 rng(4646);
    for (int n = 0; n < 100; ++n) {
        const Point3d u = randomUnit(rng) * 2.0, v = randomUnit(rng) * 0.5;
        const Quat3d q = Quat3d::between(u, v);
        // The turn preserves the length 2 of u, while v is 0.5 long, hence the factor 4.
        expectPointNear(u * q.toMatrix(), v * 4.0, 1e-14, "u onto v");
        // Shortest: the axis is perpendicular to both, the angle theirs.
        const Point3d axis = u.cross(v) / u.cross(v).length();
        // Dividing by the lengths 2 and 0.5 turns the dot product into the cosine of the angle.
        const double angle = std::acos(u.dot(v) / (2.0 * 0.5));
        expectSameTurn(q, Quat3d(axis * -std::sin(angle / 2), std::cos(angle / 2)), 1e-14);
    }
}

// The vector's length is the angle and its direction the axis. For (3, 0, 4) the length is 5, so
// the half angle is 2.5 and the axis (0.6, 0, 0.8). A length of exactly 0.001 still counts as no
// turn. The vector part is positive, as in the axis-angle constructor.
TEST(Quat3d, RotationVectorsShorterThanAMilliradianAreNoTurn) {
    const struct {
        Point3d r;
        Quat3d expected;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0, 1}},
        {{0, 0.001, 0}, {0, 0, 0, 1}},
        {{0, 0, 0.0011}, {0, 0, std::sin(0.00055), std::cos(0.00055)}},
        {{3, 0, 4}, {0.6 * std::sin(2.5), 0, 0.8 * std::sin(2.5), std::cos(2.5)}},
    };
    for (const auto& c : cases)
        expectQuatEq(Quat3d::fromRotationVector(c.r), c.expected, 1e-16);
}

TEST(Quat3d, FromMatrixInvertsToMatrixInEveryBranch) {
    // Half turns and near half turns give traces at or below 0, which reach
    // the three branches that build on x, y and z.
    const Quat3d cases[] = {
        {0, 0, 0, 1},         {1, 0, 0, 0},          {0, 1, 0, 0},
        {0, 0, 1, 0},         {kHalf, kHalf, 0, 0},  {0, kHalf, kHalf, 0},
        {0.1, 0.7, 0.7, 0.1}, {0.9, 0.1, -0.3, 0.2}, {-0.2, 0.3, 0.9, 0.1},
    };
    for (const Quat3d& c : cases) {
        // Some rows are only roughly unit, so they are normalised before the comparison. For a
        // unit quaternion the trace is 4 w * w - 1: with w = 0.1 it is -0.96, with w = 1 it is 3.
        const Quat3d unit = c.normalized();
        expectSameTurn(Quat3d::fromMatrix(unit.toMatrix()), unit, 1e-15);
    }
    std::mt19937 rng(1146);
    for (int n = 0; n < 200; ++n) {
        const Quat3d q = randomUnitQuat(rng);
        Matrix3d m = q.toMatrix();
        m.Row3 = {7, 8, 9};  // ignored
        expectSameTurn(Quat3d::fromMatrix(m), q, 1e-14);
    }
    // Not a rotation at all: still finite.
    const Quat3d zero = Quat3d::fromMatrix(Matrix3d(0));
    // One sum covers all four components, since an infinity or NaN in one of them makes the sum
    // non-finite too.
    EXPECT_TRUE(std::isfinite(zero.x + zero.y + zero.z + zero.w));
}

// The ranges stop short of pi for the outer angles and of pi/2 for the pitch, so each turn has a
// single set of angles and the angles themselves can be compared.
TEST(Quat3d, EulerAnglesRoundTrip) {
    std::mt19937 rng(2446);
    std::uniform_real_distribution<double> roll(-3.1, 3.1), pitch(-1.5, 1.5);
    for (int n = 0; n < 200; ++n) {
        const Point3d angles(roll(rng), pitch(rng), roll(rng));
        Quat3d q(9, 9, 9, 9);
        const Quat3d returned = q.fromEuler(angles);
        expectQuatEq(returned, q, 0.0, "fromEuler sets this");
        EXPECT_NEAR(q.norm(), 1.0, 1e-15);
        expectPointNear(q.toEuler(), angles, 1e-12);
    }
}

// At a straight pitch the two outer angles turn about the same axis and only their combination is
// determined. The expected rows put all of it into z and leave x at 0.
TEST(Quat3d, EulerAnglesPitchedStraightUpOrDown) {
    const struct {
        Quat3d q;
        Point3d angles;
    } cases[] = {
        // 2(yw - zx) rounds to just above 1: the pitch must not become NaN.
        {{0, kHalf, 0, kHalf}, {0, kPi / 2, 0}},
        {{-0.5, 0.5, 0.5, 0.5}, {0, kPi / 2, kPi / 2}},
        {{0, -kHalf, 0, kHalf}, {0, -kPi / 2, 0}},
        {{0.5, -0.5, 0.5, 0.5}, {0, -kPi / 2, kPi / 2}},
        {{0.5, 0.5, -0.5, 0.5}, {0, kPi / 2, -kPi / 2}},
    };
    for (const auto& c : cases) {
        const Point3d e = c.q.toEuler();
        expectPointNear(e, c.angles, 1e-15);
        // The angles must describe the same turn, whatever their split.
        Quat3d back;
        back.fromEuler(e);
        expectSameTurn(back, c.q, 1e-14);
    }
}

TEST(Quat3d, EulerRoundTripsRebuildTheTurnAtEveryPitch) {
    // fromEuler -> toEuler -> fromEuler must give back the same turn, also at
    // exact straight pitches, where the pitch's sine rounds to within a few
    // units of 1 and the other two angles share one axis.
    std::mt19937 rng(7208);
    std::uniform_real_distribution<double> roll(-kPi, kPi), pitch(-kPi / 2, kPi / 2);
    const double pitches[] = {kPi / 2, -kPi / 2, kPi / 2 - 1e-9, -kPi / 2 + 3e-8, 1.5707963};
    for (int n = 0; n < 2000; ++n) {
        // The first 1000 rounds cycle through the five listed pitches, 200 rounds each, and the
        // rest draw a random pitch.
        const double y = n < 1000 ? pitches[n % std::size(pitches)] : pitch(rng);
        const Point3d angles(roll(rng), y, roll(rng));
        Quat3d q, back;
        q.fromEuler(angles);
        back.fromEuler(q.toEuler());
        // Matrices are compared because the angles may be split differently and q may come back as
        // -q. The tolerance is wide since near a sine of 1 a rounding error of 1e-16 shifts the
        // angle by about 1e-8.
        const Matrix3d a = q.toMatrix(), b = back.toMatrix();
        for (int i = 0; i < 3; ++i)
            expectPointNear(b.row(i), a.row(i), 1e-6, "rebuilt turn");
    }
}

// The angle goes to the nearest multiple of the step while the axis stays. For example, 100
// degrees is 1.745 radians, or 6.98 steps of 0.25, which rounds to 7, while 40 degrees is less
// than half of a 90 degree step and becomes 0.
TEST(Quat3d, SnapAngleRoundsTheTurnAndRefusesWhatItCannotCount) {
    const double degree = kPi / 180;
    const Point3d axis(2, -1, 2);
    const Point3d unitAxis = axis / 3.0;
    const struct {
        double angle, step, snapped;
    } rounded[] = {
        {50 * degree, kPi / 2, 90 * degree},
        {40 * degree, kPi / 2, 0},
        {170 * degree, kPi / 3, 180 * degree},
        {100 * degree, 0.25, 0.25 * 7},
    };
    for (const auto& c : rounded) {
        Quat3d q(c.angle, axis);
        ASSERT_TRUE(q.snapAngle(c.step)) << c.angle;
        expectQuatEq(q, {unitAxis * std::sin(c.snapped / 2), std::cos(c.snapped / 2)}, 1e-15);
    }
    // A scalar part rounded past 1 is a turn of 0, not NaN.
    Quat3d over(0, 0, 0, 1.0000000000000002);
    ASSERT_TRUE(over.snapAngle(0.1));
    expectQuatEq(over, {}, 0.0);

    // A step must be positive and finite, and the number of steps must stay countable: (0.6, 0, 0,
    // 0.8) turns by about 1.287, which is 1.287e10 steps of 1e-10.
    const struct {
        Quat3d q;
        double step;
    } refused[] = {
        {{0.1, 0.2, 0.3, 0.9}, 0},    {{0.1, 0.2, 0.3, 0.9}, -1}, {{0.1, 0.2, 0.3, 0.9}, kNan},
        {{0.1, 0.2, 0.3, 0.9}, kInf}, {{0.6, 0, 0, 0.8}, 1e-300}, {{0.6, 0, 0, 0.8}, 1e-10},
        {{kNan, 0, 0, 1}, 0.1},       {{0, 0, 0, kNan}, 0.1},
    };
    for (const auto& c : refused) {
        Quat3d q = c.q;
        EXPECT_FALSE(q.snapAngle(c.step)) << c.step;
        // Compared byte by byte, because NaN is unequal to itself and a refused quaternion must
        // keep even its NaN components.
        EXPECT_EQ(std::memcmp(&q, &c.q, sizeof q), 0) << c.step;
    }
}

TEST(Quat3d, SplitTiltIsATiltThenATurnAboutZ) {
    const Point3d zAxis(0, 0, 1);
    std::mt19937 rng(3146);
    // For (0, 1, 0, 0) both z and w are 0, so the turn about Z cannot be read from them and the
    // split is not unique. The checks below therefore test the properties of the parts instead of
    // fixed values.
    std::vector<Quat3d> cases = {
        {},
        {0, 0, std::sin(0.4), std::cos(0.4)},  // about Z only: no tilt
        {0, 1, 0, 0},                          // takes -Z onto Z
        {kHalf, 0, 0, kHalf},
        {0, 0, 0, 2},  // not unit: the parts carry the norm
    };
    for (int n = 0; n < 50; ++n)
        cases.push_back(randomUnitQuat(rng));
    for (const Quat3d& q : cases) {
        const Quat3d::TiltAndTurn split = q.splitTilt();
        // The tilt is the left factor, so it acts first and the turn about Z follows.
        expectQuatEq(split.tilt * split.turn, q, 1e-14, "tilt * turn");
        EXPECT_NEAR(split.tilt.z, 0.0, 1e-15) << "tilt axis perpendicular to Z";
        // The tilt is unit even for the row with norm 2, so the turn has to carry the norm for the
        // product to match.
        EXPECT_NEAR(split.tilt.norm(), 1.0, 1e-15);
        expectPointNear(zAxis * split.turn.toMatrix(), zAxis, 1e-14, "turn keeps Z");
    }
}

}  // namespace
