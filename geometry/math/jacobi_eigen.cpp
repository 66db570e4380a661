/*
 * Finds the eigenvalues and eigenvectors of a symmetric 3x3 matrix by Jacobi rotations, sweeping
 * over the off-diagonal pairs until all are zero or the sweep limit is reached. Only the diagonal
 * and upper triangle of `a` are read, and the upper triangle is overwritten. Column i of `vectors`
 * belongs to values[i]; sortEigen keeps that pairing while it puts the largest value first.
 */
#include "geometry/math/jacobi_eigen.h"

#include <cmath>
#include <utility>

namespace {
constexpr int kMaxSweeps = 50;

// With tau = s / (1 + c) this equals g = c*g - s*h and h = s*g + c*h, written as small corrections
// to limit rounding.
void rotatePair(double& g, double& h, double s, double tau) {
    const double g0 = g, h0 = h;
    g = g0 - s * (h0 + g0 * tau);
    h = h0 + s * (g0 - h0 * tau);
}
}  // namespace

void jacobiEigen(double a[3][3], double vectors[3][3], double values[3], int& rotations) {
    double sums[3], increments[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            vectors[i][j] = i == j ? 1.0 : 0.0;
        sums[i] = values[i] = a[i][i];
    }
    rotations = 0;
    const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (int sweep = 1; sweep <= kMaxSweeps; ++sweep) {
        const double off = std::fabs(a[0][1]) + std::fabs(a[0][2]) + std::fabs(a[1][2]);
        if (off == 0.0)
            return;
        // Only large elements are rotated in the first sweeps.
        const double threshold = sweep < 4 ? (off * 0.2) / 9 : 0.0;
        for (const auto& pair : pairs) {
            const int p = pair[0], q = pair[1];
            const double g = std::fabs(a[p][q]) * 1e12;
            // In late sweeps an element below 1e-12 of both diagonal values is simply dropped:
            // 1e-15 gives g = 0.001, well under values of 1 and 2.
            if (sweep > 4 && std::fabs(values[p]) > g && std::fabs(values[q]) > g) {
                a[p][q] = 0.0;
                continue;
            }
            // Zero is skipped as well, so the division below has a non-zero divisor.
            if (!(std::fabs(a[p][q]) > threshold))
                continue;
            const double theta = 0.5 * (values[q] - values[p]) / a[p][q];
            // The smaller root keeps the rotation within 45 degrees. Values 2 and 2 with element 1
            // give theta 0, t 1 and h 1, hence 1 and 3.
            double t = 1.0 / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
            if (theta < 0.0)
                t = -t;
            const double c = 1.0 / std::sqrt(t * t + 1.0);
            const double s = t * c;
            const double tau = s / (1.0 + c);
            const double h = t * a[p][q];
            increments[p] -= h;
            increments[q] += h;
            values[p] -= h;
            values[q] += h;
            a[p][q] = 0.0;
            // The three loops keep row below column, so only the upper triangle is touched.
            for (int j = 0; j < p; ++j)
                rotatePair(a[j][p], a[j][q], s, tau);
            for (int j = p + 1; j < q; ++j)
                rotatePair(a[p][j], a[j][q], s, tau);
            for (int j = q + 1; j < 3; ++j)
                rotatePair(a[p][j], a[q][j], s, tau);
            for (int j = 0; j < 3; ++j)
                rotatePair(vectors[j][p], vectors[j][q], s, tau);
            ++rotations;
        }
        for (int i = 0; i < 3; ++i) {
            // Adding the sweep's total to the earlier sum limits the rounding error that single
            // steps build up.
            sums[i] += increments[i];
            values[i] = sums[i];
            increments[i] = 0.0;
        }
    }
}

void sortEigen(double values[3], double vectors[3][3]) {
    for (int i = 0; i < 3; ++i) {
        int k = i;
        for (int j = i + 1; j < 3; ++j) {
            if (values[j] >= values[k])
                k = j;
        }
        if (k == i)
            continue;
        std::swap(values[i], values[k]);
        for (int row = 0; row < 3; ++row)
            std::swap(vectors[row][i], vectors[row][k]);
    }
}
