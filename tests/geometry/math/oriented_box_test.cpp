/*
 * Checks the path from a symmetric 3x3 matrix to an oriented box around points. The eigenvalue
 * solver is tested by its defining equation and by how many rotations it takes, the sorting by how
 * columns follow their values, and the box by hand-worked frames and by general properties on
 * random clouds. Calls through first:: pin the first generation's box; the unqualified ones use
 * the generation under test, so their expectations either depend on it or hold for both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/math/jacobi_eigen.h"
#include "geometry/math/oriented_box.h"
#include "geometry/shape/pline.h"
#include "tests/tested_generation.h"

namespace {

// A symmetric input and the number of rotations the solver should report. In the block {2, 1; 1,
// 2} one turn by 45 degrees removes the off-diagonal 1 and leaves the eigenvalues 1 and 3.
struct SymmetricCase {
    double a[3][3];
    int rotations;
};

TEST(JacobiEigen, DiagonalisesSymmetricMatrices) {
    // A diagonal matrix needs no rotation, a single 2x2 block one; the full
    // ones settle in three sweeps of three rotations, far below the cap.
    const SymmetricCase cases[] = {
        {{{16, 0, 0}, {0, 4, 0}, {0, 0, 0}}, 0},
        {{{2, 1, 0}, {1, 2, 0}, {0, 0, 5}}, 1},
        {{{4, -2, 1}, {-2, 3, 0.5}, {1, 0.5, -1}}, 9},
        {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 9},  // repeated eigenvalue 0
        {{{1e6, 3, -7}, {3, 1e-3, 2}, {-7, 2, 50}}, 9},
    };
    for (const SymmetricCase& c : cases) {
        double a[3][3], v[3][3], d[3];
        // The solver gets a copy to work on, because the check below multiplies the original
        // matrix by the eigenvectors.
        std::copy(&c.a[0][0], &c.a[0][0] + 9, &a[0][0]);
        // A count can't be -1, so the solver has to write the result even when it rotates nothing.
        int rotations = -1;
        jacobiEigen(a, v, d, rotations);
        EXPECT_EQ(rotations, c.rotations) << "case " << c.a[0][0];
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                // Column j of v is the eigenvector for d[j], so A*v must equal d*v row by row. The
                // bound grows with the eigenvalue: near 1e6 it is about 1e-3, near 0 it is 1e-9.
                double av = 0.0;
                for (int k = 0; k < 3; ++k)
                    av += c.a[i][k] * v[k][j];
                EXPECT_NEAR(av, d[j] * v[i][j], 1e-9 * (1.0 + std::fabs(d[j])))
                    << "eigenpair " << j << " row " << i << " of case " << c.a[0][0];
            }
            // The columns must also be perpendicular and of length 1; a zero column would pass the
            // equation above.
            for (int k = 0; k < 3; ++k) {
                double dot = 0.0;
                for (int i = 0; i < 3; ++i)
                    dot += v[i][j] * v[i][k];
                EXPECT_NEAR(dot, j == k ? 1.0 : 0.0, 1e-12);
            }
        }
    }
}

TEST(JacobiEigen, DiagonalInputNeedsNoRotation) {
    double a[3][3] = {{16, 0, 0}, {0, 4, 0}, {0, 0, 0}}, v[3][3], d[3];
    int rotations = -1;
    jacobiEigen(a, v, d, rotations);
    EXPECT_EQ(rotations, 0);
    // Exact comparison works here because no rotation means no rounding: the values are the
    // diagonal itself and the vectors the identity.
    EXPECT_EQ(d[0], 16.0);
    EXPECT_EQ(d[1], 4.0);
    EXPECT_EQ(v[0][0], 1.0);
    EXPECT_EQ(v[0][1], 0.0);
}

// A NaN element compares above no threshold, so it is never rotated and the
// off-diagonal sum never becomes 0: such input runs to the sweep cap and
// ends there with what was reached, here the input itself. A NaN eigenvalue
// spreads NaN through its one rotation and stops the rest the same way. An
// infinite element is rotated once into infinite eigenvalues, after which
// the sum is 0.
TEST(JacobiEigen, NonFiniteInputEndsAfterItsSweeps) {
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    // Expected rotation counts and eigenvalues for input that can't converge in the normal way.
    // The point is that the solver returns at all, and with which values.
    const struct {
        const char* what;
        double a[3][3];
        int rotations;
        double values[3];
    } cases[] = {
        {"NaN off the diagonal", {{1, nan, 0}, {nan, 1, 0}, {0, 0, 1}}, 0, {1, 1, 1}},
        {"infinite off the diagonal", {{1, inf, 0}, {inf, 1, 0}, {0, 0, 1}}, 1, {-inf, inf, 1}},
        {"NaN on the diagonal", {{nan, 1, 0}, {1, 1, 0}, {0, 0, 1}}, 1, {nan, nan, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double a[3][3], v[3][3], d[3];
        std::copy(&c.a[0][0], &c.a[0][0] + 9, &a[0][0]);
        int rotations = -1;
        jacobiEigen(a, v, d, rotations);
        EXPECT_EQ(rotations, c.rotations);
        for (int i = 0; i < 3; ++i) {
            // NaN is not equal to itself, so it needs a check of its own.
            if (std::isnan(c.values[i]))
                EXPECT_TRUE(std::isnan(d[i])) << i;
            else
                EXPECT_EQ(d[i], c.values[i]) << i;
        }
        // Without a rotation the eigenvectors must still be the identity, not uninitialised
        // memory.
        if (c.rotations == 0) {
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j)
                    EXPECT_EQ(v[i][j], i == j ? 1.0 : 0.0) << i << "," << j;
            }
        }
    }
}

TEST(SortEigen, DescendingWithTheLaterOfEqualValues) {
    // The values belong to the columns (1, 4, 7), (2, 5, 8) and (3, 6, 9). The last column, the
    // later of the two with value 3, comes first, the middle one stays and the column of value 1
    // goes to the end. Whole columns move, so the pairs stay together.
    double values[3] = {1, 3, 3};
    double vectors[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    sortEigen(values, vectors);
    EXPECT_EQ(values[0], 3.0);
    EXPECT_EQ(values[1], 3.0);
    EXPECT_EQ(values[2], 1.0);
    const double expected[3][3] = {{3, 2, 1}, {6, 5, 4}, {9, 8, 7}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(vectors[i][j], expected[i][j]) << i << "," << j;
    }
}

// Compares one axis at a time; a tolerance of 0.0 asks for equal coordinates.
void expectPointNear(const Point3d& a, const Point3d& b, double tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(MinBoundingBox, RectangleExample) {
    // The centre is (2, 1, 0), so the corner (4, 2, 0) lies at (2, 1, 0) from it. Along Row0 = (0,
    // -1, 0) that is -1 and along Row1 = (1, 0, 0) it is 2. The long side therefore lies on the
    // frame's Y axis, and min and max are measured from the centre.
    const QVector<Point3d> rectangle = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}};
    Point3d min, max;
    const Matrix3d f = first::minBoundingBox(rectangle, min, max);
    expectPointNear(f.Row0, {0, -1, 0}, 1e-15, "Row0");
    expectPointNear(f.Row1, {1, 0, 0}, 1e-15, "Row1");
    expectPointNear(f.Row2, {0, 0, 1}, 1e-15, "Row2");
    expectPointNear(f.Row3, {2, 1, 0}, 1e-15, "Row3");
    expectPointNear(min, {-1, -2, 0}, 1e-15, "min");
    expectPointNear(max, {1, 2, 0}, 1e-15, "max");
}

// The box each generation computes: the first builds turn the eigenvectors
// a quarter about Z; the later ones put X along the widest spread.
TEST(MinBoundingBox, RectangleByGeneration) {
    const QVector<Point3d> rectangle = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}};
    Point3d min, max;
    const Matrix3d f = minBoundingBox(rectangle, min, max);
    // Picks the expected frame for the generation under test. The origin and Row2 are the same in
    // both; the extents 1 and 2 change places with the axes.
    const bool first = !orientedBoxAlongWidestSpread();
    expectPointNear(f.Row0, first ? Point3d(0, -1, 0) : Point3d(1, 0, 0), 1e-15, "Row0");
    expectPointNear(f.Row1, first ? Point3d(1, 0, 0) : Point3d(0, 1, 0), 1e-15, "Row1");
    expectPointNear(f.Row2, {0, 0, 1}, 1e-15, "Row2");
    expectPointNear(f.Row3, {2, 1, 0}, 1e-15, "Row3");
    expectPointNear(max, first ? Point3d(1, 2, 0) : Point3d(2, 1, 0), 1e-15, "max");
}

TEST(MinBoundingBox, SinglePointAndEmptyList) {
    Point3d min(7, 7, 7), max(8, 8, 8);
    // One point has no spread, yet the frame still shows the first generation's quarter turn. The
    // origin is the point itself and the box has no size, so min and max are overwritten with
    // zero.
    const Matrix3d one = first::minBoundingBox({{5, -3, 2}}, min, max);
    expectPointNear(one.Row0, {0, -1, 0}, 1e-15, "Row0");
    expectPointNear(one.Row1, {1, 0, 0}, 1e-15, "Row1");
    expectPointNear(one.Row3, {5, -3, 2}, 0.0, "Row3");
    expectPointNear(min, {}, 1e-15, "min");
    expectPointNear(max, {}, 1e-15, "max");

    // With no points the frame is the identity and min and max are not written. A caller that may
    // pass an empty list has to set them beforehand.
    Point3d keptMin(7, 7, 7), keptMax(8, 8, 8);
    const Matrix3d none = minBoundingBox({}, keptMin, keptMax);
    expectPointNear(none.Row0, {1, 0, 0}, 0.0, "identity");
    expectPointNear(none.Row3, {}, 0.0, "identity");
    expectPointNear(keptMin, {7, 7, 7}, 0.0, "untouched");
    expectPointNear(keptMax, {8, 8, 8}, 0.0, "untouched");
}

// Eigenvector order is not defined for general clouds, so the frames are
// checked by what every oriented box must satisfy.
TEST(MinBoundingBox, RandomCloudsGiveRightHandedFramesThatContainThePoints) {
    std::mt19937 rng(7);
    std::normal_distribution<double> spread(0.0, 1.0);
    std::uniform_real_distribution<double> angle(0.0, 6.28);
    for (int cloud = 0; cloud < 40; ++cloud) {
        Matrix3d shape;
        // The scaling comes first, while the axes still line up with the cloud, then the turns and
        // last the translation, which the turns would otherwise swing round. The factors are at
        // least 1, at least 1 and 0.5, so the cloud never collapses into a plane by its scaling.
        shape.scale({1 + 9 * std::fabs(spread(rng)), 1 + 3 * std::fabs(spread(rng)), 0.5});
        shape.rotateX(angle(rng), false);
        shape.rotateZ(angle(rng), false);
        shape.setTranslation({100 * spread(rng), 100 * spread(rng), 10 * spread(rng)});
        QVector<Point3d> points;
        for (int i = 0; i < 60; ++i) {
            points.append(transformPoint({spread(rng), spread(rng), spread(rng)}, shape));
        }
        Point3d min, max;
        const Matrix3d f = first::minBoundingBox(points, min, max);
        const Point3d rows[3] = {f.Row0, f.Row1, f.Row2};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(rows[i].dot(rows[j]), i == j ? 1.0 : 0.0, 1e-9);
        }
        // The products above would accept a mirrored frame too; the sign of this one rules it out.
        EXPECT_NEAR(f.Row0.cross(f.Row1).dot(f.Row2), 1.0, 1e-9);
        // The origin is the centre of the box along the world axes, not the mean of the points.
        // For an uneven cloud these two differ.
        Point3d lo, hi;
        PLine::boundingBox(points, lo, hi);
        expectPointNear(f.Row3, (lo + hi) * 0.5, 1e-9, "origin at the world box centre");
        // min and max are frame coordinates, so the points are brought into the frame before the
        // comparison. This shows that the box contains them, not that it is the smallest one.
        const Matrix3d toFrame = inverse(f);
        for (const Point3d& p : points) {
            const Point3d q = transformPoint(p, toFrame);
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(q[k], min[k] - 1e-9);
                EXPECT_LE(q[k], max[k] + 1e-9);
            }
        }
    }
}

TEST(MinBoundingBoxLocal, MovesPointsIntoTheFrameOnlyWhenAsked) {
    const QVector<Point3d> original = {{1, 1, 0}, {5, 3, 1}, {2, 6, -1}, {-1, 2, 0.5}};
    QVector<Point3d> kept = original, moved = original;
    Point3d min, max;
    // With false the list keeps its world coordinates, while the frame and the extents are
    // computed all the same.
    minBoundingBoxLocal(kept, min, max, false);
    EXPECT_EQ(kept[1].x, 5.0);
    const Matrix3d f = minBoundingBoxLocal(moved, min, max, true);
    for (int i = 0; i < original.size(); ++i) {
        // The returned frame takes the moved points back to where they were, so the caller needs
        // it to undo the move.
        expectPointNear(transformPoint(moved[i], f), original[i], 1e-12, "back to world");
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(moved[i][k], min[k] - 1e-12);
            EXPECT_LE(moved[i][k], max[k] + 1e-12);
        }
    }
}

}  // namespace
