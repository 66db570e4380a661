/*
 * Finds the route of least total length or time between two nodes of an undirected edge list. The
 * constructor builds flat adjacency lists once; run then resets the node states and keeps taking
 * the nearest unsettled node from the heap and relaxing its edges. Each improvement records the
 * node and edge it came by, and routeEdges follows those records back from the target. The work
 * budget is set only by the constructor, so repeated runs on one object share it.
 */
#include "geometry/shape/route_search.h"

#include <algorithm>
#include <cmath>

namespace {
bool isNode(int n, int nodeCount) {
    return n >= 0 && n < nodeCount;
}
}  // namespace

RouteSearch::RouteSearch(const QVector<RouteEdge>& edges, int nodeCount, bool byTime,
                         long long workLimit)
    : m_edges(edges), m_nodeCount(std::max(nodeCount, 0)), m_byTime(byTime), m_workLeft(workLimit) {
    // Adjacency lists by counting: each node's edges keep their list order.
    m_firstStep.assign(static_cast<size_t>(m_nodeCount) + 1, 0);
    // Counts go one slot up so that the running sum turns them into start offsets. With three
    // nodes and edges 0-1 and 1-2 the counts are {0, 1, 2, 1} and the sums {0, 1, 3, 4}, so node 1
    // has steps 1 and 2.
    for (const RouteEdge& e : m_edges) {
        if (!isNode(e.from, m_nodeCount) || !isNode(e.to, m_nodeCount))
            continue;
        ++m_firstStep[static_cast<size_t>(e.from) + 1];
        // A loop edge gets a single entry. The filling pass below must apply the same tests, or
        // the offsets no longer fit.
        if (e.to != e.from)
            ++m_firstStep[static_cast<size_t>(e.to) + 1];
    }
    for (size_t n = 1; n < m_firstStep.size(); ++n)
        m_firstStep[n] += m_firstStep[n - 1];
    m_steps.resize(static_cast<size_t>(m_firstStep.back()));
    std::vector<int> next(m_firstStep.begin(), m_firstStep.end() - 1);
    for (int i = 0; i < m_edges.size(); ++i) {
        const RouteEdge& e = m_edges[i];
        if (!isNode(e.from, m_nodeCount) || !isNode(e.to, m_nodeCount))
            continue;
        m_steps[static_cast<size_t>(next[static_cast<size_t>(e.from)]++)] = {i, e.to};
        if (e.to != e.from)
            m_steps[static_cast<size_t>(next[static_cast<size_t>(e.to)]++)] = {i, e.from};
    }
}

// The standard heap functions keep the greatest element in front; comparing the other way round
// puts the smallest distance there.
bool RouteSearch::later(const Queued& a, const Queued& b) {
    return a.distance > b.distance || (a.distance == b.distance && a.order > b.order);
}

void RouteSearch::init(int start, int target) {
    m_start = start;
    m_target = target;
    m_exhausted = false;
    m_states.assign(static_cast<size_t>(m_nodeCount), RouteNodeState());
    m_settled.assign(static_cast<size_t>(m_nodeCount), false);
    m_heap.clear();
    m_queuedCount = 0;
    // A start outside the graph reaches nothing, so the search ends at once.
    if (!isNode(start, m_nodeCount))
        return;
    m_states[static_cast<size_t>(start)].reached = true;
    m_heap.push_back({0.0, m_queuedCount++, start});
}

void RouteSearch::relaxFrom(int node) {
    if (!isNode(node, m_nodeCount))
        return;
    const size_t end = static_cast<size_t>(m_firstStep[static_cast<size_t>(node) + 1]);
    for (size_t i = static_cast<size_t>(m_firstStep[static_cast<size_t>(node)]); i < end; ++i) {
        // Counted before the relaxation: a limit of 2 lets two edges through and stops at the
        // third.
        if (--m_workLeft < 0) {
            m_exhausted = true;
            return;
        }
        relaxEdge(m_steps[i].edge, node, m_steps[i].other);
    }
}

void RouteSearch::relaxEdge(int edge, int node, int other) {
    if (edge < 0 || edge >= m_edges.size() || !isNode(node, m_nodeCount) ||
        !isNode(other, m_nodeCount))
        return;
    const RouteEdge& e = m_edges[edge];
    const double weight = m_byTime ? e.time : e.length;
    // Written as a negation so that NaN, which fails the comparison, is refused too.
    if (!(weight >= 0.0) || !std::isfinite(weight))
        return;
    const double x = state(node).distance + weight;
    RouteNodeState& s = m_states[static_cast<size_t>(other)];
    if (s.reached && !(x < s.distance))
        return;
    s.reached = true;
    s.distance = x;
    s.predecessor = node;
    s.edge = edge;
    // The node's earlier heap entries stay behind, stale; they are skipped
    // when they come up.
    m_heap.push_back({x, m_queuedCount++, other});
    std::push_heap(m_heap.begin(), m_heap.end(), later);
}

void RouteSearch::run(int start, int target) {
    init(start, target);
    if (start == target)
        return;
    while (!m_heap.empty() && !m_exhausted) {
        std::pop_heap(m_heap.begin(), m_heap.end(), later);
        const Queued top = m_heap.back();
        m_heap.pop_back();
        // A vector<bool> reference writes through to the stored bit; a plain bool copy would lose
        // the mark set below.
        std::vector<bool>::reference settled = m_settled[static_cast<size_t>(top.node)];
        if (settled)
            continue;
        settled = true;
        // Once the target is settled no route to it can get shorter.
        if (top.node == m_target)
            return;
        relaxFrom(top.node);
    }
}

std::vector<int> RouteSearch::routeEdges() const {
    std::vector<int> route;
    if (m_exhausted || !isNode(m_target, m_nodeCount) || !state(m_target).reached) {
        return route;
    }
    // A predecessor chain never loops with weights of at least 0; the bound
    // keeps a broken graph from walking forever all the same.
    int node = m_target;
    // A route without repeated nodes has at most nodeCount - 1 edges, so the bound cuts no valid
    // one short.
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
