// Union and intersection of random outline pairs beside GEOS's overlay of the
// same polygons, for the generation this executable is linked to: straight
// outlines on a small integer grid (so that shared vertices and edges occur),
// the second run either way round, and curved ovals flattened finely for
// GEOS, at tolerances 0, 1e-9 and 1e-3.
#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "geometry/spline/spline.h"
#include "geometry/spline/spline_pair.h"
#include "tests/geometry/outline_boolean_checks.h"
#include "tests/geometry/spline_fixtures.h"
#include "tests/tested_generation.h"

namespace {
using Ring = std::vector<Point3d>;

double twiceSignedArea(const Ring& r) {
    double sum = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const Point3d& p = r[i];
        const Point3d& q = r[(i + 1) % r.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum;
}

class Geos {
  public:
    Geos() : m_handle(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(m_handle); }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    // The area GEOS gives the largest part of the union or intersection,
    // holes included (the outline the booleans return): 0 when no part has
    // area.
    double largestOutline(const Ring& a, const Ring& b, bool unite) const {
        GEOSGeometry* pa = polygon(a);
        GEOSGeometry* pb = polygon(b);
        GEOSGeometry* result =
            unite ? GEOSUnion_r(m_handle, pa, pb) : GEOSIntersection_r(m_handle, pa, pb);
        const double area = largestOuterArea(result);
        GEOSGeom_destroy_r(m_handle, result);
        GEOSGeom_destroy_r(m_handle, pa);
        GEOSGeom_destroy_r(m_handle, pb);
        return area;
    }

  private:
    GEOSGeometry* polygon(const Ring& r) const {
        GEOSCoordSequence* points = GEOSCoordSeq_create_r(m_handle, r.size() + 1, 2);
        for (std::size_t i = 0; i <= r.size(); ++i)
            GEOSCoordSeq_setXY_r(m_handle, points, i, r[i % r.size()].x, r[i % r.size()].y);
        return GEOSGeom_createPolygon_r(m_handle, GEOSGeom_createLinearRing_r(m_handle, points),
                                        nullptr, 0);
    }
    double largestOuterArea(const GEOSGeometry* g) const {
        const int type = GEOSGeomTypeId_r(m_handle, g);
        if (type == GEOS_POLYGON) {
            const GEOSCoordSequence* s =
                GEOSGeom_getCoordSeq_r(m_handle, GEOSGetExteriorRing_r(m_handle, g));
            unsigned n = 0;
            GEOSCoordSeq_getSize_r(m_handle, s, &n);
            Ring ring;
            for (unsigned i = 0; i + 1 < n; ++i) {
                double x = 0, y = 0;
                GEOSCoordSeq_getXY_r(m_handle, s, i, &x, &y);
                ring.push_back({x, y, 0});
            }
            return std::abs(twiceSignedArea(ring)) / 2;
        }
        double largest = 0;
        if (type == GEOS_MULTIPOLYGON || type == GEOS_GEOMETRYCOLLECTION) {
            for (int i = 0; i < GEOSGetNumGeometries_r(m_handle, g); ++i)
                largest = std::max(largest, largestOuterArea(GEOSGetGeometryN_r(m_handle, g, i)));
        }
        return largest;
    }
    GEOSContextHandle_t m_handle;
};

double cross(const Point3d& a, const Point3d& b) {
    return a.x * b.y - a.y * b.x;
}

// Whether segments pq and rs meet (touching counts).
bool segmentsMeet(const Point3d& p, const Point3d& q, const Point3d& r, const Point3d& s) {
    const double d1 = cross(q - p, r - p), d2 = cross(q - p, s - p);
    const double d3 = cross(s - r, p - r), d4 = cross(s - r, q - r);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    const auto onSegment = [](const Point3d& a, const Point3d& b, const Point3d& c, double d) {
        return d == 0 && std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) &&
               std::min(a.y, b.y) <= c.y && c.y <= std::max(a.y, b.y);
    };
    return onSegment(p, q, r, d1) || onSegment(p, q, s, d2) || onSegment(r, s, p, d3) ||
           onSegment(r, s, q, d4);
}

// A closed polygon without repeated points whose edges meet only their
// neighbours, at their shared ends.
bool isSimple(const Ring& r) {
    const std::size_t n = r.size();
    if (n < 3)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (r[i].x == r[j].x && r[i].y == r[j].y)
                return false;
            if (j == i + 1 || (i == 0 && j == n - 1))
                continue;
            if (segmentsMeet(r[i], r[(i + 1) % n], r[j], r[(j + 1) % n]))
                return false;
        }
    }
    return true;
}

// The outline in world plan coordinates: the knots where every segment is
// straight, else each segment sampled at `samples` points.
Ring ringOf(const Spline& s, int samples) {
    Ring ring;
    for (int i = 0; i < spline_test::segmentsOf(s); ++i) {
        const BezierSegment seg = s.segment(i, false);
        const int steps = seg.hasHandlesOnEnds() ? 1 : samples;
        for (int k = 0; k < steps; ++k)
            ring.push_back(curve_fixtures::bernsteinPoint(seg, static_cast<double>(k) / steps));
    }
    return ring;
}

// The largest distance between a chord of ringOf(s, samples) and the curve
// at its middle parameter.
double largestSag(const Spline& s, int samples) {
    double largest = 0;
    for (int i = 0; i < spline_test::segmentsOf(s); ++i) {
        const BezierSegment seg = s.segment(i, false);
        for (int k = 0; k < samples; ++k) {
            const Point3d p = curve_fixtures::bernsteinPoint(seg, double(k) / samples);
            const Point3d q = curve_fixtures::bernsteinPoint(seg, double(k + 1) / samples);
            const Point3d m = curve_fixtures::bernsteinPoint(seg, (k + 0.5) / samples);
            largest = std::max(largest, ((p + q) * 0.5 - m).length(true));
        }
    }
    return largest;
}

Spline splineOf(const Ring& r) {
    Spline s;
    for (const Point3d& p : r)
        s.addPoint(p);
    s.Closed = true;
    s.updateLengths();
    return s;
}

// A simple polygon of 3 to 6 corners on the grid 0..5.
Ring randomPolygon(std::mt19937& random) {
    std::uniform_int_distribution<int> coordinate(0, 5), corners(3, 6);
    for (;;) {
        Ring r;
        const int n = corners(random);
        for (int i = 0; i < n; ++i)
            r.push_back({double(coordinate(random)), double(coordinate(random)), 0});
        if (twiceSignedArea(r) != 0 && isSimple(r))
            return r;
    }
}

// The refusals the docs name: an odd number of crossings (the knots
// inserted), outlines without crossings that do not nest (disjoint), or a
// result without area.
int crossingCount(const Spline& a, const Spline& b, double tolerance) {
    Spline x = a, y = b;
    return x.intersect(y, false, booleanBand(booleanScale(x, y), tolerance)).size();
}

// One operation beside GEOS. An accepted result encloses `expected` within
// `slack`, is a simple polygon (sampled at `samples` per curved segment) and
// runs the documented way round when it was cut from the two outlines (not
// a copy of one, for outlines without crossings): in the later builds as
// `a` runs; in the first builds it starts at a crossing with a piece of
// `b`, when it has one.
void expectLikeGeos(const Spline& a, const Spline& b, bool unite, double tolerance, double expected,
                    double slack, int samples) {
    SCOPED_TRACE(testing::Message() << (unite ? "union" : "intersection") << ", tolerance "
                                    << tolerance << ", GEOS " << expected);
    Spline result = a;
    Spline other = b;
    const int crossings = crossingCount(a, b, tolerance);
    if (!result.combine(other, unite, tolerance)) {
        EXPECT_TRUE(crossings % 2 != 0 || crossings == 0 || expected < 1e-9) << "refused";
        return;
    }
    const Ring ring = ringOf(result, samples);
    const double area = twiceSignedArea(ring) / 2;
    EXPECT_NEAR(std::abs(area), expected, slack);
    EXPECT_TRUE(isSimple(ringOf(result, 16)));
    if (crossings == 0)
        return;
    if (laterSplineForms()) {
        EXPECT_EQ(area > 0, twiceSignedArea(ringOf(a, 16)) > 0) << "the way round";
        return;
    }
    // Within the sag of the chords of these rings.
    const Ring onA = ringOf(a, 1024), onB = ringOf(b, 1024);
    const auto onOutline = [&](const Point3d& p, const Ring& outline) {
        QVector<Point3d> closed(outline.begin(), outline.end());
        closed.append(outline.front());
        return curve_fixtures::planDistanceToPolyline(p, closed) < 1e-4;
    };
    bool takesB = false;
    for (int i = 0; i < spline_test::segmentsOf(result); ++i) {
        const Point3d middle = curve_fixtures::bernsteinPoint(result.segment(i, false), 0.5);
        takesB = takesB || (onOutline(middle, onB) && !onOutline(middle, onA));
    }
    if (takesB) {
        const Point3d start = result.knotPoint(0) * result.Transform;
        EXPECT_TRUE(onOutline(start, onA) && onOutline(start, onB)) << "starts at a crossing";
        EXPECT_TRUE(onOutline(curve_fixtures::bernsteinPoint(result.segment(0, false), 0.5), onB))
            << "starts with the other's piece";
    }
}

const double kTolerances[] = {0.0, 1e-9, 1e-3};
}  // namespace

TEST(SplineBooleansBesideGeos, GridOutlines) {
    Geos geos;
    std::mt19937 random(80);
    for (int pair = 0; pair < 300; ++pair) {
        const Ring ringA = randomPolygon(random);
        Ring ringB = randomPolygon(random);
        if (pair % 2 != 0)
            std::reverse(ringB.begin(), ringB.end());
        SCOPED_TRACE(pair);
        const Spline a = splineOf(ringA), b = splineOf(ringB);
        for (bool unite : {true, false}) {
            const double expected = geos.largestOutline(ringA, ringB, unite);
            for (double tolerance : kTolerances)
                expectLikeGeos(a, b, unite, tolerance, expected, 1e-9 * std::max(expected, 1.0), 1);
        }
    }
}

TEST(SplineBooleansBesideGeos, CurvedOutlines) {
    Geos geos;
    std::mt19937 random(81);
    std::uniform_real_distribution<double> centre(-3, 3), radius(1, 5);
    std::uniform_int_distribution<int> start(0, 3);
    // Dense enough that the flattening's area error (below a chord's sag
    // times the perimeter) stays far below the bound.
    const int samples = 1024;
    std::vector<std::pair<Spline, Spline>> pairs;
    // Equal circles whose outlines cross at 11.5, 1.1, 7 and 1 degrees, and
    // lie 1e-6 apart.
    for (double d : {1.0, 0.1, 0.6105, 0.0873, 1e-6})
        pairs.push_back(
            {outline_checks::oval({0, 0, 0}, 5, 5, 5), outline_checks::oval({d, 0, 0}, 5, 5, 5)});
    for (int k = 0; k < 36; ++k) {
        const double ry = radius(random);
        pairs.push_back(
            {outline_checks::oval({centre(random), centre(random), 0}, radius(random), ry, ry,
                                  start(random)),
             outline_checks::oval({centre(random), centre(random), 0}, radius(random),
                                  radius(random), radius(random), start(random), k % 2 != 0)});
    }
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        SCOPED_TRACE(k);
        const Spline& a = pairs[k].first;
        const Spline& b = pairs[k].second;
        const Ring ringA = ringOf(a, samples), ringB = ringOf(b, samples);
        // The area between an outline and its chords is below the largest
        // sag times the perimeter, for both inputs and the result, which
        // follows them; crossings may move by the tolerance, and the
        // outline between them with them.
        const double sag = std::max(largestSag(a, samples), largestSag(b, samples));
        const double perimeter = outline_checks::curvedLength(a) + outline_checks::curvedLength(b);
        for (bool unite : {true, false}) {
            const double expected = geos.largestOutline(ringA, ringB, unite);
            for (double tolerance : kTolerances)
                expectLikeGeos(a, b, unite, tolerance, expected, (2 * sag + tolerance) * perimeter,
                               samples);
        }
    }
}
