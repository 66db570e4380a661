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

void Matrix3d::invert() {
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
