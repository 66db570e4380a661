/*
 * Tests points against polygons and builds star-shaped polygons and convex hulls in the plan. The
 * insertion hull sets the shared probe, skips points already inside, then finds the two tangent
 * vertices, cuts away the chain between them and inserts the point there. The star polygon first
 * sets the shared polar origin, because polarCompare measures from it. Both overwrite what a
 * caller had stored in those points, while wrapping uses neither.
 */
#include "extensions/geometry/bst/bst_polygon_algorithms.h"

#include <utility>

#include "extensions/geometry/bst/bst_ring_points.h"
#include "geometry/math/point_tolerances.h"

namespace {
bstPoint s_probe;
bstPoint s_polarOrigin;

double distance(const Point3d& p, const Point3d& q) {
    return (p - q).length();
}

// The class of the probe against the current vertex's edge to the next, in
// the polygon's own direction.
int probeClassAgainstCurrentEdge(const bstPolygon& polygon) {
    // polygon.edge() would put the smaller end first and could swap left and right, so the
    // vertices are used directly.
    const Vertex* v = polygon.current();
    return bstPointClass(s_probe, *v, *v->neighbour(0));
}

// Moves the current vertex on to the first one whose edge to the next has the
// probe on its left: an edge the probe sees. The vertex nearest to the probe
// need not start such an edge (it can lie behind the hull's near side); the
// tangent walks must start on the visible chain. Stays put when no edge is
// seen after going once round.
void moveToVisibleEdge(bstPolygon& polygon) {
    for (int i = 0; i < polygon.size(); ++i) {
        if (probeClassAgainstCurrentEdge(polygon) == PointClass::Left)
            return;
        polygon.advance(0);
    }
}
}  // namespace

const bstPoint& probePoint() {
    return s_probe;
}

void setProbePoint(const bstPoint& probe) {
    s_probe = probe;
}

const bstPoint& polarOrigin() {
    return s_polarOrigin;
}

void setPolarOrigin(const bstPoint& origin) {
    s_polarOrigin = origin;
}

int crossingType(const bstPoint& p, const bstEdge& e) {
    switch (bstPointClass(p, e.org, e.dest)) {
        case PointClass::Between:
        case PointClass::AtStart:
        case PointClass::AtEnd:
            return RayCrossing::Touching;
        case PointClass::Left:
            // The upper end counts and the lower does not, so a ray through a vertex shared by a
            // rising and a falling edge counts once: from (0, 5), edge (4, 0)-(5, 5) is a crossing
            // and (4, 10)-(5, 5) is not. A horizontal edge cannot satisfy either test.
            return e.org.y < p.y && p.y <= e.dest.y ? RayCrossing::Crossing
                                                    : RayCrossing::NotCounted;
        case PointClass::Right:
            return e.dest.y < p.y && p.y <= e.org.y ? RayCrossing::Crossing
                                                    : RayCrossing::NotCounted;
        default:
            return RayCrossing::NotCounted;
    }
}

int evenOddInside(const bstPoint& p, bstPolygon& polygon) {
    bool odd = false;
    for (int i = 0; i < polygon.size(); ++i, polygon.advance(0)) {
        const int type = crossingType(p, polygon.edge());
        if (type == RayCrossing::Touching) {
            // Back to where the walk started, as on the other paths.
            for (int back = 0; back < i; ++back)
                polygon.advance(1);
            return PolygonSide::Boundary;
        }
        if (type == RayCrossing::Crossing)
            odd = !odd;
    }
    return odd ? PolygonSide::Inside : PolygonSide::Outside;
}

bool insideConvexPolygon(bstPolygon& polygon) {
    switch (polygon.size()) {
        case 0:
            return false;
        case 1:
            return distance(s_probe, polygon.point()) < Tolerance::kSamePoint;
        case 2: {
            const int c = probeClassAgainstCurrentEdge(polygon);
            return c == PointClass::Between || c == PointClass::AtStart || c == PointClass::AtEnd;
        }
        default:
            break;
    }
    bool inside = true;
    // The walk goes on after the answer is known so that the current vertex comes back to its
    // start.
    for (int i = 0; i < polygon.size(); ++i, polygon.advance(0)) {
        if (inside && probeClassAgainstCurrentEdge(polygon) == PointClass::Left)
            inside = false;
    }
    return inside;
}

int closerToProbe(const bstPoint& p, const bstPoint& q) {
    const double dp = distance(p, s_probe), dq = distance(q, s_probe);
    if (dp < dq)
        return -1;
    return dq < dp ? 1 : 0;
}

void nearestVertex(bstPolygon& polygon) {
    Vertex* best = polygon.current();
    if (!best)
        return;
    for (Vertex* v = best->neighbour(0); v != polygon.current(); v = v->neighbour(0)) {
        if (closerToProbe(*v, *best) < 0)
            best = v;
    }
    polygon.setCurrent(best);
}

int tangentVertex(bstPolygon& polygon, int side) {
    if (polygon.size() == 0)
        return PointClass::None;
    const auto neighbourClass = [&] {
        const Vertex* v = polygon.current();
        return bstPointClass(*v->neighbour(side), s_probe, *v);
    };
    int c = neighbourClass();
    for (int step = 0; step < polygon.size(); ++step) {
        // The side doubles as a class value, so 0 has to equal Left and 1 Right. With two vertices
        // each is the other's neighbour, so Between must stop: for probe (2, 0) and vertices (0,
        // 0), (1, 0), the walk goes from (1, 0) to the far end and would otherwise step back.
        const bool onward = c == side || c == PointClass::Beyond ||
                            (c == PointClass::Between && polygon.size() != 2);
        if (!onward)
            break;
        polygon.advance(side);
        c = neighbourClass();
    }
    return c;
}

int polarCompare(const bstPoint& p, const bstPoint& q) {
    // The origin itself gets angle -1, so it sorts before every real direction.
    const double a = bstPoint(p - s_polarOrigin, -1).polarAngle();
    const double b = bstPoint(q - s_polarOrigin, -1).polarAngle();
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    const double dp = distance(p, s_polarOrigin), dq = distance(q, s_polarOrigin);
    if (dp < dq)
        return -1;
    return dq < dp ? 1 : 0;
}

std::unique_ptr<bstPolygon> starPolygon(const std::vector<bstPoint>& s) {
    auto polygon = std::make_unique<bstPolygon>();
    if (s.empty())
        return polygon;
    Vertex* origin = polygon->insert(s[0]);
    setPolarOrigin(s[0]);
    for (size_t i = 1; i < s.size(); ++i) {
        // The origin ends every walk: every point compares at or after it.
        Vertex* v = origin->neighbour(0);
        while (polarCompare(s[i], *v) < 0)
            v = v->neighbour(0);
        // v is the first vertex that does not come after s[i] in polar order, so the point goes in
        // just before it: with 90 and 10 degrees placed, 45 lands between them.
        polygon->setCurrent(v->neighbour(1));
        polygon->insert(s[i]);
    }
    return polygon;
}

template <class T>
std::unique_ptr<bstPolygon> starPolygonFromRing(bstOrderedTree<T>& ring) {
    T start = nullptr;
    // From the first of five entries the thirteen steps wrap twice and end on the fourth.
    for (int step = 0; step < 13; ++step)
        start = ring.next();
    return starPolygon(ringPointsFrom(ring, start));
}

template <class T>
std::unique_ptr<bstPolygon> hullByInsertion(bstOrderedTree<T>& ring) {
    const std::vector<bstPoint> points = ringPointsInOrder(ring);
    auto hull = std::make_unique<bstPolygon>();
    if (!points.empty())
        hull->insert(points[0]);
    for (size_t i = 1; i < points.size(); ++i) {
        setProbePoint(points[i]);
        if (insideConvexPolygon(*hull))
            continue;
        nearestVertex(*hull);
        moveToVisibleEdge(*hull);
        // First forwards to the far end of the visible chain, then back from there to its start;
        // the start has to be current so that split keeps it and the insert falls between it and
        // last.
        tangentVertex(*hull, 0);
        Vertex* last = hull->current();
        tangentVertex(*hull, 1);
        hull->split(last);  // the chain the new point hides goes
        hull->insert(points[i]);
    }
    hull->dump();
    return hull;
}

std::unique_ptr<bstPolygon> hullByWrapping(std::vector<bstPoint> s) {
    const size_t n = s.size();
    if (n == 0)
        return nullptr;
    size_t a = 0;
    for (size_t i = 1; i < n; ++i) {
        if (s[i].less(s[a]))
            a = i;
    }
    s.push_back(s[a]);  // the wrap ends when it comes back to this copy
    auto hull = std::make_unique<bstPolygon>();
    for (size_t m = 0; m < n; ++m) {
        // Slots 0 to m hold the hull so far. The copy of the start stays at index n, because
        // choosing it returns before another swap.
        std::swap(s[a], s[m]);
        hull->insert(s[m]);
        a = m + 1;
        for (size_t i = m + 2; i <= n; ++i) {
            // s[a] is the best candidate so far: Left swings the edge outwards, and Beyond takes
            // the farther point on the same line. From (2, 0) with candidate (1, 0), the point (0,
            // 0) is Beyond, so (1, 0) is passed over.
            const int c = bstPointClass(s[i], s[m], s[a]);
            if (c == PointClass::Left || c == PointClass::Beyond)
                a = i;
        }
        if (a == n)
            return hull;
    }
    return hull;
}

template std::unique_ptr<bstPolygon> starPolygonFromRing(bstPointRing&);
template std::unique_ptr<bstPolygon> starPolygonFromRing(bstEdgeTree&);
template std::unique_ptr<bstPolygon> hullByInsertion(bstPointRing&);
template std::unique_ptr<bstPolygon> hullByInsertion(bstEdgeTree&);
