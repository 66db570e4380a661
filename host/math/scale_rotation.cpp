#include "host/math/scale_rotation.h"

#include <cmath>
#include <utility>

namespace {

using Mat = double[3][3];

// Eigenvalues and eigenvectors (the columns of `vectors`) of a symmetric
// matrix by cyclic Jacobi rotations. The sweeps are bounded: a 3x3 converges
// in a handful, and a NaN input must not loop.
void symmetricEigen(Mat a, double values[3], Mat vectors) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            vectors[i][j] = i == j ? 1.0 : 0.0;
    }
    for (int sweep = 0; sweep < 50; ++sweep) {
        const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
        if (!(off > 1e-30))
            break;
        for (int p = 0; p < 2; ++p) {
            for (int q = p + 1; q < 3; ++q) {
                if (a[p][q] == 0.0)
                    continue;
                const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
                const double t = (theta >= 0.0 ? 1.0 : -1.0) /
                                 (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
                for (int k = 0; k < 3; ++k) {
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < 3; ++k) {
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                for (int k = 0; k < 3; ++k) {
                    const double vkp = vectors[k][p], vkq = vectors[k][q];
                    vectors[k][p] = c * vkp - s * vkq;
                    vectors[k][q] = s * vkp + c * vkq;
                }
            }
        }
    }
    for (int i = 0; i < 3; ++i)
        values[i] = a[i][i];
}

double determinant(const Mat m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Matrix3 toMatrix3(const Mat m) {
    return Matrix3(Point3(m[0][0], m[0][1], m[0][2]), Point3(m[1][0], m[1][1], m[1][2]),
                   Point3(m[2][0], m[2][1], m[2][2]), Point3());
}

}  // namespace

ScaleRotation splitScaleRotation(const Matrix3& m) {
    // Polar split M = P * R with P symmetric: M * transpose(M) = P * P, so P's
    // axes are the eigenvectors of M * transpose(M) and its scales the roots
    // of the eigenvalues.
    Mat rows;
    for (int i = 0; i < 3; ++i) {
        const Point3 row = m.GetRow(i);
        for (int j = 0; j < 3; ++j)
            rows[i][j] = row[j];
    }
    Mat square;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            square[i][j] =
                rows[i][0] * rows[j][0] + rows[i][1] * rows[j][1] + rows[i][2] * rows[j][2];
    }
    double values[3];
    Mat vectors;
    symmetricEigen(square, values, vectors);
    // The scale axes must be a rotation, not a reflection.
    if (determinant(vectors) < 0.0) {
        for (int k = 0; k < 3; ++k)
            vectors[k][2] = -vectors[k][2];
    }
    const double sign = determinant(rows) < 0.0 ? -1.0 : 1.0;
    double scale[3];
    for (int i = 0; i < 3; ++i)
        scale[i] = sign * std::sqrt(std::fmax(values[i], 0.0));

    // A = transpose(vectors): its rows are the scale axes.
    Mat axes;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            axes[i][j] = vectors[j][i];
    }
    ScaleRotation split;
    split.scale = Point3(scale[0], scale[1], scale[2]);
    split.scaleAxes = Quat(toMatrix3(axes));
    if (!(std::fabs(scale[0] * scale[1] * scale[2]) > 1e-30))
        return split;
    // R = inverse(P) * M, with inverse(P) = transpose(A) * inverse(S) * A.
    Mat inverseP;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k)
                sum += axes[k][i] * axes[k][j] / scale[k];
            inverseP[i][j] = sum;
        }
    }
    Mat rotation;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            rotation[i][j] = inverseP[i][0] * rows[0][j] + inverseP[i][1] * rows[1][j] +
                             inverseP[i][2] * rows[2][j];
    }
    split.rotation = Quat(toMatrix3(rotation));
    return split;
}
