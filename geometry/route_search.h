// The shortest-route search over a Shape's route graph: a depth-first
// relaxation that re-expands a node whenever its distance improves.
#pragma once

#include <QVector>
#include <vector>

#include "geometry/route_edge.h"

struct RouteNodeState {
    bool reached = false;
    double distance = 0.0;  // from the start, in edge lengths or times
    int predecessor = -1;   // node the best route arrives from
    int edge = -1;          // edge the best route arrives by
};

// Edges are undirected and taken in list order; of two equally short routes
// the one found first stays. Weights must not be negative (lengths, and times
// of at least 0).
//
// Size: the recursion is at most one level per node (a few dozen bytes of
// stack each), and the search gives up after `workLimit` edge visits. Its
// time grows with the number of alternative routes, not only with the graph:
// the ways of an airport (hundreds of junctions) search in well under the
// default limit, while a chain of a few dozen parallel alternatives can
// exhaust it. An exhausted search reports no route.
class RouteSearch {
  public:
    static constexpr long long kDefaultWorkLimit = 50000000;

    // The graph is read, not copied: `edges` must outlive the search.
    RouteSearch(const QVector<RouteEdge>& edges, int nodeCount, bool byTime,
                long long workLimit = kDefaultWorkLimit);

    // Resets every node (not reached, 0, no predecessor) and reaches `start`.
    // Nodes must be indices below the node count.
    void init(int start, int target);
    // Relaxes every edge touching `node`, in edge order.
    void relaxFrom(int node);
    // One relaxation of edge `edge` from `node` to its other end `other`: on
    // a first reach or a strictly shorter distance, `other` takes `node` as
    // predecessor and, unless it is the target, is expanded at once.
    void relaxEdge(int edge, int node, int other);

    // init, then the search from the start (nothing when start = target).
    void run(int start, int target);
    // True when the work limit stopped the search.
    bool exhausted() const { return m_exhausted; }
    const RouteNodeState& state(int node) const { return m_states[static_cast<size_t>(node)]; }
    // The edge indices of the route from the start to the target, in order;
    // empty when the target was not reached or the search was exhausted.
    std::vector<int> routeEdges() const;

  private:
    const QVector<RouteEdge>& m_edges;
    int m_start = -1;
    int m_target = -1;
    int m_nodeCount;
    bool m_byTime;
    long long m_workLeft;
    bool m_exhausted = false;
    std::vector<RouteNodeState> m_states;
};
