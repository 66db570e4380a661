#include "plugin/pivot_move.h"

#include <cmath>

#include "geometry/jacobi_eigen.h"
#include "plugin/host_conversions.h"

namespace {

double determinant(const Point3d rows[3]) {
    return rows[0].dot(rows[1].cross(rows[2]));
}

Quat rotationOf(const Point3d rows[3]) {
    return Quat(Matrix3(toPoint3(rows[0]), toPoint3(rows[1]), toPoint3(rows[2]), Point3()));
}

// A unit vector perpendicular to the unit vector `a`.
Point3d perpendicular(const Point3d& a) {
    const Point3d other = std::fabs(a.x) < 0.9 ? Point3d(1.0, 0.0, 0.0) : Point3d(0.0, 1.0, 0.0);
    return a.cross(other).normalized();
}

// Completes the rows that are zero (the axes a singular transform flattens)
// to a right-handed orthonormal set; `rows` holds unit or zero vectors.
void completeRows(Point3d rows[3], const Point3d fallback[3]) {
    int zeros = 0, kept = 0;
    for (int i = 0; i < 3; ++i) {
        if (rows[i] == Point3d())
            ++zeros;
        else
            kept = i;
    }
    if (zeros == 3) {
        for (int i = 0; i < 3; ++i)
            rows[i] = fallback[i];
    } else if (zeros == 2) {
        rows[(kept + 1) % 3] = perpendicular(rows[kept]);
        rows[(kept + 2) % 3] = rows[kept].cross(rows[(kept + 1) % 3]);
    } else if (zeros == 1) {
        for (int k = 0; k < 3; ++k) {
            if (rows[k] == Point3d())
                rows[k] = rows[(k + 1) % 3].cross(rows[(k + 2) % 3]);
        }
    }
}

}  // namespace

// With L the 3x3 part (points as rows, p' = p L): L L^T is the square of the
// symmetric stretch P of L = P R. Its eigenvectors, as the rows of U, are the
// scale axes; the rows of U L are orthogonal with the scales as lengths, and
// normalised they form W, so that L = U^T diag(scale) W and R = U^T W.
ObjectOffset splitObjectOffset(const Matrix3d& offset) {
    const Point3d rows[3] = {offset.Row0, offset.Row1, offset.Row2};
    double square[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            square[i][j] = rows[i].dot(rows[j]);
    }
    double vectors[3][3], values[3];
    int rotations = 0;
    jacobiEigen(square, vectors, values, rotations);
    Point3d axes[3];
    for (int i = 0; i < 3; ++i)
        axes[i] = Point3d(vectors[0][i], vectors[1][i], vectors[2][i]);
    // Eigenvectors may come as a left-handed set, which no quaternion turns to.
    if (determinant(axes) < 0.0)
        axes[0] = -axes[0];

    double scale[3];
    Point3d turned[3];
    for (int i = 0; i < 3; ++i) {
        const Point3d stretched = rows[0] * axes[i].x + rows[1] * axes[i].y + rows[2] * axes[i].z;
        scale[i] = stretched.length();
        turned[i] = stretched.normalized();
    }
    completeRows(turned, axes);
    // A mirror: one axis takes the sign, the least scaled one, so W turns only.
    if (determinant(turned) < 0.0) {
        int least = 0;
        for (int i = 1; i < 3; ++i) {
            if (scale[i] < scale[least])
                least = i;
        }
        scale[least] = -scale[least];
        turned[least] = -turned[least];
    }
    Point3d rotation[3];
    for (int i = 0; i < 3; ++i)
        rotation[i] = turned[0] * axes[0][i] + turned[1] * axes[1][i] + turned[2] * axes[2][i];

    ObjectOffset parts;
    parts.scale = toPoint3(Point3d(scale[0], scale[1], scale[2]));
    parts.scaleAxes = rotationOf(axes);
    parts.rotation = rotationOf(rotation);
    parts.position = toPoint3(offset.Row3);
    return parts;
}

void movePivot(INode* node, const Matrix3& objectToWorld, const Matrix3& pivot, TimeValue t) {
    const ObjectOffset offset =
        splitObjectOffset(toMatrix3d(objectToWorld) * inverse(toMatrix3d(pivot)));
    node->SetNodeTM(t, pivot);
    node->SetObjOffsetScale({offset.scale, offset.scaleAxes});
    node->SetObjOffsetRot(offset.rotation);
    node->SetObjOffsetPos(offset.position);
}
