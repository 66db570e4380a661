/*
 * Exercises circular doubly linked nodes, the polygon built on such a ring of vertices, and the
 * list that owns polygons. Rings are read back as sequences of integer indices, so membership and
 * order are compared at once. A polygon is read starting at its current vertex; the tests
 * therefore place that vertex with advance() or setCurrent(), or rely on an insert making the new
 * vertex current. The cases build up from raw links through cuts and copies to ownership.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "extensions/geometry/bst/bst_polygon.h"
#include "tests/extensions/geometry/bst/bst_fixtures.h"

namespace {

using bsttest::pointsOf;

bstPoint at(double x, double y, int index = -1) {
    return bstPoint(Point3d(x, y, 0), index);
}

// The indices of the polygon's points from its current vertex.
std::vector<int> indices(const bstPolygon& polygon) {
    std::vector<int> result;
    for (const bstPoint& p : pointsOf(polygon))
        result.push_back(p.index);
    return result;
}

// A ring node carrying a number, to read rings back.
struct Numbered : bstNode {
    explicit Numbered(int n) : n(n) {}
    int n;
};

// The numbers met going round from `start` by next, and by previous.
std::pair<std::vector<int>, std::vector<int>> around(const Numbered* start) {
    std::vector<int> forward, backward;
    const bstNode* v = start;
    // The cap of 20 ends the walk on a ring whose links never lead back to start, so broken links
    // show up as a wrong list and not as a hang.
    do {
        forward.push_back(static_cast<const Numbered*>(v)->n);
        v = v->next;
    } while (v != start && forward.size() < 20);
    // When the next links close, v is back at start here, so both lists begin with the same node.
    do {
        backward.push_back(static_cast<const Numbered*>(v)->n);
        v = v->previous;
    } while (v != start && backward.size() < 20);
    return {forward, backward};
}

TEST(BstRing, LinksUnlinksAndSplices) {
    std::vector<std::unique_ptr<Numbered>> nodes;
    for (int n = 0; n < 6; ++n)
        nodes.push_back(std::make_unique<Numbered>(n));
    Numbered* const a = nodes[0].get();
    EXPECT_EQ(around(a).first, std::vector<int>{0});
    // insertAfter returns the node it linked in. Inserting 2 and then 1, both directly after 0,
    // gives 0, 1, 2.
    EXPECT_EQ(a->insertAfter(nodes[2].get()), nodes[2].get());
    a->insertAfter(nodes[1].get());
    EXPECT_EQ(around(a).first, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(around(a).second, (std::vector<int>{0, 2, 1}));

    // An unlinked node must become a ring of its own, not keep pointers into the ring it left; the
    // walk from node 1 below meets only itself.
    nodes[1]->unlink();
    EXPECT_EQ(around(a).first, (std::vector<int>{0, 2}));
    EXPECT_EQ(around(nodes[1].get()).first, std::vector<int>{1});

    // Splicing nodes of two rings joins them...
    nodes[3]->insertAfter(nodes[4].get());
    // The outcome is that of both nodes exchanging successors: 0 led to 2 and 3 to 4, and now 0
    // leads to 4 and 3 to 2. Exchanging again restores the two rings, which is why the same call
    // also splits.
    a->splice(nodes[3].get());
    EXPECT_EQ(around(a).first, (std::vector<int>{0, 4, 3, 2}));
    EXPECT_EQ(around(a).second, (std::vector<int>{0, 2, 3, 4}));
    // ...and splicing two nodes of one ring splits it again.
    a->splice(nodes[3].get());
    EXPECT_EQ(around(a).first, (std::vector<int>{0, 2}));
    EXPECT_EQ(around(nodes[3].get()).first, (std::vector<int>{3, 4}));

    // A node deleted while in a ring leaves it whole.
    a->insertAfter(nodes[5].get());
    // Destroying the node has to relink its neighbours, or 0 would still point at freed memory.
    // The nodes left in the vector rely on this too when it destroys them one by one.
    nodes[5].reset();
    EXPECT_EQ(around(a).first, (std::vector<int>{0, 2}));
}

TEST(BstRing, VertexSplitCutsAlongTheChord) {
    // A hexagon 0..5; cutting from 1 to 4 keeps 1, 4, 5, 0 and gives the
    // other ring copies of 4 and 1 round 2 and 3.
    bstPolygon hexagon;
    std::vector<Vertex*> v;
    for (int i = 0; i < 6; ++i)
        v.push_back(hexagon.insert(at(i, i * i % 5, i)));
    EXPECT_EQ(v[2]->neighbour(0), v[3]);
    EXPECT_EQ(v[2]->neighbour(1), v[1]);
    EXPECT_EQ(v[2]->point().index, 2);

    // Both rings need the two ends of the chord, so the six vertices become eight. The returned
    // vertex is the copy of 4, which is followed by the copy of 1.
    Vertex* copy = v[1]->split(v[4]);
    bstPolygon other(copy);
    EXPECT_EQ(indices(other), (std::vector<int>{4, 1, 2, 3}));
    EXPECT_NE(other.current(), v[4]);
    // The cut was made through a vertex and not through the polygon, so the polygon's current
    // vertex and size are brought up to date before it is read.
    hexagon.setCurrent(v[1]);
    hexagon.resize();
    EXPECT_EQ(indices(hexagon), (std::vector<int>{1, 4, 5, 0}));
}

TEST(BstPolygon, InsertRemoveAndReadBack) {
    bstPolygon polygon;
    EXPECT_EQ(polygon.size(), 0);
    EXPECT_EQ(polygon.point().index, -1);  // defaults when empty
    EXPECT_EQ(polygon.edge().org.index, -1);
    polygon.remove();  // nothing to remove
    polygon.advance(0);
    EXPECT_EQ(polygon.current(), nullptr);

    polygon.insert(at(5, 0, 0));
    polygon.insert(at(0, 0, 1));
    polygon.insert(at(0, 5, 2));
    EXPECT_EQ(polygon.size(), 3);
    EXPECT_EQ(indices(polygon), (std::vector<int>{2, 0, 1}));  // the newest is current
    // The edge to the next vertex, its ends in lexicographic order.
    const bstEdge edge = polygon.edge();
    EXPECT_EQ(edge.org.index, 2);
    EXPECT_EQ(edge.dest.index, 0);
    // Direction 1 steps to the previous vertex, from 2 to 1. Points 1 (0, 0) and 2 (0, 5) tie in
    // x, so y orders the ends of this edge.
    polygon.advance(1);
    EXPECT_EQ(polygon.edge().org.index, 1);
    EXPECT_EQ(polygon.edge().dest.index, 2);

    polygon.remove();  // vertex 1 goes, vertex 0 (previous) becomes current
    EXPECT_EQ(indices(polygon), (std::vector<int>{0, 2}));
    polygon.remove();
    polygon.remove();
    EXPECT_EQ(polygon.size(), 0);
    EXPECT_EQ(polygon.current(), nullptr);
    // A polygon emptied by removals must accept a first vertex again, just like a new one.
    const Vertex* again = polygon.insert(at(1, 1, 9));
    EXPECT_EQ(again, polygon.current());
    EXPECT_EQ(indices(polygon), std::vector<int>{9});
}

TEST(BstPolygon, CopiesAreDeepAndMovesTakeTheRing) {
    bstPolygon original;
    for (int i = 0; i < 4; ++i)
        original.insert(at(i, -i, i));
    // The last insert left 3 current; one step forward wraps round to 0.
    original.advance(0);
    const bstPolygon copy(original);
    EXPECT_EQ(indices(copy), indices(original));
    original.remove();
    original.insert(at(7, 7, 7));
    EXPECT_EQ(indices(copy), (std::vector<int>{0, 1, 2, 3}));  // untouched by the original

    bstPolygon assigned;
    assigned.insert(at(9, 9, 9));
    assigned = copy;
    EXPECT_EQ(indices(assigned), (std::vector<int>{0, 1, 2, 3}));
    // Self-assignment has to leave the ring intact: freeing the old vertices before copying them
    // would lose all four.
    assigned = *&assigned;
    EXPECT_EQ(assigned.size(), 4);

    bstPolygon moved(std::move(assigned));
    EXPECT_EQ(indices(moved), (std::vector<int>{0, 1, 2, 3}));
    // The source of a move is promised to be empty, which is more than the valid but unspecified
    // state standard library types give.
    EXPECT_EQ(assigned.size(), 0);
    EXPECT_EQ(assigned.current(), nullptr);
    bstPolygon target;
    target.insert(at(1, 2, 3));
    target = std::move(moved);
    EXPECT_EQ(indices(target), (std::vector<int>{0, 1, 2, 3}));
}

TEST(BstPolygon, SplitKeepsTheChordAndRefusesForeignVertices) {
    bstPolygon square;
    std::vector<Vertex*> v;
    for (const bstPoint& p : {at(0, 0, 0), at(0, 10, 1), at(10, 10, 2), at(10, 0, 3)})
        v.push_back(square.insert(p));
    square.setCurrent(v[0]);
    // The square keeps 0, 2, 3 and the new polygon gets 1 with its own copies of 2 and 0, so each
    // side is closed by the chord.
    const std::unique_ptr<bstPolygon> half = square.split(v[2]);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(indices(square), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(indices(*half), (std::vector<int>{2, 0, 1}));

    bstPolygon stranger;
    Vertex* foreign = stranger.insert(at(1, 1, 8));
    // A vertex of another ring is refused without side effects: the size stays 3 and the current
    // vertex stays v[0], as checked below.
    EXPECT_EQ(square.split(foreign), nullptr);
    EXPECT_EQ(square.split(nullptr), nullptr);
    EXPECT_EQ(square.size(), 3);
    EXPECT_FALSE(square.setCurrent(foreign));
    EXPECT_EQ(square.current(), v[0]);
    EXPECT_EQ(bstPolygon().split(foreign), nullptr);
}

TEST(BstPolygon, DumpPrintsFromTheCurrentVertex) {
    bstPolygon polygon;
    polygon.insert(at(0, 0.25, 4));
    polygon.insert(at(-3.5, 12, 5));
    polygon.advance(0);
    testing::internal::CaptureStdout();
    polygon.dump();
    bstPolygon().dump();
    // One decimal is printed, and 0.25, an exact tie in binary, comes out as 0.2. The second
    // newline is the whole output of the empty polygon.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "4 [0.0, 0.2] 5 [-3.5, 12.0] \n\n");
}

TEST(BstPolygon, TrianglesAndTheOwningList) {
    const std::unique_ptr<bstPolygon> triangle = triangleOf(at(0, 0, 1), at(1, 0, 2), at(0, 1, 3));
    triangle->advance(0);
    EXPECT_EQ(indices(*triangle), (std::vector<int>{1, 2, 3}));

    bstPolygonList list;
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(list.polygons().empty());
    // All three corners carry the index i, so point().index identifies a triangle whichever corner
    // is current.
    for (int i = 0; i < 3; ++i)
        list.append(triangleOf(at(i, 0, i), at(i + 1, 0, i), at(i, 1, i)));
    // A null polygon is not stored, so the count stays at 3.
    EXPECT_EQ(list.append(nullptr), nullptr);
    EXPECT_EQ(list.count(), 3);
    std::vector<int> order;
    for (const bstPolygon* p : list.polygons())
        order.push_back(p->point().index);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));  // newest first: the window stays
    // The list frees the polygons and their vertices (the leak checker sees).
}

}  // namespace
