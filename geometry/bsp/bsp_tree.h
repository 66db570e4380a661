// bsptree: the arena of one spatial tree. It creates and owns every node,
// primitive and coordinate triple of the tree, so item lists, parents and
// shared coordinates never own and never dangle: destroying a node takes it
// out of every list and pointer first, and coordinates live as long as the
// arena. Splines whose segments a tree holds must outlive it.
#pragma once

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/bsp/bsp_node.h"

class bsptree {
  public:
    bsptree();
    ~bsptree();
    bsptree(const bsptree&) = delete;
    bsptree& operator=(const bsptree&) = delete;

    // A new node of class T, built with its constructor arguments after the
    // key, e.g. create<bspedge>(a, b, parent); a root is create<bspnode>(nullptr).
    template <class T, class... Args>
    T* create(Args&&... args) {
        auto node = std::make_unique<T>(bspkey(*this), std::forward<Args>(args)...);
        T* made = node.get();
        m_nodes.push_back(std::move(node));
        return made;
    }
    // A coordinate triple held by the arena (stable address) holding `p`.
    Point3d* keepCoordinates(const Point3d& p);
    // Takes the nodes (and their bucket tables) out of every item list and
    // every parent, child and bucket pointer of the arena, then frees them.
    // Null and foreign pointers are ignored. Linear in the arena's size.
    void destroy(const QVector<bspnode*>& nodes);
    void destroy(bspnode* node) { destroy(QVector<bspnode*>{node}); }
    // The nodes the arena holds, in no particular order.
    int nodeCount() const { return static_cast<int>(m_nodes.size()); }
    bspnode* node(int i) const { return m_nodes[static_cast<size_t>(i)].get(); }

  private:
    std::vector<std::unique_ptr<bspnode>> m_nodes;
    std::deque<Point3d> m_coordinates;
};
