/*
 * Fits a box to points along their principal axes. Offsets from the centre of the world-axis box
 * are summed into a covariance, whose eigenvectors give the frame; the points are then measured
 * through the frame's inverse. The sums are not divided by the point count, which scales the
 * eigenvalues but not the directions.
 */
#include "geometry/math/oriented_box.h"

#include "geometry/math/angles.h"
#include "geometry/math/jacobi_eigen.h"
#include "geometry/shape/pline.h"

void addToCovariance(double covariance[3][3], const Point3d& d) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            covariance[i][j] += d[i] * d[j];
    }
}

namespace first {

Matrix3d minBoundingBox(const QVector<Point3d>& points, Point3d& min, Point3d& max) {
    if (points.isEmpty())
        return {};
    Point3d lo, hi;
    PLine::boundingBox(points, lo, hi);
    const Point3d centre((hi.x + lo.x) * 0.5, (hi.y + lo.y) * 0.5, (hi.z + lo.z) * 0.5);
    double covariance[3][3] = {};
    for (const Point3d& p : points)
        addToCovariance(covariance, p - centre);
    double vectors[3][3], values[3];
    int rotations = 0;
    jacobiEigen(covariance, vectors, values, rotations);
    Matrix3d axes({vectors[0][0], vectors[0][1], vectors[0][2]},
                  {vectors[1][0], vectors[1][1], vectors[1][2]},
                  {vectors[2][0], vectors[2][1], vectors[2][2]}, {});
    axes.rotateZ(Angle::kHalfPi, true);
    // The eigenvectors are columns of axes, and inverting a rotation transposes it, which makes
    // them rows. The quarter turn is inverted too, so an eigenvector (1, 0, 0) ends as (0, -1, 0).
    Matrix3d frame = inverse(axes);
    frame.setTranslation(centre);
    const Matrix3d toFrame = inverse(frame);
    PLine::boundingBox(points, min, max, &toFrame);
    return frame;
}

}  // namespace first

Matrix3d minBoundingBoxLocal(QVector<Point3d>& points, Point3d& min, Point3d& max, bool toLocal) {
    const Matrix3d frame = minBoundingBox(points, min, max);
    if (toLocal) {
        // Inverted once, before any point moves; min and max are already in these coordinates.
        const Matrix3d toFrame = inverse(frame);
        for (Point3d& p : points)
            p = transformPoint(p, toFrame);
    }
    return frame;
}
