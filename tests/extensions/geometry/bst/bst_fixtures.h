// Helpers of the bst tests: reading polygons back, point rings the tests
// own, and brute-force answers (orientation, hulls, areas, winding numbers)
// written apart from the library's algorithms.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "extensions/geometry/bst/bst_ordered_tree.h"
#include "extensions/geometry/bst/bst_polygon.h"

namespace bsttest {

// The polygon's points from its current vertex in next order.
inline std::vector<bstPoint> pointsOf(const bstPolygon& polygon) {
    std::vector<bstPoint> points;
    const Vertex* v = polygon.current();
    for (int i = 0; i < polygon.size(); ++i, v = v->neighbour(0))
        points.push_back(v->point());
    return points;
}

// A point ring over points the fixture keeps.
struct PointRing {
    std::vector<std::unique_ptr<bstPoint>> points;
    bstPointRing ring;

    explicit PointRing(const std::vector<Point3d>& input) {
        for (const Point3d& p : input) {
            points.push_back(std::make_unique<bstPoint>(p, static_cast<int>(points.size())));
            ring.insert(points.back().get());
        }
    }
};

// Twice the signed area of a, b, c: positive when c lies left of a -> b.
inline double orientation(const Point3d& a, const Point3d& b, const Point3d& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Shoelace area, positive for a counterclockwise ring.
inline double signedArea(const std::vector<bstPoint>& ring) {
    double twice = 0.0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const bstPoint& p = ring[i];
        const bstPoint& q = ring[(i + 1) % ring.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return twice / 2.0;
}

// Hull vertices in counterclockwise order without points on hull edges
// (monotone chain).
inline std::vector<Point3d> bruteHull(std::vector<Point3d> points) {
    std::sort(points.begin(), points.end(), [](const Point3d& a, const Point3d& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    if (points.size() < 3)
        return points;
    std::vector<Point3d> hull(2 * points.size());
    size_t k = 0;
    for (const Point3d& p : points) {
        while (k >= 2 && orientation(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && orientation(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

// The same point set, compared exactly in x and y.
inline bool sameSet(std::vector<Point3d> a, std::vector<Point3d> b) {
    const auto before = [](const Point3d& p, const Point3d& q) {
        return p.x != q.x ? p.x < q.x : p.y < q.y;
    };
    const auto same = [](const Point3d& p, const Point3d& q) { return p.x == q.x && p.y == q.y; };
    std::sort(a.begin(), a.end(), before);
    std::sort(b.begin(), b.end(), before);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

inline std::vector<Point3d> asPoints(const std::vector<bstPoint>& points) {
    return std::vector<Point3d>(points.begin(), points.end());
}

}  // namespace bsttest
