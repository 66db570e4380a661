#include "geometry/route_search.h"

#include <algorithm>

RouteSearch::RouteSearch(const QVector<RouteEdge>& edges, int nodeCount, bool byTime,
                         long long workLimit)
    : m_edges(edges), m_nodeCount(nodeCount), m_byTime(byTime), m_workLeft(workLimit) {}

void RouteSearch::init(int start, int target) {
    m_start = start;
    m_target = target;
    m_exhausted = false;
    m_states.assign(static_cast<size_t>(m_nodeCount), RouteNodeState());
    m_states[static_cast<size_t>(start)].reached = true;
}

void RouteSearch::relaxFrom(int node) {
    for (int e = 0; e < m_edges.size(); ++e) {
        if (m_exhausted) {
            return;
        }
        if (--m_workLeft < 0) {
            m_exhausted = true;
            return;
        }
        const RouteEdge& edge = m_edges[e];
        if (edge.from == node) {
            relaxEdge(e, node, edge.to);
        } else if (edge.to == node) {
            relaxEdge(e, node, edge.from);
        }
    }
}

void RouteSearch::relaxEdge(int edge, int node, int other) {
    const RouteEdge& e = m_edges[edge];
    const double x = state(node).distance + (m_byTime ? e.time : e.length);
    RouteNodeState& s = m_states[static_cast<size_t>(other)];
    if (s.reached && !(x < s.distance)) {
        return;
    }
    s.reached = true;
    s.distance = x;
    s.predecessor = node;
    s.edge = edge;
    // Depth first: the improved node spreads its distance before the next
    // edge of `node` is taken. With weights of at least 0 no node is on the
    // recursion twice, so the depth stays below the node count.
    if (other != m_target) {
        relaxFrom(other);
    }
}

void RouteSearch::run(int start, int target) {
    init(start, target);
    if (start != target) {
        relaxFrom(start);
    }
}

std::vector<int> RouteSearch::routeEdges() const {
    std::vector<int> route;
    if (m_exhausted || m_target < 0 || !state(m_target).reached) {
        return route;
    }
    // A predecessor chain never loops with weights of at least 0; the bound
    // keeps a broken graph from walking forever all the same.
    int node = m_target;
    for (int step = 0; step < m_nodeCount && node != m_start; ++step) {
        const RouteNodeState& s = state(node);
        if (s.edge < 0) {
            return {};
        }
        route.push_back(s.edge);
        node = s.predecessor;
    }
    if (node != m_start) {
        return {};
    }
    std::reverse(route.begin(), route.end());
    return route;
}
