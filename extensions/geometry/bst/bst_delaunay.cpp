#include "extensions/geometry/bst/bst_delaunay.h"

#include <map>
#include <utility>

#include "extensions/geometry/bst/bst_delaunay_mesh.h"
#include "extensions/geometry/bst/bst_delaunay_points.h"
#include "extensions/geometry/bst/bst_ring_points.h"

namespace {
bool holdsSegment(bstEdgeTree& done, const bstPoint& a, const bstPoint& b) {
    bstEdge forward = bstEdge::directed(a, b), backward = bstEdge::directed(b, a);
    return done.find(&forward) || done.find(&backward);
}

// Open frontier edges by the indices of their ends among the sorted points,
// which order them as bstEdge::compare does; each maps to its mesh edge.
using Frontier = std::map<std::pair<int, int>, int>;

// Closes the frontier edge when it is open; otherwise opens its reverse,
// `reverse` in the mesh.
void toggle(Frontier& frontier, int reverse, const DelaunayMesh& mesh) {
    const int from = mesh.destination(reverse), to = mesh.origin(reverse);
    if (frontier.erase({from, to}) == 0)
        frontier.emplace(std::make_pair(to, from), reverse);
}
}  // namespace

template <class T>
std::optional<bstEdge> firstHullEdge(bstOrderedTree<T>& ring) {
    return DelaunayPoints(ringPointsInOrder(ring)).firstHullEdge();
}

template <class T>
bool thirdPoint(const bstEdge& e, bstOrderedTree<T>& ring, bstPoint& point, bstEdgeTree& done) {
    const DelaunayPoints points(ringPointsInOrder(ring));
    const bstPoint* best = points.thirdPoint(e);
    if (!best || holdsSegment(done, e.dest, *best))
        return false;
    point = *best;
    return true;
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

// The triangulation is found first, whole; the frontier walk then only
// orders it: the smallest open edge is closed by the triangle on its right,
// whose two other edges open or close in turn, and the list takes the
// triangles in that order.
template <class T>
std::unique_ptr<bstPolygonList> triangulateDelaunay(bstOrderedTree<T>& ring) {
    auto triangles = std::make_unique<bstPolygonList>();
    const DelaunayPoints points(ringPointsInOrder(ring));
    const int hullEnd = points.firstHullEnd();
    if (hullEnd < 0)
        return triangles;
    const DelaunayMesh mesh(points.plan());
    const std::vector<bstPoint>& corners = points.points();
    Frontier frontier{{{0, hullEnd}, mesh.edgeBetween(0, hullEnd)}};
    while (!frontier.empty()) {
        const auto [ends, edge] = *frontier.begin();
        frontier.erase(frontier.begin());
        int toThird, fromThird;
        if (!mesh.triangleRightOf(edge, toThird, fromThird))
            continue;
        toggle(frontier, toThird, mesh);
        toggle(frontier, fromThird, mesh);
        triangles->append(
            triangleOf(corners[ends.first], corners[ends.second], corners[mesh.origin(fromThird)]));
    }
    return triangles;
}

template std::optional<bstEdge> firstHullEdge(bstPointRing&);
template std::optional<bstEdge> firstHullEdge(bstEdgeTree&);
template bool thirdPoint(const bstEdge&, bstPointRing&, bstPoint&, bstEdgeTree&);
template bool thirdPoint(const bstEdge&, bstEdgeTree&, bstPoint&, bstEdgeTree&);
template std::unique_ptr<bstPolygonList> triangulateDelaunay(bstPointRing&);
template std::unique_ptr<bstPolygonList> triangulateDelaunay(bstEdgeTree&);
