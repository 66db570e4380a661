#include "host/math/scale_rotation.h"

#include <cmath>

namespace {

using Mat = double[3][3];

struct Vec {
    double x = 0.0, y = 0.0, z = 0.0;
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    Vec operator-() const { return {-x, -y, -z}; }
    Vec operator*(double s) const { return {x * s, y * s, z * s}; }
    Vec operator+(const Vec& o) const { return {x + o.x, y + o.y, z + o.z}; }
    double dot(const Vec& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec cross(const Vec& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    double length() const { return std::sqrt(dot(*this)); }
    bool isZero() const { return x == 0.0 && y == 0.0 && z == 0.0; }
};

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

double determinant(const Vec rows[3]) {
    return rows[0].dot(rows[1].cross(rows[2]));
}

Quat rotationOf(const Vec rows[3]) {
    auto point = [](const Vec& v) {
        return Point3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
    };
    return Quat(Matrix3(point(rows[0]), point(rows[1]), point(rows[2]), Point3()));
}

// A unit vector perpendicular to the unit vector `a`.
Vec perpendicular(const Vec& a) {
    const Vec other = std::fabs(a.x) < 0.9 ? Vec{1.0, 0.0, 0.0} : Vec{0.0, 1.0, 0.0};
    const Vec normal = a.cross(other);
    return normal * (1.0 / normal.length());
}

// Completes the rows that are zero (the axes a singular part flattens) to a
// right-handed orthonormal set; `rows` holds unit or zero vectors, and with
// all of them zero the set becomes `fallback`.
void completeRows(Vec rows[3], const Vec fallback[3]) {
    int zeros = 0, kept = 0;
    for (int i = 0; i < 3; ++i) {
        if (rows[i].isZero())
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
            if (rows[k].isZero())
                rows[k] = rows[(k + 1) % 3].cross(rows[(k + 2) % 3]);
        }
    }
}

}  // namespace

// With L the 3x3 part, L L^T is the square of the symmetric stretch P of the
// polar split L = P R. Its eigenvectors, as the rows of U, are the scale axes;
// the rows of U L are orthogonal with the scales as lengths, and normalised
// they form W, so that L = U^T diag(scale) W and R = U^T W.
ScaleRotation splitScaleRotation(const double rowsIn[3][3]) {
    const Vec rows[3] = {{rowsIn[0][0], rowsIn[0][1], rowsIn[0][2]},
                         {rowsIn[1][0], rowsIn[1][1], rowsIn[1][2]},
                         {rowsIn[2][0], rowsIn[2][1], rowsIn[2][2]}};
    Mat square;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            square[i][j] = rows[i].dot(rows[j]);
    }
    double values[3];
    Mat vectors;
    symmetricEigen(square, values, vectors);
    Vec axes[3];
    for (int i = 0; i < 3; ++i)
        axes[i] = {vectors[0][i], vectors[1][i], vectors[2][i]};
    // Eigenvectors may come as a left-handed set, which no quaternion turns to.
    if (determinant(axes) < 0.0)
        axes[0] = -axes[0];

    double scale[3];
    Vec turned[3];
    double largest = 0.0;
    for (int i = 0; i < 3; ++i) {
        turned[i] = rows[0] * axes[i].x + rows[1] * axes[i].y + rows[2] * axes[i].z;
        scale[i] = turned[i].length();
        largest = std::fmax(largest, scale[i]);
    }
    // A flattened axis keeps round-off as its length; its direction is noise,
    // so it is completed from the others instead.
    for (int i = 0; i < 3; ++i) {
        if (scale[i] <= 1e-9 * largest || !(scale[i] > 0.0)) {
            scale[i] = 0.0;
            turned[i] = Vec{};
        } else {
            turned[i] = turned[i] * (1.0 / scale[i]);
        }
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
    Vec rotation[3];
    for (int i = 0; i < 3; ++i)
        rotation[i] = turned[0] * axes[0][i] + turned[1] * axes[1][i] + turned[2] * axes[2][i];

    ScaleRotation split;
    split.scale = Point3(static_cast<float>(scale[0]), static_cast<float>(scale[1]),
                         static_cast<float>(scale[2]));
    split.scaleAxes = rotationOf(axes);
    split.rotation = rotationOf(rotation);
    return split;
}

ScaleRotation splitScaleRotation(const Matrix3& m) {
    double rows[3][3];
    for (int i = 0; i < 3; ++i) {
        const Point3 row = m.GetRow(i);
        for (int j = 0; j < 3; ++j)
            rows[i][j] = row[j];
    }
    return splitScaleRotation(rows);
}
