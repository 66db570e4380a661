#include "extensions/geometry/bst/bst_delaunay.h"

#include <vector>

#include "extensions/geometry/bst/bst_ring_points.h"

namespace {
// The starting value of the best circumcentre parameter: the largest float,
// so that any reachable centre is taken.
constexpr double kFarthest = 3.4028234663852886e38;

std::optional<bstEdge> firstHullEdgeOf(const std::vector<bstPoint>& points) {
    if (points.size() < 2)
        return std::nullopt;
    const bstPoint& r = points[0];
    size_t q = 1;
    for (size_t a = 2; a < points.size(); ++a) {
        const int c = bstPointClass(points[a], r, points[q]);
        if (c == PointClass::Left || c == PointClass::Between)
            q = a;
    }
    // r is the smallest point, so every point lies on one side of r -> q.
    return bstEdge::directed(r, points[q]);
}

bool holdsSegment(bstEdgeTree& done, const bstPoint& a, const bstPoint& b) {
    bstEdge forward = bstEdge::directed(a, b), backward = bstEdge::directed(b, a);
    return done.find(&forward) || done.find(&backward);
}

bool thirdPointOf(const bstEdge& e, const std::vector<bstPoint>& points, bstPoint& point,
                  bstEdgeTree& done) {
    bstEdge bisector = e;
    bisector.rotate90();
    const bstPoint* best = nullptr;
    double bestT = kFarthest;
    for (size_t i = 1; i < points.size(); ++i) {
        const bstPoint& b = points[i];
        if (bstPointClass(b, e.org, e.dest) != PointClass::Right)
            continue;
        bstEdge other(e.dest, b);
        other.rotate90();
        double t = 0.0;
        if (bisector.intersect(other, t) != bstEdge::Skew)
            continue;
        if (t <= bestT) {
            best = holdsSegment(done, e.dest, b) ? nullptr : &b;
            bestT = t;
        }
    }
    if (!best)
        return false;
    point = *best;
    return true;
}
}  // namespace

template <class T>
std::optional<bstEdge> firstHullEdge(bstOrderedTree<T>& ring) {
    return firstHullEdgeOf(ringPointsInOrder(ring));
}

template <class T>
bool thirdPoint(const bstEdge& e, bstOrderedTree<T>& ring, bstPoint& point, bstEdgeTree& done) {
    return thirdPointOf(e, ringPointsInOrder(ring), point, done);
}

void toggleFrontierEdge(bstEdgeTree& frontier, const bstPoint& a, const bstPoint& b,
                        bstEdgeStore& store) {
    bstEdge edge = bstEdge::directed(a, b);
    if (frontier.find(&edge)) {
        frontier.remove(&edge);
        return;
    }
    store.push_back(bstEdge::directed(b, a));
    frontier.insert(&store.back());
}

template <class T>
std::unique_ptr<bstPolygonList> triangulateDelaunay(bstOrderedTree<T>& ring) {
    auto triangles = std::make_unique<bstPolygonList>();
    const std::vector<bstPoint> points = ringPointsInOrder(ring);
    const std::optional<bstEdge> start = firstHullEdgeOf(points);
    if (!start)
        return triangles;
    bstEdgeStore store{*start};
    bstEdgeTree frontier, done;
    frontier.insert(&store.back());
    while (!frontier.isEmpty()) {
        bstEdge* e = frontier.removeMin();
        // A segment once done has both its sides settled; taking it again
        // would repeat a triangle or never end.
        if (done.find(e))
            continue;
        bstPoint p;
        if (thirdPointOf(*e, points, p, done)) {
            toggleFrontierEdge(frontier, p, e->org, store);
            toggleFrontierEdge(frontier, e->dest, p, store);
            triangles->append(triangleOf(e->org, e->dest, p));
        }
        done.insert(e);
        store.push_back(bstEdge::directed(e->dest, e->org));
        done.insert(&store.back());
    }
    return triangles;
}

template std::optional<bstEdge> firstHullEdge(bstPointRing&);
template std::optional<bstEdge> firstHullEdge(bstEdgeTree&);
template bool thirdPoint(const bstEdge&, bstPointRing&, bstPoint&, bstEdgeTree&);
template bool thirdPoint(const bstEdge&, bstEdgeTree&, bstPoint&, bstEdgeTree&);
template std::unique_ptr<bstPolygonList> triangulateDelaunay(bstPointRing&);
template std::unique_ptr<bstPolygonList> triangulateDelaunay(bstEdgeTree&);
