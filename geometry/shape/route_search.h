// The shortest-route search over a Shape's route graph: Dijkstra's search
// over adjacency lists, with a binary heap of the nodes reached.
#pragma once

#include <QVector>
#include <cstdint>
#include <vector>

#include "geometry/shape/route_edge.h"

struct RouteNodeState {
    bool reached = false;
    double distance = 0.0;  // from the start, in edge lengths or times
    int predecessor = -1;   // node the best route arrives from
    int edge = -1;          // edge the best route arrives by
};

// Edges are undirected. Each node's edges are relaxed in edge-list order and,
// of nodes at equal distances, the one reached first is settled first, so of
// two equally short routes the one found first in edge order stays. Edges
// whose weight is negative or not finite are not travelled: the search is
// only exact for weights of at least 0.
//
// Size: one adjacency entry per edge end and at most one heap entry per
// relaxation, so time grows as E log E; a graph of a few thousand junctions
// answers in milliseconds. The search gives up after `workLimit` edge
// relaxations (an exhausted search reports no route), which only a graph of
// tens of millions of edges reaches.
class RouteSearch {
  public:
    static constexpr long long kDefaultWorkLimit = 50000000;

    // The graph is read, not copied: `edges` must outlive the search. Edges
    // with an end outside 0 ... nodeCount - 1 are left out.
    RouteSearch(const QVector<RouteEdge>& edges, int nodeCount, bool byTime,
                long long workLimit = kDefaultWorkLimit);

    // Resets every node (not reached, 0, no predecessor), reaches `start` and
    // queues it. A start outside 0 ... nodeCount - 1 reaches nothing (and a
    // target outside it is never reached).
    void init(int start, int target);
    // Relaxes every edge touching `node`, in edge order; nothing for a node
    // outside the graph.
    void relaxFrom(int node);
    // One relaxation of edge `edge` from `node` to its other end `other`: on
    // a first reach or a strictly shorter distance, `other` takes `node` as
    // predecessor and is queued. Nothing for an edge or node outside the graph.
    void relaxEdge(int edge, int node, int other);

    // init, then the search from the start until the target is settled or
    // nothing is left queued (nothing when start = target).
    void run(int start, int target);
    // True when the work limit stopped the search.
    bool exhausted() const { return m_exhausted; }
    const RouteNodeState& state(int node) const { return m_states[static_cast<size_t>(node)]; }
    // The edge indices of the route from the start to the target, in order;
    // empty when the target was not reached or the search was exhausted.
    std::vector<int> routeEdges() const;

  private:
    struct Step {
        int edge;
        int other;
    };
    struct Queued {
        double distance;
        std::uint64_t order;  // ties go to the node queued first
        int node;
    };
    static bool later(const Queued& a, const Queued& b);

    const QVector<RouteEdge>& m_edges;
    int m_start = -1;
    int m_target = -1;
    int m_nodeCount;
    bool m_byTime;
    long long m_workLeft;
    bool m_exhausted = false;
    std::vector<RouteNodeState> m_states;
    // Node n's edges are m_steps[m_firstStep[n]] ... m_steps[m_firstStep[n + 1] - 1].
    std::vector<int> m_firstStep;
    std::vector<Step> m_steps;
    std::vector<Queued> m_heap;
    std::vector<bool> m_settled;
    std::uint64_t m_queuedCount = 0;
};
