// The oriented box of the second to fourth generations, and their forwarder.
#include <cmath>
#include <vector>

#include "extensions/geometry/bst/bst_weld.h"
#include "geometry/math/finite_point.h"
#include "geometry/math/jacobi_eigen.h"
#include "geometry/math/oriented_box.h"
#include "geometry/math/point_tolerances.h"
#include "geometry/shape/pline.h"

namespace {
// Eigenvector columns for X (largest eigenvalue) and Z (smallest), each tie
// to the lower index; all three equal give 0 and 2, so the axes differ.
void pickAxes(const double values[3], int& xColumn, int& zColumn) {
    xColumn = 0;
    zColumn = 0;
    for (int j = 1; j < 3; ++j) {
        // Strict tests keep the earlier column on a tie: values 2, 5, 5 give X column 1 and Z
        // column 0.
        if (values[j] > values[xColumn])
            xColumn = j;
        if (values[j] < values[zColumn])
            zColumn = j;
    }
    if (xColumn == zColumn)
        zColumn = 2;
}
}  // namespace

Matrix3d later::minBoundingBox(const QVector<Point3d>& points, Point3d& min, Point3d& max) {
    QVector<Point3d> finite;
    std::vector<bstPoint> welded;
    for (const Point3d& p : points) {
        // One NaN or infinite coordinate would spread through the mean into the whole frame.
        if (!isFinite(p))
            continue;
        // The size is read before the append, so it is this point's own index in `finite`.
        welded.emplace_back(p, finite.size());
        finite.append(p);
    }
    // `min` and `max` keep the caller's values here, and the mean below never divides by a zero
    // count.
    if (finite.isEmpty())
        return {};
    weldPoints(welded, Tolerance::kSamePoint);

    Point3d centre;
    for (const bstPoint& p : welded)
        centre += p;
    centre /= static_cast<double>(welded.size());
    double covariance[3][3] = {};
    for (const bstPoint& p : welded)
        addToCovariance(covariance, p - centre);
    double vectors[3][3], values[3];
    int rotations = 0;
    jacobiEigen(covariance, vectors, values, rotations);
    int xColumn, zColumn;
    pickAxes(values, xColumn, zColumn);
    const Point3d x(vectors[0][xColumn], vectors[1][xColumn], vectors[2][xColumn]);
    const Point3d z(vectors[0][zColumn], vectors[1][zColumn], vectors[2][zColumn]);
    // Z cross X completes a right-handed frame: X (1,0,0) and Z (0,0,1) give Y (0,1,0).
    const Matrix3d frame(x, z.cross(x), z, centre);
    const Matrix3d toFrame = inverse(frame);
    // Measured over `finite`, not `welded`, so points merged for the axes still count towards the
    // extents, which are in frame coordinates.
    PLine::boundingBox(finite, min, max, &toFrame);
    return frame;
}

Matrix3d minBoundingBox(const QVector<Point3d>& points, Point3d& min, Point3d& max) {
    return later::minBoundingBox(points, min, max);
}
