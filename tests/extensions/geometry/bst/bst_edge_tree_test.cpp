#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>
#include <vector>

#include "extensions/geometry/bst/bst_ordered_tree.h"

namespace {

bstPoint at(double x, double y) {
    return bstPoint(x, y, 0);
}

struct EdgeLess {
    bool operator()(const bstEdge* e, const bstEdge* f) const { return e->less(*f); }
};

// The values from first() on, once round.
template <class T>
std::vector<T> walk(bstOrderedTree<T>& tree) {
    std::vector<T> values;
    const T start = tree.first();
    if (!start)
        return values;
    T v = start;
    do {
        values.push_back(v);
        v = tree.next();
    } while (v != start && values.size() < 100000);
    return values;
}

// Random inserts, finds and removals on edges of a small grid (so equal edges
// come up), checked against std::set after every step.
TEST(BstEdgeTree, MatchesAnOrderedSet) {
    std::mt19937 random(4848);
    std::uniform_int_distribution<int> coordinate(0, 4);
    std::uniform_int_distribution<int> operation(0, 9);
    std::deque<bstEdge> edges;  // the values outlive the tree
    bstEdgeTree tree;
    std::set<const bstEdge*, EdgeLess> reference;
    for (int step = 0; step < 3000; ++step) {
        edges.push_back(bstEdge::directed(at(coordinate(random), coordinate(random)),
                                          at(coordinate(random), coordinate(random))));
        bstEdge* edge = &edges.back();
        const auto held = reference.find(edge);
        const int op = operation(random);
        if (op < 5) {
            bstEdge* inserted = tree.insert(edge);
            if (held == reference.end()) {
                EXPECT_EQ(inserted, edge);
                reference.insert(edge);
            } else {
                EXPECT_EQ(inserted, nullptr);  // an equal edge is held already
            }
        } else if (op < 7) {
            EXPECT_EQ(tree.find(edge), held == reference.end() ? nullptr : *held);
        } else if (op < 9) {
            tree.remove(edge);
            if (held != reference.end())
                reference.erase(held);
        } else {
            const bstEdge* least = tree.removeMin();
            if (reference.empty()) {
                EXPECT_EQ(least, nullptr);
            } else {
                EXPECT_EQ(least, *reference.begin());
                reference.erase(reference.begin());
            }
        }
        ASSERT_EQ(tree.isEmpty(), reference.empty());
        if (step % 50 == 0) {
            const std::vector<bstEdge*> order = walk(tree);
            ASSERT_TRUE(std::equal(order.begin(), order.end(), reference.begin(), reference.end()))
                << step;
        }
    }
    while (const bstEdge* least = tree.removeMin()) {
        ASSERT_EQ(least, *reference.begin());
        reference.erase(reference.begin());
    }
    EXPECT_TRUE(reference.empty());
    EXPECT_TRUE(tree.isEmpty());
}

TEST(BstEdgeTree, WindowFollowsFindsInsertsAndRemovals) {
    bstEdgeTree tree;
    EXPECT_TRUE(tree.isEmpty());
    EXPECT_EQ(tree.first(), nullptr);
    EXPECT_EQ(tree.next(), nullptr);
    EXPECT_EQ(tree.removeMin(), nullptr);
    EXPECT_EQ(tree.insert(nullptr), nullptr);
    EXPECT_EQ(tree.find(nullptr), nullptr);

    std::vector<bstEdge> edges;
    for (int i = 0; i < 5; ++i)
        edges.push_back(bstEdge::directed(at(i, 0), at(i, 1)));
    for (int i : {3, 0, 4, 1, 2})
        tree.insert(&edges[i]);
    EXPECT_EQ(tree.next(), &edges[3]);  // the window was on 2, the last inserted

    EXPECT_EQ(tree.find(&edges[1]), &edges[1]);
    EXPECT_EQ(tree.next(), &edges[2]);
    bstEdge absent = bstEdge::directed(at(9, 9), at(9, 8));
    EXPECT_EQ(tree.find(&absent), nullptr);
    EXPECT_EQ(tree.next(), &edges[3]);  // a failed find leaves the window

    tree.remove(&edges[3]);  // the window's node: it moves back to 2
    EXPECT_EQ(tree.next(), &edges[4]);
    EXPECT_EQ(tree.next(), &edges[0]);  // wraps past the header
    tree.remove(&absent);

    EXPECT_EQ(tree.removeMin(), &edges[0]);  // the window goes to the header
    EXPECT_EQ(tree.next(), &edges[1]);
    const std::vector<bstEdge*> left = walk(tree);
    EXPECT_EQ(left, (std::vector<bstEdge*>{&edges[1], &edges[2], &edges[4]}));
}

// Points in key order, from a ring fed in sorted order (the worst case of an
// unbalanced tree); deleting it must not recurse through its depth.
TEST(BstEdgeTree, PointRingKeepsKeyOrderForSortedInput) {
    std::vector<bstPoint> points;
    for (int i = 0; i < 50000; ++i)
        points.emplace_back(i / 100, i % 100, 0);
    {
        bstPointRing ring;
        for (bstPoint& p : points)
            ring.insert(&p);
        bstPoint twin(3, 7, 0);
        EXPECT_EQ(ring.insert(&twin), nullptr);
        EXPECT_EQ(ring.find(&twin), &points[307]);
        const std::vector<bstPoint*> order = walk(ring);
        ASSERT_EQ(order.size(), points.size());
        for (size_t i = 0; i < order.size(); ++i)
            ASSERT_EQ(order[i], &points[i]);
    }
    bstPointRing reversed;
    for (auto p = points.rbegin(); p != points.rend(); ++p)
        reversed.insert(&*p);
    EXPECT_EQ(reversed.first(), &points[0]);
    EXPECT_EQ(reversed.removeMin(), &points[0]);
    EXPECT_EQ(reversed.first(), &points[1]);
}

}  // namespace
