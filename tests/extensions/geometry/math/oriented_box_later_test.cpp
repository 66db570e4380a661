#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "extensions/geometry/bst/bst_weld.h"
#include "geometry/math/oriented_box.h"
#include "geometry/shape/pline.h"

namespace {

void expectPointNear(const Point3d& a, const Point3d& b, double tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

struct FrameCase {
    const char* what;
    QVector<Point3d> points;
    Point3d row0, row1, row2, row3, min, max;
};

TEST(MinBoundingBoxLater, FramesOfSimpleSets) {
    const double nan = std::nan("");
    // Each row: points; Row0, Row1, Row2, Row3; min, max.
    // clang-format off
    const FrameCase cases[] = {
        {"rectangle", {{3, 4, 0}, {7, 4, 0}, {7, 6, 0}, {3, 6, 0}},
         {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 5, 0}, {-2, -1, 0}, {2, 1, 0}},
        // The centre is the mean of the welded points: repeats do not pull it.
        {"rectangle with a corner three times",
         {{3, 4, 0}, {3, 4, 0}, {7, 4, 0}, {7, 6, 0}, {3, 4, 0}, {3, 6, 0}},
         {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 5, 0}, {-2, -1, 0}, {2, 1, 0}},
        // Points left out do not shift the numbering of the weld.
        {"rectangle among NaN points",
         {{nan, 0, 0}, {3, 4, 0}, {7, 4, nan}, {7, 4, 0}, {7, 6, 0}, {3, 6, 0}, {nan, nan, nan}},
         {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 5, 0}, {-2, -1, 0}, {2, 1, 0}},
        // Along a line the two zero eigenvalues tie: Z is the lower one, Y = Z x X.
        {"points along x", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
         {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {1, 0, 0}},
        {"points along y", {{0, 0, 0}, {0, 2, 0}, {0, 1, 0}},
         {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}},
        // Welding is in the plan: a vertical column welds to one point, the
        // running midpoint of its points in z order, and boxes as a point.
        {"a vertical column", {{0, 0, 2}, {0, 0, 0}, {0, 0, 1}},
         {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1.25}, {0, 0, -1.25}, {0, 0, 0.75}},
        // Three equal eigenvalues: X eigenvector 0, Z eigenvector 2.
        {"one point", {{5, -3, 2}},
         {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, -3, 2}, {}, {}},
        {"one point three times", {{5, -3, 2}, {5, -3, 2}, {5, -3, 2}},
         {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, -3, 2}, {}, {}},
        {"octahedron", {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}},
         {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}, {-1, -1, -1}, {1, 1, 1}},
    };
    // clang-format on
    for (const FrameCase& c : cases) {
        Point3d min, max;
        const Matrix3d f = later::minBoundingBox(c.points, min, max);
        expectPointNear(f.Row0, c.row0, 1e-15, c.what);
        expectPointNear(f.Row1, c.row1, 1e-15, c.what);
        expectPointNear(f.Row2, c.row2, 1e-15, c.what);
        expectPointNear(f.Row3, c.row3, 1e-15, c.what);
        expectPointNear(min, c.min, 1e-15, c.what);
        expectPointNear(max, c.max, 1e-15, c.what);
    }
}

TEST(MinBoundingBoxLater, NoFinitePointKeepsTheCorners) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const QVector<Point3d> sets[] = {
        {}, {{nan, nan, nan}, {nan, 1, 2}}, {{inf, 0, 0}, {0, -inf, 0}}};
    for (const QVector<Point3d>& points : sets) {
        Point3d min(7, 7, 7), max(8, 8, 8);
        const Matrix3d f = later::minBoundingBox(points, min, max);
        expectPointNear(f.Row0, {1, 0, 0}, 0.0, "identity");
        expectPointNear(f.Row1, {0, 1, 0}, 0.0, "identity");
        expectPointNear(f.Row2, {0, 0, 1}, 0.0, "identity");
        expectPointNear(f.Row3, {}, 0.0, "identity");
        expectPointNear(min, {7, 7, 7}, 0.0, "untouched");
        expectPointNear(max, {8, 8, 8}, 0.0, "untouched");
    }
}

// A vertex column (points stacked in the plan) welds to one midpoint however
// the points come in and whatever the generator's state, so one node is
// boxed the same way every time.
TEST(MinBoundingBoxLater, StackedColumnBoxedAlike) {
    QVector<Point3d> points = {{0, 0, 0}, {0, 0, 3}, {0, 0, 1}, {4, 1, 0},
                               {4, 1, 2}, {5, 3, 1}, {1, 2, 5}, {0, 0, 2}};
    resetRandomSeed();
    Point3d min0, max0;
    const Matrix3d f0 = later::minBoundingBox(points, min0, max0);
    std::mt19937 rng(5);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(points.begin(), points.end(), rng);
        randomIndex(round + 3);
        Point3d min, max;
        const Matrix3d f = later::minBoundingBox(points, min, max);
        for (int r = 0; r < 4; ++r) {
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(f.row(r)[k], f0.row(r)[k]) << "round " << round << " row " << r;
        }
        for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(min[k], min0[k]);
            ASSERT_EQ(max[k], max0[k]);
        }
    }
}

// Checked against the covariance of the distinct points computed here: the
// rows are eigenvectors, X of the largest eigenvalue and Z of the smallest,
// the frame right-handed, and the box the tightest in it.
TEST(MinBoundingBoxLater, RandomCloudsFollowTheirCovariance) {
    std::mt19937 rng(7);
    std::normal_distribution<double> spread(0.0, 1.0);
    for (int cloud = 0; cloud < 30; ++cloud) {
        Matrix3d shape;
        shape.scale({1 + 9 * std::fabs(spread(rng)), 1 + 3 * std::fabs(spread(rng)), 0.3});
        shape.rotateX(spread(rng), false);
        shape.rotateZ(spread(rng), false);
        shape.setTranslation({100 * spread(rng), 100 * spread(rng), 10 * spread(rng)});
        QVector<Point3d> points;
        for (int i = 0; i < 50; ++i)
            points.append(transformPoint({spread(rng), spread(rng), spread(rng)}, shape));
        Point3d mean;
        for (const Point3d& p : points)
            mean += p;
        mean /= points.size();
        points.append(points[3]);  // a repeat changes nothing

        Point3d min, max;
        const Matrix3d f = later::minBoundingBox(points, min, max);
        expectPointNear(f.Row3, mean, 1e-9, "centre");
        const Point3d rows[3] = {f.Row0, f.Row1, f.Row2};
        double rayleigh[3];
        for (int i = 0; i < 3; ++i) {
            Point3d cv;  // C v for the covariance C about the mean
            for (int p = 0; p + 1 < points.size(); ++p) {
                const Point3d d = points[p] - mean;
                cv += d * d.dot(rows[i]);
            }
            rayleigh[i] = rows[i].dot(cv);
            expectPointNear(cv, rows[i] * rayleigh[i], 1e-8 * (1 + rayleigh[i]), "eigenvector");
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(rows[i].dot(rows[j]), i == j ? 1.0 : 0.0, 1e-12);
        }
        EXPECT_GE(rayleigh[0], rayleigh[1]);
        EXPECT_GE(rayleigh[1], rayleigh[2]);
        EXPECT_NEAR(f.Row0.cross(f.Row1).dot(f.Row2), 1.0, 1e-12);

        const Matrix3d toFrame = inverse(f);
        Point3d lo(1e300, 1e300, 1e300), hi(-1e300, -1e300, -1e300);
        for (const Point3d& p : points) {
            const Point3d q = transformPoint(p, toFrame);
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], q[k]);
                hi[k] = std::max(hi[k], q[k]);
            }
        }
        expectPointNear(min, lo, 1e-12, "min");
        expectPointNear(max, hi, 1e-12, "max");
    }
}

TEST(MinBoundingBoxLater, LocalPointsThroughTheGenerationsBox) {
    QVector<Point3d> points = {{3, 4, 0}, {7, 4, 0}, {7, 6, 0}, {3, 6, 0}};
    Point3d min, max;
    minBoundingBoxLocal(points, min, max, true);
    expectPointNear(points[0], {-2, -1, 0}, 1e-15, "first corner in the frame");
    expectPointNear(points[2], {2, 1, 0}, 1e-15, "third corner in the frame");
}

}  // namespace
