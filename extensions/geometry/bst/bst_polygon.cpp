/*
 * Holds a closed ring of vertices through one current vertex and a cached count, and keeps a list
 * that owns such polygons. Edits happen at the current vertex, and insert moves it on, so repeated
 * inserts lay points out in next order. The count bounds copying, printing and the membership
 * test, so it must match the ring: split recounts, and a caller that relinks vertices has to call
 * resize.
 */
#include "extensions/geometry/bst/bst_polygon.h"

#include <utility>

#include "extensions/geometry/bst/bst_debug_text.h"

bstPolygon::bstPolygon(Vertex* vertex) : current_(vertex) {
    resize();
}

bstPolygon::bstPolygon(const bstPolygon& other) {
    Vertex* source = other.current_;
    for (int i = 0; i < other.size_; ++i, source = source->neighbour(0))
        insert(source->point());
    advance(0);  // back to the copy of other's current vertex
}

bstPolygon& bstPolygon::operator=(const bstPolygon& other) {
    if (this != &other) {
        // The copy is finished before this polygon gives anything up, so a failed allocation
        // leaves it unchanged.
        bstPolygon copy(other);
        *this = std::move(copy);
    }
    return *this;
}

bstPolygon::bstPolygon(bstPolygon&& other) noexcept
    : current_(std::exchange(other.current_, nullptr)), size_(std::exchange(other.size_, 0)) {}

bstPolygon& bstPolygon::operator=(bstPolygon&& other) noexcept {
    if (this != &other) {
        clear();
        current_ = std::exchange(other.current_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

bstPolygon::~bstPolygon() {
    clear();
}

void bstPolygon::clear() {
    // Walking by the ring rather than by size_ frees every vertex even after a
    // caller has relinked them.
    if (current_) {
        while (current_->next != current_)
            delete current_->neighbour(0);
        delete current_;
    }
    current_ = nullptr;
    size_ = 0;
}

void bstPolygon::advance(int side) {
    if (current_)
        current_ = current_->neighbour(side);
}

bool bstPolygon::setCurrent(Vertex* vertex) {
    if (!holds(vertex))
        return false;
    current_ = vertex;
    return true;
}

bstPoint bstPolygon::point() const {
    return current_ ? current_->point() : bstPoint();
}

bstEdge bstPolygon::edge() const {
    return current_ ? bstEdge(current_->point(), current_->neighbour(0)->point()) : bstEdge();
}

Vertex* bstPolygon::insert(const bstPoint& point) {
    auto* vertex = new Vertex(point);
    if (current_)
        current_->insertAfter(vertex);
    current_ = vertex;
    ++size_;
    return vertex;
}

void bstPolygon::remove() {
    if (!current_)
        return;
    Vertex* gone = current_;
    // The neighbour has to be read before the delete; a lone vertex is its own neighbour, hence
    // the separate case for the last one.
    current_ = --size_ == 0 ? nullptr : gone->neighbour(1);
    delete gone;  // unlinks itself
}

bool bstPolygon::holds(const Vertex* vertex) const {
    const Vertex* v = current_;
    for (int i = 0; v && i < size_; ++i, v = v->neighbour(0)) {
        if (v == vertex)
            return true;
    }
    return false;
}

std::unique_ptr<bstPolygon> bstPolygon::split(Vertex* b) {
    if (!b || !holds(b))
        return nullptr;
    // Both rings differ in length from the old one: cutting five vertices from v0 to v3 leaves v0,
    // v3, v4 here and puts two copies with v1 and v2 in the new polygon, whose constructor counts
    // them.
    Vertex* bCopy = current_->split(b);
    resize();
    return std::make_unique<bstPolygon>(bCopy);
}

void bstPolygon::resize() {
    size_ = 0;
    if (!current_)
        return;
    const bstNode* v = current_;
    // The test comes after the step so that a lone vertex, which is its own next, counts as one.
    do {
        ++size_;
        v = v->next;
    } while (v != current_);
}

void bstPolygon::dump() const {
    std::string line;
    const Vertex* v = current_;
    for (int i = 0; i < size_; ++i, v = v->neighbour(0))
        line += std::to_string(v->index) + " [" + bstFixed1(v->x) + ", " + bstFixed1(v->y) + "] ";
    bstPrint(line + "\n");
}

std::unique_ptr<bstPolygon> triangleOf(const bstPoint& a, const bstPoint& b, const bstPoint& c) {
    auto triangle = std::make_unique<bstPolygon>();
    // Each insert goes in after the one before, so c ends up current and its next is a.
    triangle->insert(a);
    triangle->insert(b);
    triangle->insert(c);
    return triangle;
}

bstPolygonList::~bstPolygonList() {
    while (header_.next != &header_) {
        auto* node = static_cast<ListNode<bstPolygon*>*>(header_.next);
        // The node holds a plain pointer, so the polygon has to be deleted while the node can
        // still be read.
        delete node->value;
        delete node;  // unlinks itself
    }
}

bstPolygon* bstPolygonList::append(std::unique_ptr<bstPolygon> polygon) {
    if (!polygon)
        return nullptr;
    bstPolygon* held = polygon.release();
    window_->insertAfter(new ListNode<bstPolygon*>(held));
    ++count_;
    return held;
}

std::vector<const bstPolygon*> bstPolygonList::polygons() const {
    // The pointers are borrowed: the list still owns the polygons and deletes them in its
    // destructor.
    std::vector<const bstPolygon*> result;
    for (const bstNode* n = header_.next; n != &header_; n = n->next)
        result.push_back(static_cast<const ListNode<bstPolygon*>*>(n)->value);
    return result;
}
