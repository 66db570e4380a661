// Union and intersection (Common) of two closed outlines of corner knots beside
// GEOS's overlay of the same polygons: wavy rings of 256, 1,024 and 4,096
// knots each crossing some twenty times, and random stars of 16,384 knots
// crossing about nine thousand times (Star...). Each benchmark reports the
// relative difference of our area from GEOS's largest part's outline, and
// the number of crossings.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/benchmark_floor.h"
#include "geometry/curves/intersection_list.h"
#include "geometry/math/angles.h"
#include "geometry/spline/spline.h"

const char* const kBenchmarkFloor = "GEOS";

namespace {
// Crossings within this distance of each other are one: tight, so that the
// outlines' many close crossings stay apart.
constexpr double kTightCrossingTolerance = 1e-9;

struct Outlines {
    std::vector<Point3d> a, b;
};

// Two wavy rings about nearby centres whose outlines cross some twenty times:
// radii 1 + 0.1 sin(5θ) and 1 + 0.1 cos(7θ), the second 0.1 to the right,
// each point's angle jittered within its step so that no edges line up.
std::vector<Point3d> ring(int n, double cx, int waves, double phase, std::mt19937& random) {
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    std::vector<Point3d> points;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * Angle::kPi * (i + jitter(random)) / n;
        const double r = 1 + 0.1 * std::sin(waves * angle + phase);
        points.push_back({cx + r * std::cos(angle), r * std::sin(angle), 0});
    }
    return points;
}

// A star about the origin: n points at evenly spaced angles (shifted by
// `turn` steps), each at a random radius between 0.5 and 1.
std::vector<Point3d> star(int n, double turn, std::mt19937& random) {
    std::uniform_real_distribution<double> radius(0.5, 1.0);
    std::vector<Point3d> points;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * Angle::kPi * (i + turn) / n;
        const double r = radius(random);
        points.push_back({r * std::cos(angle), r * std::sin(angle), 0});
    }
    return points;
}

// Rings for a positive size, stars for a negative one.
const Outlines& outlines(int size) {
    static std::vector<std::pair<int, Outlines>> made;
    for (const auto& [key, o] : made) {
        if (key == size)
            return o;
    }
    const int n = std::abs(size);
    std::mt19937 random(n);
    if (size > 0)
        made.push_back(
            {size, {ring(n, 0.0, 5, 0.0, random), ring(n, 0.1, 7, Angle::kPi / 2, random)}});
    else
        made.push_back({size, {star(n, 0.0, random), star(n, 0.0, random)}});
    return made.back().second;
}

Spline splineOf(const std::vector<Point3d>& points) {
    Spline s;
    for (const Point3d& p : points)
        s.addPoint(p);
    s.Closed = true;
    s.updateLengths();
    return s;
}

GEOSGeometry* polygonOf(GEOSContextHandle_t geos, const std::vector<Point3d>& points) {
    GEOSCoordSequence* ring = GEOSCoordSeq_create_r(geos, points.size() + 1, 2);
    for (std::size_t i = 0; i <= points.size(); ++i) {
        const Point3d& p = points[i % points.size()];
        GEOSCoordSeq_setXY_r(geos, ring, i, p.x, p.y);
    }
    return GEOSGeom_createPolygon_r(geos, GEOSGeom_createLinearRing_r(geos, ring), nullptr, 0);
}

// The area of the largest part's outer outline (holes included) in GEOS's
// result, what the booleans return.
double largestOuterArea(GEOSContextHandle_t geos, const GEOSGeometry* g) {
    if (GEOSGeomTypeId_r(geos, g) == GEOS_POLYGON) {
        GEOSGeometry* outline = GEOSGeom_createPolygon_r(
            geos, GEOSGeom_clone_r(geos, GEOSGetExteriorRing_r(geos, g)), nullptr, 0);
        double area = 0.0;
        GEOSArea_r(geos, outline, &area);
        GEOSGeom_destroy_r(geos, outline);
        return area;
    }
    double largest = 0.0;
    for (int i = 0; i < GEOSGetNumGeometries_r(geos, g); ++i)
        largest = std::max(largest, largestOuterArea(geos, GEOSGetGeometryN_r(geos, g, i)));
    return largest;
}

// GEOS's union or intersection; with `largest` the area of its largest
// part's outer outline, else its whole area (all the overlay asks for).
double geosArea(GEOSContextHandle_t geos, GEOSGeometry* a, GEOSGeometry* b, bool unite,
                bool largest = false) {
    GEOSGeometry* result = unite ? GEOSUnion_r(geos, a, b) : GEOSIntersection_r(geos, a, b);
    double area = 0.0;
    if (largest)
        area = largestOuterArea(geos, result);
    else
        GEOSArea_r(geos, result, &area);
    GEOSGeom_destroy_r(geos, result);
    return area;
}

struct Geos {
    GEOSContextHandle_t handle = GEOS_init_r();
    ~Geos() { GEOS_finish_r(handle); }
};

void combineOutlines(benchmark::State& state, bool unite) {
    const Outlines& o = outlines(static_cast<int>(state.range(0)));
    const Spline a = splineOf(o.a);
    const Spline b = splineOf(o.b);
    double area = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Spline result = a;
        Spline other = b;
        state.ResumeTiming();
        if (!result.combine(other, unite, kTightCrossingTolerance)) {
            state.SkipWithError("the boolean failed");
            return;
        }
        area = result.area(true);
    }
    Geos geos;
    GEOSGeometry* pa = polygonOf(geos.handle, o.a);
    GEOSGeometry* pb = polygonOf(geos.handle, o.b);
    const double expected = geosArea(geos.handle, pa, pb, unite, true);
    GEOSGeom_destroy_r(geos.handle, pa);
    GEOSGeom_destroy_r(geos.handle, pb);
    state.counters["areaDiff"] = std::abs(area - expected) / expected;
    Spline crossingA = a, crossingB = b;
    state.counters["crossings"] =
        crossingA.intersect(crossingB, false, kTightCrossingTolerance).size();
}

void overlayInGeos(benchmark::State& state, bool unite) {
    const Outlines& o = outlines(static_cast<int>(state.range(0)));
    Geos geos;
    GEOSGeometry* pa = polygonOf(geos.handle, o.a);
    GEOSGeometry* pb = polygonOf(geos.handle, o.b);
    for (auto _ : state)
        benchmark::DoNotOptimize(geosArea(geos.handle, pa, pb, unite));
    GEOSGeom_destroy_r(geos.handle, pa);
    GEOSGeom_destroy_r(geos.handle, pb);
}

void Union(benchmark::State& state) {
    combineOutlines(state, true);
}
void UnionFloor(benchmark::State& state) {
    overlayInGeos(state, true);
}
void Common(benchmark::State& state) {
    combineOutlines(state, false);
}
void CommonFloor(benchmark::State& state) {
    overlayInGeos(state, false);
}
}  // namespace

BENCHMARK(Union)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(UnionFloor)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(Common)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(CommonFloor)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(Union)->Name("StarUnion")->Arg(-16384)->Unit(benchmark::kMillisecond);
BENCHMARK(UnionFloor)->Name("StarUnionFloor")->Arg(-16384)->Unit(benchmark::kMillisecond);
BENCHMARK(Common)->Name("StarCommon")->Arg(-16384)->Unit(benchmark::kMillisecond);
BENCHMARK(CommonFloor)->Name("StarCommonFloor")->Arg(-16384)->Unit(benchmark::kMillisecond);
