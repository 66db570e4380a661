// bstPolygon: a ring of Vertex records with a current vertex, and
// bstPolygonList, the owning list of polygons a triangulation returns.
#pragma once

#include <memory>
#include <vector>

#include "extensions/geometry/bst/bst_edge.h"
#include "extensions/geometry/bst/bst_ring.h"

class bstPolygon {
  public:
    // Empty: no current vertex, size 0.
    bstPolygon() = default;
    // Takes over the whole ring of `vertex` (null: empty), which becomes current.
    explicit bstPolygon(Vertex* vertex);
    // New vertices with the same points in the same order; the copy's current
    // vertex holds the point of the original's.
    bstPolygon(const bstPolygon& other);
    bstPolygon& operator=(const bstPolygon& other);
    bstPolygon(bstPolygon&& other) noexcept;
    bstPolygon& operator=(bstPolygon&& other) noexcept;
    // Deletes every vertex.
    ~bstPolygon();

    int size() const { return size_; }
    Vertex* current() const { return current_; }
    // Moves the current vertex to its next (side 0) or previous neighbour.
    void advance(int side);
    // Makes `vertex` current when it belongs to this polygon; false (nothing
    // changed) otherwise.
    bool setCurrent(Vertex* vertex);

    // The current vertex's point; a default point (index -1) when empty.
    bstPoint point() const;
    // The edge between the current vertex and the next, ordered as the
    // two-point bstEdge constructor orders; a default edge when empty.
    bstEdge edge() const;
    // A new vertex after the current one (the first of an empty polygon),
    // made current.
    Vertex* insert(const bstPoint& point);
    // Deletes the current vertex; the previous one becomes current. Nothing
    // happens to an empty polygon.
    void remove();
    // Cuts the polygon along the chord from the current vertex to b (see
    // Vertex::split): this polygon keeps the current vertex, b and the
    // vertices from b on; the returned polygon holds copies of b and of the
    // current vertex with the vertices that lay between them. Null when b is
    // not a vertex of this polygon.
    std::unique_ptr<bstPolygon> split(Vertex* b);
    // Recounts the ring from the current vertex.
    void resize();
    // Prints "index [x, y] " for each vertex from the current one in next
    // order, then a line end, to standard output ('.' as decimal point).
    void dump() const;

  private:
    void clear();
    bool holds(const Vertex* vertex) const;

    Vertex* current_ = nullptr;
    int size_ = 0;
};

// A new polygon with a, b, c inserted in this order.
std::unique_ptr<bstPolygon> triangleOf(const bstPoint& a, const bstPoint& b, const bstPoint& c);

// A list of polygons that owns them. append links a new node in after the
// window, which stays at the header, so the newest polygon comes first.
class bstPolygonList {
  public:
    bstPolygonList() = default;
    bstPolygonList(const bstPolygonList&) = delete;
    bstPolygonList& operator=(const bstPolygonList&) = delete;
    // Deletes the nodes and the polygons they hold.
    ~bstPolygonList();

    // Takes `polygon` (null is not added); returns it.
    bstPolygon* append(std::unique_ptr<bstPolygon> polygon);
    int count() const { return count_; }
    // The polygons in list order.
    std::vector<const bstPolygon*> polygons() const;

  private:
    ListNode<bstPolygon*> header_;
    bstNode* window_ = &header_;
    int count_ = 0;
};
