#include "extensions/geometry/bst/bst_delaunay.h"

#include "extensions/geometry/bst/bst_delaunay_points.h"
#include "extensions/geometry/bst/bst_ring_points.h"

namespace {
bool holdsSegment(bstEdgeTree& done, const bstPoint& a, const bstPoint& b) {
    bstEdge forward = bstEdge::directed(a, b), backward = bstEdge::directed(b, a);
    return done.find(&forward) || done.find(&backward);
}

bool thirdPointOf(const bstEdge& e, const DelaunayPoints& points, bstPoint& point,
                  bstEdgeTree& done) {
    const bstPoint* best = points.thirdPoint(e);
    if (!best || holdsSegment(done, e.dest, *best))
        return false;
    point = *best;
    return true;
}
}  // namespace

template <class T>
std::optional<bstEdge> firstHullEdge(bstOrderedTree<T>& ring) {
    return DelaunayPoints(ringPointsInOrder(ring)).firstHullEdge();
}

template <class T>
bool thirdPoint(const bstEdge& e, bstOrderedTree<T>& ring, bstPoint& point, bstEdgeTree& done) {
    return thirdPointOf(e, DelaunayPoints(ringPointsInOrder(ring)), point, done);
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
    const DelaunayPoints points(ringPointsInOrder(ring));
    const std::optional<bstEdge> start = points.firstHullEdge();
    if (!start)
        return triangles;
    bstEdgeStore store{*start};
    bstEdgeTree frontier;
    frontier.insert(&store.back());
    // Decided exactly, every edge taken from the frontier is new and the
    // triangle on its right not yet made, so no done tree is kept (its checks
    // never fired). A triangulation of n points has fewer than 2n triangles:
    // the bound ends the loop should coordinates beyond the predicates'
    // range mislead them.
    const int limit = 2 * static_cast<int>(points.points().size());
    while (!frontier.isEmpty() && triangles->count() < limit) {
        const bstEdge* e = frontier.removeMin();
        if (const bstPoint* p = points.thirdPoint(*e)) {
            toggleFrontierEdge(frontier, *p, e->org, store);
            toggleFrontierEdge(frontier, e->dest, *p, store);
            triangles->append(triangleOf(e->org, e->dest, *p));
        }
    }
    return triangles;
}

template std::optional<bstEdge> firstHullEdge(bstPointRing&);
template std::optional<bstEdge> firstHullEdge(bstEdgeTree&);
template bool thirdPoint(const bstEdge&, bstPointRing&, bstPoint&, bstEdgeTree&);
template bool thirdPoint(const bstEdge&, bstEdgeTree&, bstPoint&, bstEdgeTree&);
template std::unique_ptr<bstPolygonList> triangulateDelaunay(bstPointRing&);
template std::unique_ptr<bstPolygonList> triangulateDelaunay(bstEdgeTree&);
