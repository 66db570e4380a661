#include "plugin/banded_polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/math/angles.h"
#include "tests/plugin/plain_crossing.h"

namespace {

Polygon closed(Polygon points) {
    if (!points.empty())
        points.push_back(points.front());
    return points;
}

// Points that meet the polygon's corners, edges, levels and box exactly, and
// some anywhere: the places where a shortcut would differ from the plain rule.
std::vector<Point3> probes(const Polygon& polygon, std::mt19937& random) {
    std::vector<Point3> points;
    std::uniform_real_distribution<float> anywhere(-12.0f, 12.0f);
    for (size_t i = 0; i + 1 < polygon.size(); ++i) {
        const Point3& a = polygon[i];
        const Point3& b = polygon[i + 1];
        points.push_back(a);
        points.push_back((a + b) / 2.0f);
        points.push_back(Point3(std::nextafter(a.x, 1e9f), a.y, 0.0f));
        points.push_back(Point3(std::nextafter(a.x, -1e9f), a.y, 0.0f));
        points.push_back(Point3(anywhere(random), a.y, 0.0f));
        // On the rounded crossing of a level inside the edge and a step to
        // either side: where an estimate of the crossing would misjudge.
        if (a.y != b.y) {
            const float y = a.y + (b.y - a.y) * 0.37f;
            const float crossing = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
            for (float x :
                 {crossing, std::nextafter(crossing, 1e9f), std::nextafter(crossing, -1e9f)})
                points.push_back(Point3(x, y, 0.0f));
        }
    }
    for (int k = 0; k < 300; ++k)
        points.push_back(Point3(anywhere(random), anywhere(random), 0.0f));
    // The coarse lattice the random polygons are drawn on, and a finer one.
    for (float x = -11.0f; x <= 11.0f; x += 0.25f) {
        for (float y = -11.0f; y <= 11.0f; y += 0.5f)
            points.push_back(Point3(x, y, 0.0f));
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Point3& odd : {Point3(nan, 0.0f, 0.0f), Point3(0.0f, nan, 0.0f),
                              Point3(-inf, 0.5f, 0.0f), Point3(inf, 0.5f, 0.0f)})
        points.push_back(odd);
    return points;
}

TEST(BandedPolygon, AnswersAsThePlainCrossingRuleEverywhere) {
    std::mt19937 random(35);
    std::vector<Polygon> polygons;
    // Random polygons, self-crossing ones included, on a lattice so that
    // corners, levels and probes coincide; small and large.
    for (int size : {3, 4, 5, 8, 64, 300, 1000}) {
        for (int draw = 0; draw < 3; ++draw) {
            std::uniform_int_distribution<int> lattice(-20, 20);
            Polygon points;
            for (int k = 0; k < size; ++k)
                points.push_back(Point3(lattice(random) * 0.5f, lattice(random) * 0.5f, 0.0f));
            polygons.push_back(closed(points));
        }
    }
    // A circle of many points: long thin bands of edges.
    Polygon circle;
    for (int k = 0; k < 700; ++k) {
        const double angle = Angle::kTwoPi * k / 700.0;
        circle.push_back(Point3(9.0 * std::cos(angle), 9.0 * std::sin(angle), 0.0));
    }
    polygons.push_back(closed(circle));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Polygons that are answered edge by edge, and degenerate ones.
    const std::vector<Polygon> odd = {
        {},
        closed({Point3(1.0f, 1.0f, 0.0f)}),
        closed({Point3(0.0f, 0.0f, 0.0f), Point3(4.0f, 0.0f, 0.0f)}),
        closed({Point3(-3.0f, 2.0f, 0.0f), Point3(0.0f, 2.0f, 0.0f), Point3(3.0f, 2.0f, 0.0f)}),
        {Point3(-5.0f, -5.0f, 0.0f), Point3(5.0f, -5.0f, 0.0f), Point3(5.0f, 5.0f, 0.0f)},
        closed({Point3(-5.0f, -5.0f, 0.0f), Point3(nan, 1.0f, 0.0f), Point3(5.0f, 5.0f, 0.0f)}),
        closed({Point3(-5.0f, -5.0f, 0.0f), Point3(inf, 1.0f, 0.0f), Point3(5.0f, 5.0f, 0.0f)}),
        closed({Point3(-5.0f, -5.0f, 0.0f), Point3(3e38f, 0.0f, 0.0f), Point3(-3e38f, 5.0f, 0.0f)}),
        closed({Point3(-1e7f, -5.0f, 0.0f), Point3(1e7f + 1.0f, 0.5f, 0.0f),
                Point3(-3.0f, 5.0f, 0.0f)}),
    };
    polygons.insert(polygons.end(), odd.begin(), odd.end());
    for (size_t i = 0; i < polygons.size(); ++i) {
        const Polygon& polygon = polygons[i];
        const BandedPolygon banded(polygon);
        int differences = 0;
        for (const Point3& p : probes(polygon, random)) {
            if (banded.contains(p) != plainInside(p, polygon) && ++differences <= 3)
                ADD_FAILURE() << "polygon " << i << " at (" << p.x << ", " << p.y << ")";
        }
    }
}

}  // namespace
