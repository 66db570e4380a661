/*
 * Holds a tree's nodes and coordinates and removes nodes in one pass. destroy gathers the doomed
 * set first, then clears it from the survivors' lists and links, and frees the memory last.
 */
#include "geometry/bsp/bsp_tree.h"

#include <algorithm>
#include <unordered_set>

bsptree::bsptree() = default;
bsptree::~bsptree() = default;

Point3d* bsptree::keepCoordinates(const Point3d& p) {
    // Growing a deque at its end leaves earlier elements where they are, so pointers handed out
    // before stay valid; a vector could move them.
    m_coordinates.push_back(p);
    return &m_coordinates.back();
}

void bsptree::destroy(const QVector<bspnode*>& nodes) {
    std::unordered_set<const bspnode*> doomed;
    for (bspnode* node : nodes) {
        if (!node || &node->tree() != this || !doomed.insert(node).second)
            continue;
        // A bucket table belongs to its node alone.
        if (bspnode* buckets = node->bucketNode()) {
            doomed.insert(buckets);
            for (int i = 0; i < buckets->size(); ++i)
                doomed.insert(buckets->at(i));
        }
    }
    if (doomed.empty())
        return;
    const auto isDoomed = [&doomed](const bspnode* n) { return doomed.count(n) != 0; };
    std::vector<std::unique_ptr<bspnode>> kept;
    // Doomed nodes wait here until the function returns, when no survivor refers to them and
    // m_nodes holds only the survivors.
    std::vector<std::unique_ptr<bspnode>> freed;
    kept.reserve(m_nodes.size());
    for (std::unique_ptr<bspnode>& owned : m_nodes) {
        if (isDoomed(owned.get())) {
            freed.push_back(std::move(owned));
            continue;
        }
        bspnode& n = *owned;
        n.erase(std::remove_if(n.begin(), n.end(), isDoomed), n.end());
        for (bspnode** link : {&n.parent, &n.firstChild, &n.secondChild, &n.m_buckets}) {
            if (isDoomed(*link))
                *link = nullptr;
        }
        kept.push_back(std::move(owned));
    }
    m_nodes.swap(kept);
}
