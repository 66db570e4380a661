#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "geometry/math/matrix3d.h"

double singularFill() {
    const std::uint64_t bits = 0x6E656D656C706D49ULL;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Rows and columns are scanned from 3 down to 0 and a pivot must be strictly
// larger than the best so far, so ties resolve the same way every time and a
// NaN entry never becomes a pivot.
void invert4x4(double w[4][4]) {
    int rowFree[4] = {0, 1, 2, 3};
    int colFree[4] = {0, 1, 2, 3};
    for (int pass = 0; pass < 4; ++pass) {
        double best = -1.0;
        int r = -1, c = -1;
        for (int i = 3; i >= 0; --i) {
            if (rowFree[i] == -1)
                continue;
            for (int j = 3; j >= 0; --j) {
                if (colFree[j] == -1)
                    continue;
                if (std::fabs(w[i][j]) > best) {
                    best = std::fabs(w[i][j]);
                    r = i;
                    c = j;
                }
            }
        }
        if (best < 1e-99) {
            const double fill = singularFill();
            for (int k = 3; k >= 0; --k) {
                if (rowFree[k] != -1) {
                    for (int j = 0; j < 4; ++j)
                        w[k][j] = fill;
                }
                if (colFree[k] != -1) {
                    for (int i = 0; i < 4; ++i)
                        w[i][k] = fill;
                }
            }
            return;
        }
        const int e = colFree[c];
        for (int j = 0; j < 4; ++j)
            std::swap(w[r][j], w[e][j]);
        const int f = rowFree[r];
        for (int i = 0; i < 4; ++i)
            std::swap(w[i][c], w[i][f]);
        rowFree[r] = rowFree[e];
        rowFree[e] = -1;
        colFree[c] = colFree[f];
        colFree[f] = -1;

        const double pivot = w[e][f];
        w[e][f] = 1.0;
        for (int k = 3; k >= 0; --k) {
            if (k == e)
                continue;
            const double m = w[k][f] / pivot;
            w[k][f] = 0.0;
            for (int j = 3; j >= 0; --j)
                w[k][j] -= m * w[e][j];
        }
        for (int j = 0; j < 4; ++j)
            w[e][j] /= pivot;
    }
}

namespace {

// The 3x3 part counts as clearly invertible when its determinant is at least
// this share of the product of the axis lengths (the most it can be, for
// perpendicular axes), so the axes are far from lying in one plane, and at
// least kSmallestDeterminant, far above the elimination's pivot floor of 1e-99.
constexpr double kClearlyInvertible = 0.1;
constexpr double kSmallestDeterminant = 1e-90;

// Inverts an affine matrix whose 3x3 part is clearly invertible by cofactors:
// the 3x3 inverse's columns are Row1 x Row2, Row2 x Row0 and Row0 x Row1 over
// the determinant, and the translation becomes -Row3 times that inverse.
// False, `m` unchanged, for anything else (near-singular, non-finite, or with
// squares out of range), which the elimination handles as it always has.
bool invertClearlyInvertible(Matrix3d& m) {
    // Point3d::cross, written out here where it is hot.
    const auto cross = [](const Point3d& a, const Point3d& b) {
        return Point3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    };
    const Point3d c0 = cross(m.Row1, m.Row2), c1 = cross(m.Row2, m.Row0),
                  c2 = cross(m.Row0, m.Row1);
    const double det = m.Row0.dot(c0);
    const double lengths2 = m.Row0.dot(m.Row0) * m.Row1.dot(m.Row1) * m.Row2.dot(m.Row2);
    if (!(std::fabs(det) >= kSmallestDeterminant &&
          det * det >= kClearlyInvertible * kClearlyInvertible * lengths2 && lengths2 < HUGE_VAL &&
          std::isfinite(m.Row3.dot(m.Row3))))
        return false;
    const double r = 1.0 / det;
    const Point3d row0(c0.x * r, c1.x * r, c2.x * r);
    const Point3d row1(c0.y * r, c1.y * r, c2.y * r);
    const Point3d row2(c0.z * r, c1.z * r, c2.z * r);
    const Point3d t = m.Row3;
    m.Row0 = row0;
    m.Row1 = row1;
    m.Row2 = row2;
    m.Row3 = {-(row0.x * t.x + row1.x * t.y + row2.x * t.z),
              -(row0.y * t.x + row1.y * t.y + row2.y * t.z),
              -(row0.z * t.x + row1.z * t.y + row2.z * t.z)};
    return true;
}

}  // namespace

void Matrix3d::invert() {
    if (invertClearlyInvertible(*this))
        return;
    Point3d* rows[4] = {&Row0, &Row1, &Row2, &Row3};
    double w[4][4];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j)
            w[i][j] = (*rows[i])[j];
        w[i][3] = i == 3 ? 1.0 : 0.0;
    }
    invert4x4(w);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j)
            (*rows[i])[j] = w[i][j];
    }
}
