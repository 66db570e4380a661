// Point layouts that stress a Delaunay triangulation in different ways, for
// the tests and the benchmark. Every coordinate comes from the generator's
// raw output through exactly rounded arithmetic only (no distributions, no
// trigonometry), so a layout is the same on every platform and tests may
// keep results for it as constants.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "geometry/math/point3d.h"

namespace bsttest {

// A double in [0, 1) from one 32-bit draw.
inline double unitDraw(std::mt19937& random) {
    return random() / 4294967296.0;
}

// Uniform in the square [0, 1000)^2.
inline std::vector<Point3d> uniformLayout(int n, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<Point3d> points;
    for (int i = 0; i < n; ++i) {
        const double x = 1000 * unitDraw(random);
        points.emplace_back(x, 1000 * unitDraw(random), 0);
    }
    return points;
}

// Ten tight clusters (spread about 1) at random places in [0, 1000)^2: a
// grid over the whole box sees a few crowded cells.
inline std::vector<Point3d> clusteredLayout(int n, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<Point3d> centres;
    for (int k = 0; k < 10; ++k) {
        const double x = 1000 * unitDraw(random);
        centres.emplace_back(x, 1000 * unitDraw(random), 0);
    }
    std::vector<Point3d> points;
    for (int i = 0; i < n; ++i) {
        const Point3d& c = centres[i % centres.size()];
        const double dx = unitDraw(random) + unitDraw(random) - 1;
        points.emplace_back(c.x + dx, c.y + unitDraw(random) + unitDraw(random) - 1, 0);
    }
    return points;
}

// n points on the circle of radius 1000 about the origin, evenly spread in
// the parameter t of (1 - t^2, 2t) / (1 + t^2), half with x mirrored:
// rounded, so nearly every four of them are almost cocircular.
inline std::vector<Point3d> circleLayout(int n) {
    std::vector<Point3d> points;
    const int half = (n + 1) / 2;
    for (int i = 0; i < n; ++i) {
        const double t = -1 + 2.0 * (i % half + 0.5) / half;
        const double x = 1000 * (1 - t * t) / (1 + t * t), y = 1000 * 2 * t / (1 + t * t);
        points.emplace_back(i < half ? x : -x, y, 0);
    }
    return points;
}

// The integer grid with `columns` columns and n / columns rows (the last row
// partial): every cell's corners are cocircular.
inline std::vector<Point3d> gridLayout(int n, int columns) {
    std::vector<Point3d> points;
    for (int i = 0; i < n; ++i)
        points.emplace_back(i % columns, i / columns, 0);
    return points;
}

// A square integer grid of about n points.
inline std::vector<Point3d> squareGridLayout(int n) {
    return gridLayout(n, std::max(1, static_cast<int>(std::lround(std::sqrt(n)))));
}

// Random x in [0, 1000) and y within 1e-7 of the line y = 0.3 x + 0.1: a
// strip a billion times longer than wide.
inline std::vector<Point3d> nearCollinearLayout(int n, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<Point3d> points;
    for (int i = 0; i < n; ++i) {
        const double x = 1000 * unitDraw(random);
        points.emplace_back(x, 0.3 * x + 0.1 + 1e-7 * (unitDraw(random) - 0.5), 0);
    }
    return points;
}

// n - 2 points on the x axis at 0, 1, 2, ... and one point above and one
// below it: every triangle has an apex off the line.
inline std::vector<Point3d> linePlusTwoLayout(int n) {
    std::vector<Point3d> points;
    for (int i = 0; i < n - 2; ++i)
        points.emplace_back(i, 0, 0);
    points.emplace_back(0.5 * n, 0.25 * n, 0);
    points.emplace_back(0.3 * n, -0.1 * n, 0);
    return points;
}

}  // namespace bsttest
