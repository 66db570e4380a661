// Building a Shape's route graph and searching it.
#include "geometry/shape/route_search.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// Travel times are only taken for splines at least this fast on average.
constexpr double kSlowestSpeed = 0.001;
}  // namespace

// Junctions come first, since an edge stores indices into m_nodes; connecting them also drops the
// old edges, so a rebuild doesn't double them.
void Shape::buildRouteGraph(bool flat, double tolerance) {
    if (!ownsSplines()) {
        return;
    }
    connectJunctions(tolerance, flat);
    for (Spline* s : m_splines) {
        s->setOwner(this);
        const int from = nodeIndex(s->firstJunction);
        const int to = nodeIndex(s->lastJunction);
        // A spline lacking a junction at either end gives index -1 and stays out of the graph.
        if (from < 0 || to < 0) {
            continue;
        }
        RouteEdge edge;
        edge.from = from;
        edge.to = to;
        edge.length = s->updateLengths();
        const double speed = s->meanSpeed();
        // A length of 50 at mean speed 25 gives a time of 2; below the limit 0.0 is stored, which
        // also keeps a zero speed out of the division.
        edge.time = speed < kSlowestSpeed ? 0.0 : edge.length / speed;
        edge.spline = s;
        m_edges.append(edge);
    }
}

void Shape::connectJunctions(double tolerance, bool flat) {
    if (!ownsSplines()) {
        return;
    }
    deleteRouteNodes();
    for (Spline* s : m_splines) {
        s->connectJunctions(*this, tolerance, flat);
    }
}

// An existing junction is reused only if it already lists this spline and lies within tolerance of
// p; otherwise a new one is made. m_nodes owns it, and the returned pointer stays valid as the
// vector grows, until deleteRouteNodes.
Shape* Shape::junctionAt(Spline* spline, const Point3d& p, bool flat, double tolerance) {
    for (const auto& j : m_nodes) {
        if (j->indexOf(spline) >= 0 && j->position.equalsWithin(p, tolerance, flat)) {
            return j.get();
        }
    }
    auto junction = std::make_unique<Shape>(Holding::Borrows);
    junction->listSpline(spline);
    junction->position = p;
    m_nodes.push_back(std::move(junction));
    return m_nodes.back().get();
}

void Shape::deleteRouteNodes() {
    // A borrowing Shape leaves the pointers alone, as its splines belong to another Shape's graph.
    if (ownsSplines()) {
        // Closed splines included: no pointer may outlive its junction.
        for (Spline* s : m_splines) {
            s->firstJunction = nullptr;
            s->lastJunction = nullptr;
        }
    }
    m_nodes.clear();
    m_edges.clear();
}

Shape* Shape::node(int i) const {
    return i >= 0 && i < nodeCount() ? m_nodes[static_cast<size_t>(i)].get() : nullptr;
}

int Shape::nodeIndex(const Shape* junction) const {
    for (int i = 0; i < nodeCount(); ++i) {
        if (m_nodes[static_cast<size_t>(i)].get() == junction) {
            return i;
        }
    }
    return -1;
}

Point3d Shape::nodePosition(int i) const {
    const Shape* j = node(i);
    return j ? j->position : position;
}

// Returns a new spline joined from the route's pieces, or null for an invalid index, equal ends,
// no edges or no route.
std::unique_ptr<Spline> Shape::shortestPath(int start, int target, bool byTime) const {
    if (!node(start) || !node(target) || start == target || m_edges.isEmpty()) {
        return nullptr;
    }
    RouteSearch search(m_edges, nodeCount(), byTime);
    search.run(start, target);
    const std::vector<int> route = search.routeEdges();
    if (route.empty()) {
        return nullptr;
    }
    // Each step follows the edge the search relaxed, so that parallel edges
    // between two junctions give the route that was measured.
    auto path = newPlainSpline();
    if (hasFlag(Flag::RoutePassed)) {
        path->addFlags(Flag::RoutePassed);
    }
    int at = start;
    for (int e : route) {
        const RouteEdge& edge = m_edges[e];
        // Edges can be run both ways: at junction 3, an edge from 5 to 3 is entered at its last
        // junction, so the argument is true and the walk moves on to 5.
        path->appendRouteSpline(*edge.spline, edge.from != at);
        at = edge.from == at ? edge.to : edge.from;
    }
    if (path->isEmpty()) {
        return nullptr;
    }
    return path;
}

// Needs a built graph. Each point is replaced by a junction of its nearest spline, so the path
// starts and ends at junctions, not at p and q. Parameter 0.3 picks the first junction, 0.5 or
// more the last.
std::unique_ptr<Spline> Shape::shortestPathBetween(const Point3d& p, const Point3d& q, bool byTime,
                                                   bool flat) {
    double t = 0.0, t2 = 0.0;
    Spline* s = nearestSpline(p, flat, t);
    Spline* s2 = nearestSpline(q, flat, t2);
    if (!s || !s2) {
        return nullptr;
    }
    s->clearFlags(Flag::RouteExcluded);
    s2->clearFlags(Flag::RouteExcluded);
    const int a = nodeIndex(t < 0.5 ? s->firstJunction : s->lastJunction);
    const int b = nodeIndex(t2 < 0.5 ? s2->firstJunction : s2->lastJunction);
    if (a < 0 || b < 0) {
        return nullptr;
    }
    return shortestPath(a, b, byTime);
}
