/*
 * Checks the affine matrix: three axis rows and a translation row, applied to points written as
 * row vectors on the left. The tests build small frames, change them in place and compare with
 * rows worked out by hand or with a product of matrices. Inversion is checked in three ways: by
 * multiplying back, against the plain elimination, and bit for bit on singular input. The rest
 * covers cutting a line with the frame's XY plane and the conversions to and from QTransform and
 * XML.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "geometry/curves/intersection.h"
#include "geometry/math/angles.h"
#include "geometry/math/matrix3d.h"

namespace {

using Angle::kPi;

// A tolerance of 0.0 asks for equal coordinates, though 0 and -0 still count as equal. Where that
// difference matters, the tests compare bitsOf() instead.
void expectPointNear(const Point3d& a, const Point3d& b, double tolerance, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

void expectMatrixNear(const Matrix3d& a, const Matrix3d& b, double tolerance,
                      const char* what = "") {
    for (int i = 0; i < 4; ++i)
        expectPointNear(a.row(i), b.row(i), tolerance, what);
}

// Copies the bytes, as reading a double through an integer pointer would be undefined behaviour.
// Comparing the bits tells 0 from -0 and lets a NaN equal itself, which == does not.
std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

const Matrix3d kIdentity;

TEST(Matrix3d, ConstructorsAndIdentity) {
    expectMatrixNear(Matrix3d(1), kIdentity, 0.0);
    const Matrix3d zero(0);
    for (int i = 0; i < 4; ++i)
        expectPointNear(zero.row(i), {}, 0.0);
    // The number goes on the diagonal of the three axes and the translation stays zero, so
    // Matrix3d(2) doubles a point and does not move it.
    const Matrix3d twice(2);
    EXPECT_EQ(twice.Row1.y, 2.0);
    EXPECT_EQ(twice.Row3.x, 0.0);
}

TEST(Matrix3d, ProductAppliesTheLeftFactorFirst) {
    Matrix3d move;
    move.translate({1, 0, 0}, false);
    Matrix3d turn;
    turn.rotateZ(kPi / 2, false);
    // The origin moves to (1, 0, 0) and the quarter turn takes it to (0, 1, 0). In the other order
    // the turn leaves the origin in place and the move ends at (1, 0, 0).
    expectPointNear(Point3d(0, 0, 0) * (move * turn), {0, 1, 0}, 1e-15, "move then turn");
    expectPointNear(Point3d(0, 0, 0) * (turn * move), {1, 0, 0}, 1e-15, "turn then move");
    expectPointNear(transformPoint({1, 0, 0}, turn), {0, 1, 0}, 1e-15);
}

TEST(Matrix3d, RotationsPutTheTurnInFrontWhenLocal) {
    for (bool local : {false, true}) {
        Matrix3d m;
        m.rotateZ(kPi / 2, local);
        expectPointNear(Point3d(1, 0, 0) * m, {0, 1, 0}, 1e-15);
    }
    // Starting from the same translation, the two flags give different results. The parent-axis
    // turn is M*R and swings (10, 0, 0) round to (0, 10, 0). The local one is R*M, and as R has no
    // translation, Row3 stays exactly as it was.
    Matrix3d parent, own;
    parent.setTranslation({10, 0, 0});
    own.setTranslation({10, 0, 0});
    parent.rotateZ(kPi / 2, false);
    own.rotateZ(kPi / 2, true);
    expectPointNear(parent.Row3, {0, 10, 0}, 1e-14, "parent axes turn the translation");
    expectPointNear(own.Row3, {10, 0, 0}, 0.0, "own axes keep it");

    // X and Y follow the same rule: M = R*M with the local flag.
    const struct {
        // Default arguments do not carry over to a member function pointer, so the calls below
        // pass the local flag themselves.
        void (Matrix3d::*rotate)(double, bool);
        Point3d axisIn, axisOut;
    } axes[] = {
        {&Matrix3d::rotateX, {0, 1, 0}, {0, 0, 1}},
        {&Matrix3d::rotateY, {0, 0, 1}, {1, 0, 0}},
        {&Matrix3d::rotateZ, {1, 0, 0}, {0, 1, 0}},
    };
    // From the identity, R*M and M*R would be the same, so the base has a turn and a translation.
    // For rotateZ the 0.3 turn commutes with the new one, and the translation alone tells the two
    // orders apart.
    Matrix3d base;
    base.rotateZ(0.3, false);
    base.setTranslation({1, 2, 3});
    for (const auto& a : axes) {
        Matrix3d alone;
        (alone.*a.rotate)(kPi / 2, false);
        expectPointNear(a.axisIn * alone, a.axisOut, 1e-15);
        Matrix3d local = base, global = base;
        (local.*a.rotate)(0.7, true);
        (global.*a.rotate)(0.7, false);
        Matrix3d r;
        (r.*a.rotate)(0.7, false);
        expectMatrixNear(local, r * base, 1e-15, "local");
        expectMatrixNear(global, base * r, 1e-15, "parent");
    }
}

TEST(Matrix3d, LocalTranslationUsesTheMatrixAxes) {
    Matrix3d m({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {5, 5, 5});
    // The local step is 1*Row0 + 2*Row1 + 3*Row2 = (0, 1, 0) + (-2, 0, 0) + (0, 0, 3) = (-2, 1,
    // 3), which takes Row3 from (5, 5, 5) to (3, 6, 8). The parent-axis step below adds (1, 2, 3)
    // as it stands.
    m.translate({1, 2, 3}, true);
    expectPointNear(m.Row3, {5 - 2, 5 + 1, 5 + 3}, 0.0);
    m.translate({1, 2, 3}, false);
    expectPointNear(m.Row3, {4, 8, 11}, 0.0);
}

TEST(Matrix3d, ScaleRowsAndOptionallyTranslation) {
    Matrix3d all({1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1});
    Matrix3d rows = all;
    all.scale({2, 3, 4});
    // With the flag set, the axis rows are scaled and the translation keeps its place. Without it,
    // the translation's coordinates are multiplied by the factors too.
    rows.scale({2, 3, 4}, true);
    expectPointNear(all.Row3, {2, 3, 4}, 0.0);
    expectPointNear(rows.Row3, {1, 1, 1}, 0.0);
    expectPointNear(rows.Row1, {3, 3, 3}, 0.0);
    rows.scale(2, 2, 2);
    expectPointNear(rows.Row3, {2, 2, 2}, 0.0);
    rows.scale(0.5, 1, 2, true);
    expectPointNear(rows.Row3, {2, 2, 2}, 0.0);
    // Row2 has gone through all three scalings: 1 * 4 * 2 * 2 = 16.
    expectPointNear(rows.Row2, {16, 16, 16}, 0.0);
}

TEST(Matrix3d, AxisOperations) {
    // The axis lengths are 5, 2 and 1e-11. The last one is nearly zero on purpose, to show which
    // operations keep such an axis and which drop it.
    Matrix3d m({3, 0, 4}, {0, 2, 0}, {0, 0, 1e-11}, {7, 8, 9});
    expectPointNear(m.axisLengths(), {5, 2, 1e-11}, 1e-15);
    Matrix3d cleared = m;
    // The lengths go on the diagonal, the tiny one included, and the translation stays.
    cleared.clearRotation();
    expectMatrixNear(cleared, Matrix3d({5, 0, 0}, {0, 2, 0}, {0, 0, 1e-11}, {7, 8, 9}), 1e-15);
    // An axis of length 1e-11 has no usable direction and becomes zero instead of a unit vector,
    // so the axes are not sure to have length 1 afterwards.
    m.normalizeAxes();
    expectMatrixNear(m, Matrix3d({0.6, 0, 0.8}, {0, 1, 0}, {0, 0, 0}, {7, 8, 9}), 1e-15);
    EXPECT_EQ(m.row(1, true).y, 1.0);
    // The pitch comes from Row1.z as it stands, asin(0.5) or 30 degrees. Normalising the row (0,
    // 0.5, 0.5) first would give 45 degrees.
    EXPECT_NEAR(Matrix3d({1, 0, 0}, {0, 0.5, 0.5}, {0, 0, 1}, {}).pitch(), std::asin(0.5), 1e-15);

    // The determinant of these axes is -1. Negating three rows flips its sign, so the result is
    // right-handed, and the translation is left alone. A frame that is right-handed already does
    // not change.
    Matrix3d left({1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {1, 2, 3});
    left.makeRightHanded();
    expectMatrixNear(left, Matrix3d({-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 2, 3}), 0.0);
    Matrix3d right;
    right.makeRightHanded();
    expectMatrixNear(right, kIdentity, 0.0);
}

TEST(Matrix3d, SetZAxisBuildsAxesFromTheOldOnes) {
    Matrix3d m;
    // The new Y is Z x old X = (0, 0, 1) and the new X is new Y x Z = (1, 0, 0). Both come from
    // cross products, so the order of the factors decides the handedness.
    m.setZAxis({0, -1, 0});
    expectPointNear(m.Row2, {0, -1, 0}, 0.0);
    expectPointNear(m.Row1, Point3d(0, -1, 0).cross({1, 0, 0}), 0.0);
    expectPointNear(m.Row0, m.Row1.cross({0, -1, 0}), 0.0);
    // Z along the old X axis: the old Y axis decides instead.
    Matrix3d p;
    // Z x old X would be the zero vector here. The new X is Z x old Y = (0, 0, 2) and the new Y is
    // (0, 4, 0): the lengths follow from the cross products and are not brought to 1.
    p.setZAxis({2, 0, 0});
    expectPointNear(p.Row0, Point3d(2, 0, 0).cross({0, 1, 0}), 0.0);
    expectPointNear(p.Row1, p.Row0.cross({2, 0, 0}), 0.0);
    expectPointNear(p.Row2, {2, 0, 0}, 0.0);
}

// Fills all twelve entries with values from -10 to 10. The result may be close to singular, so
// callers check the determinant. Braced initialisers are evaluated from left to right, which fixes
// the order in which the coordinates draw their numbers.
Matrix3d randomAffine(std::mt19937& rng) {
    std::uniform_real_distribution<double> value(-10.0, 10.0);
    Matrix3d m;
    Point3d* rows[4] = {&m.Row0, &m.Row1, &m.Row2, &m.Row3};
    for (Point3d* r : rows)
        *r = {value(rng), value(rng), value(rng)};
    return m;
}

TEST(Matrix3dInvert, RandomAffineMatricesInvert) {
    std::mt19937 rng(20240611);
    for (int n = 0; n < 200; ++n) {
        const Matrix3d m = randomAffine(rng);
        // The determinant is the volume spanned by the three axes. The entries of the inverse, and
        // the rounding errors with them, grow as it shrinks.
        const double det = m.Row0.cross(m.Row1).dot(m.Row2);
        if (std::fabs(det) < 1e-3)
            continue;  // too close to singular for a fixed bound
        expectMatrixNear(m * inverse(m), kIdentity, 1e-9, "m * inverse(m)");
        expectMatrixNear(inverse(m) * m, kIdentity, 1e-9, "inverse(m) * m");
    }
}

// The elimination alone (invert4x4 on the affine 4x4 form), as every
// inversion went before the cofactor path for clearly invertible matrices.
Matrix3d eliminated(const Matrix3d& m) {
    double w[4][4];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j)
            w[i][j] = m.row(i)[j];
        // The last column 0, 0, 0, 1 makes the 4x4 form affine; the 1 keeps the translation row
        // usable as a pivot even when the axes are singular.
        w[i][3] = i == 3 ? 1.0 : 0.0;
    }
    // Works in place. The return below keeps three columns, as Matrix3d has no room for the
    // fourth.
    invert4x4(w);
    return {{w[0][0], w[0][1], w[0][2]},
            {w[1][0], w[1][1], w[1][2]},
            {w[2][0], w[2][1], w[2][2]},
            {w[3][0], w[3][1], w[3][2]}};
}

TEST(Matrix3dInvert, AgreesWithTheEliminationAndKeepsItForNearlySingularAxes) {
    std::mt19937 rng(7041);
    std::uniform_real_distribution<double> value(-1.0, 1.0), scale(-1.0, 1.0);
    int flat = 0;
    for (int n = 0; n < 2000; ++n) {
        // Axes of lengths a decade either side of 1 in random directions (a
        // few of them near one plane) and a translation up to 100.
        Matrix3d m;
        Point3d* rows[3] = {&m.Row0, &m.Row1, &m.Row2};
        for (Point3d* r : rows)
            *r = Point3d(value(rng), value(rng), value(rng)) * std::pow(10.0, scale(rng));
        if (n % 4 == 0)
            m.Row2 = m.Row0 * value(rng) + m.Row1 * value(rng) +
                     Point3d(value(rng), value(rng), value(rng)) * 1e-3;
        m.Row3 = Point3d(value(rng), value(rng), value(rng)) * 100.0;
        const Matrix3d expected = eliminated(m);
        const Matrix3d r = inverse(m);
        // The triple product divided by the three lengths is the volume for unit axes: 1 for
        // perpendicular ones, 0 for axes in one plane. Measured like this, the test for flatness
        // does not depend on the scale of the matrix.
        const double lengths = m.Row0.length() * m.Row1.length() * m.Row2.length();
        // The bound has to go with the one inside inverse(). If inverse() used cofactors for axes
        // flatter than this, the results could differ from the elimination in their last bits and
        // the exact comparison would fail.
        if (std::fabs(m.Row0.dot(m.Row1.cross(m.Row2))) < 0.1 * lengths) {
            // Not clearly invertible: the elimination's result, bit for bit.
            ++flat;
            for (int i = 0; i < 4; ++i) {
                for (int j = 0; j < 3; ++j)
                    ASSERT_EQ(bitsOf(r.row(i)[j]), bitsOf(expected.row(i)[j])) << n;
            }
            continue;
        }
        // Within 1e-14 of the elimination, relative to the largest entry of
        // the 3x3 part and of the translation.
        double size = 0.0;
        // The error is measured against the largest entry, as a small entry can lose digits by
        // cancellation and would fail a bound relative to itself.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                size = std::max(size, std::fabs(expected.row(i)[j]));
        for (int i = 0; i < 3; ++i)
            expectPointNear(r.row(i), expected.row(i), 1e-14 * size, "cofactors");
        // The translation gets a measure of its own, because it can be far larger than the entries
        // of the 3x3 part.
        const Point3d t = expected.Row3;
        expectPointNear(r.Row3, t,
                        1e-14 * std::max({std::fabs(t.x), std::fabs(t.y), std::fabs(t.z)}),
                        "translation");
    }
    // Makes sure the exact comparison has really run: every fourth matrix, 500 in all, is built
    // close to one plane.
    EXPECT_GT(flat, 300);
}

TEST(Matrix3dInvert, SingularMatricesGetTheFillValueBitExactly) {
    const std::uint64_t fill = 0x6E656D656C706D49ULL;
    // The bits must match exactly; the decimal form below is compared within the few units in the
    // last place that EXPECT_DOUBLE_EQ allows.
    EXPECT_EQ(bitsOf(singularFill()), fill);
    EXPECT_DOUBLE_EQ(singularFill(), 6.196334159211e223);

    // In the 4x4 form of the zero matrix the 1 in the corner is the single pivot. The three axis
    // rows stay free, so all twelve stored entries become the fill; a singular matrix is not left
    // as it was.
    Matrix3d zero(0);
    zero.invert();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(bitsOf(zero.row(i)[j]), fill) << i << "," << j;
    }

    // The whole result of each, traced by hand through the elimination: the
    // pivots taken until none is left above 1e-99, then the fill in the rows
    // and columns still free. Entries off a simple fraction are the roundings
    // of thirds (1/3 rounds down, 1 - 2/3 then lies an ulp above it).
    const double nan = std::nan("");
    const double F = singularFill();
    // An input row without a pivot fills the result column of the same number, and an input column
    // without one fills the result row. With the zero axis, input row 0 and column 3 stay free, so
    // column 0 and row 3 of the result hold F.
    const struct {
        const char* what;
        Matrix3d m;
        double inverse[4][3];
    } cases[] = {
        {"two parallel axes",
         {{1, 0, 0}, {2, 0, 0}, {0, 0, 1}, {1, 2, 3}},
         {{F, 0.5, 0}, {F, -0.25, -1.5}, {F, 0, 1}, {F, F, F}}},
        {"dependent rows",
         {{1, 2, 3}, {2, 4, 6}, {0, 1, 1}, {0, 0, 0}},
         {{F, F, F},
          {F, -0x1.fffffffffffffp-2, 0x1.7ffffffffffffp+1},  // -(1/2 - 2^-54), 3 - 2^-51
          {F, 0x1.ffffffffffffep-2, -0x1.fffffffffffffp+0},  // 1/2 - 2^-53, -(2 - 2^-52)
          {F, 0, 0}}},
        {"a zero axis",
         {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {4, 4, 4}},
         {{F, -1, -1}, {F, 1, 0}, {F, 0, 1}, {F, F, F}}},
        // The translation row's own pivot is taken; the NaN rows give none.
        {"NaN axes",
         {{nan, nan, nan}, {nan, nan, nan}, {nan, nan, nan}, {0, 0, 0}},
         {{F, F, F}, {F, F, F}, {F, F, F}, {F, F, F}}},
    };
    for (const auto& c : cases) {
        const Matrix3d r = inverse(c.m);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(bitsOf(r.row(i)[j]), bitsOf(c.inverse[i][j]))
                    << c.what << ": " << i << "," << j << " is " << r.row(i)[j];
        }
    }
}

TEST(Matrix3dInvert, FourByFourKeepsAllEntries) {
    double w[4][4] = {{2, 0, 0, 1}, {0, 4, 0, 0}, {0, 0, 1, 0}, {0, 0, 3, 1}};
    // A second copy, since invert4x4 overwrites its argument and the product below needs the
    // input. The 1 at the end of the first row makes this matrix not affine, so the fourth column
    // has to be computed as well.
    const double original[4][4] = {{2, 0, 0, 1}, {0, 4, 0, 0}, {0, 0, 1, 0}, {0, 0, 3, 1}};
    invert4x4(w);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += original[i][k] * w[k][j];
            EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-15) << i << "," << j;
        }
    }
}

// A line through p1 and p2 and its expected crossing. t1 and t2 are the distances from p1 and p2
// to the crossing, divided by the distance between the two points: from z = 0 to z = 4 with the
// plane at z = 1 they are 0.25 and 0.75.
struct LineCase {
    Point3d p1, p2;
    bool hit;
    Point3d point;
    double t1, t2;
};

TEST(Matrix3d, IntersectLineWithItsXYPlane) {
    Matrix3d frame;
    frame.Row2 = {0, 0, 5};  // the normal's length does not matter
    frame.setTranslation({0, 0, 1});
    const LineCase cases[] = {
        {{0, 0, 0}, {0, 0, 4}, true, {0, 0, 1}, 0.25, 0.75},
        {{2, 2, 3}, {2, 2, 5}, true, {2, 2, 1}, 1.0, 2.0},  // beyond p1: ratios stay unsigned
        {{0, 0, 0}, {4, 0, 0}, false, {}, 0, 0},            // parallel
        {{1, 1, 1}, {1, 1, 1}, false, {}, 0, 0},            // no line
    };
    for (const LineCase& c : cases) {
        Intersection hit;
        // Set beforehand to show that intersectLine() leaves these fields alone, whether it finds
        // a crossing or not.
        hit.knot1 = 7;
        hit.length1 = 3.5;
        ASSERT_EQ(frame.intersectLine(c.p1, c.p2, hit), c.hit);
        EXPECT_EQ(hit.knot1, 7);
        EXPECT_EQ(hit.length1, 3.5);
        if (!c.hit)
            continue;
        expectPointNear(hit.point, c.point, 1e-15);
        EXPECT_NEAR(hit.t1, c.t1, 1e-15);
        EXPECT_NEAR(hit.t2, c.t2, 1e-15);
        // Between the two points the unsigned ratios add up to 1. Beyond an end the sum is larger,
        // as in 1.0 + 2.0 = 3.0 for the second case.
        EXPECT_EQ(hit.onSegment(), c.t1 + c.t2 <= 1.0 + 1e-15);
    }
    Matrix3d flat;
    // A zero normal defines no plane, so there is no crossing even for a line that runs through
    // the origin of the frame.
    flat.Row2 = {};
    Intersection none;
    EXPECT_FALSE(flat.intersectLine({0, 0, -1}, {0, 0, 1}, none));
}

TEST(Matrix3d, QTransformKeepsThe2DAffinePart) {
    // The third and sixth arguments, 0.5 and 0.25, are the projective part. Matrix3d has no place
    // for them, so they are lost on the way and the matrix made from m carries 0 there.
    const QTransform t(1, 2, 0.5, 3, 4, 0.25, 10, 20, 1);
    const Matrix3d m(t);
    expectMatrixNear(m, Matrix3d({1, 2, 0}, {3, 4, 0}, {0, 0, 1}, {10, 20, 0}), 0.0);
    const QTransform back = m.toQTransform();
    EXPECT_EQ(back, QTransform(1, 2, 3, 4, 10, 20));
}

// Parses the text into the caller's document and returns its root. A second call on the same
// document replaces the earlier tree. A parse error is recorded as a failure, but the caller still
// goes on with the element returned.
QDomElement transformElement(QDomDocument& doc, const char* xml) {
    EXPECT_TRUE(doc.setContent(QByteArray(xml)));
    return doc.documentElement();
}

TEST(TransformXml, WritesRowsInOrderAndReadsThemBack) {
    Matrix3d m;
    m.rotateZ(0.4, false);
    m.scale({1.5, 2, 3});
    // Set after the scaling, which would multiply it otherwise. 1e6 + 0.1 and 1/3 have no short
    // decimal form, so they come back equal only if enough digits are written.
    m.setTranslation({1e6 + 0.1, -0.2, 1.0 / 3.0});
    QDomDocument doc;
    QDomElement parent = doc.createElement(QStringLiteral("Spline"));
    m.writeXml(doc, parent);
    const QDomElement t = parent.firstChildElement();
    EXPECT_EQ(t.tagName(), QStringLiteral("Transform"));
    QStringList names;
    for (QDomElement r = t.firstChildElement(); !r.isNull(); r = r.nextSiblingElement())
        names << r.tagName();
    EXPECT_EQ(names, QStringList({"Row0", "Row1", "Row2", "Row3"}));
    // Starts from zeros, so the values compared below must have come from the XML.
    Matrix3d back(0);
    back.readXml(t);
    expectMatrixNear(back, m, 0.0);
}

TEST(TransformXml, ReaderKeepsRowsItCannotReadFully) {
    QDomDocument doc;
    Matrix3d example(0);
    example.readXml(
        transformElement(doc,
                         "<Transform><Row0 x='1' y='0' z='0'/><Row1 x='0' y='1' z='0'/>"
                         "<Row2 x='0' y='0' z='1'/><Row3 x='10' y='20' z='0'/></Transform>"));
    Matrix3d expected;
    expected.translate({10, 20, 0}, false);
    expectMatrixNear(example, expected, 0.0);

    // Row0 is complete and gets read. Row1 has no z and keeps all of (0, 3, 0), not just its z.
    // The lower-case row2, the unknown element and the text are passed over, and Row3 is not there
    // at all.
    Matrix3d partial({2, 0, 0}, {0, 3, 0}, {0, 0, 4}, {5, 6, 7});
    partial.readXml(transformElement(
        doc,
        "<Transform><Row0 x='9' y='9' z='9'/><Row1 x='1' y='1'/><row2 x='8' y='8' z='8'/>"
        "<Other x='8' y='8' z='8'/>text</Transform>"));
    expectMatrixNear(partial, Matrix3d({9, 9, 9}, {0, 3, 0}, {0, 0, 4}, {5, 6, 7}), 0.0);

    Matrix3d untouched({2, 0, 0}, {0, 3, 0}, {0, 0, 4}, {5, 6, 7});
    untouched.readXml(transformElement(doc, "<Transform/>"));
    expectMatrixNear(untouched, Matrix3d({2, 0, 0}, {0, 3, 0}, {0, 0, 4}, {5, 6, 7}), 0.0);
}

}  // namespace
