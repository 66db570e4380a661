/*
 * Checks the nodes that carry geometry (points, edges and spline segments) and the ray-triangle
 * test. Points hold coordinates that several nodes may share, edges list two points, and segments
 * refer to a knot of a spline that lives outside the tree. A cut shortens the node it is called
 * on, adds the remainder to the parent's list and makes both pieces share the cutting point; for a
 * segment it also inserts a knot into the spline. Most cases call intersect or splitAt directly,
 * while a few go through insertIntoTree and then intersectLeaves.
 */
#include <gtest/gtest.h>

#include "geometry/bsp/bsp_edge.h"
#include "geometry/bsp/bsp_segment.h"
#include "geometry/bsp/bsp_tree.h"
#include "geometry/bsp/bsp_tree_walks.h"
#include "geometry/math/ray3d.h"
#include "tests/geometry/bsp/bsp_fixtures.h"
#include "tests/geometry/spline_fixtures.h"

namespace {

using bsp_test::emptyRoot;
using bsp_test::expectPoint;

// The edges (type EdgeKind) listed by `node`.
QVector<bspedge*> edgesOf(const bspnode* node) {
    // Keeps the order of the node's list. The tests below rely on that when they take edges[1] as
    // the piece a cut has added after the original edge.
    QVector<bspedge*> edges;
    for (bspnode* item : *node) {
        if (item->type() == bspnode::EdgeKind)
            edges.append(static_cast<bspedge*>(item));
    }
    return edges;
}

struct SameCase {
    Point3d other;
    bool same;
};

TEST(BspPoint, SameWithinOneHundredthOnEachAxis) {
    const SameCase cases[] = {
        {{0.005, -0.009, 0.0099}, true},
        {{0.01, 0, 0}, false},
        {{0, 0, -0.01}, false},
    };
    bsptree tree;
    bsppoint* origin = tree.create<bsppoint>(Point3d(0, 0, 0), nullptr);
    for (const SameCase& c : cases) {
        bsppoint* other = tree.create<bsppoint>(c.other, nullptr);
        EXPECT_EQ(origin->isSame(other), c.same) << c.other.x << " " << c.other.z;
        // Identity means sharing the coordinates, not having close values, so even the point that
        // counts as the same fails here.
        EXPECT_FALSE(origin->isIdentical(other));
    }
    bsppoint* sharing = tree.create<bsppoint>(nullptr);
    sharing->assign(origin);
    EXPECT_TRUE(origin->isIdentical(sharing));
    sharing->moveTo(1, 2, 3);
    expectPoint(*origin->coordinates(), {1, 2, 3});  // the coordinates are shared
}

// Nodes can exist before they are given a place. Queries and cuts on them have to answer false or
// null instead of following a missing pointer, and two bare points are neither the same nor
// identical to each other.
TEST(BspPrimitives, WithoutCoordinatesTheyAnswerFalseOrNull) {
    bsptree tree;
    bspnode* root = emptyRoot(tree);
    bsppoint* bare = tree.create<bsppoint>(nullptr);
    bsppoint* placed = tree.create<bsppoint>(Point3d(1, 1, 0), nullptr);
    bspedge* emptyEdge = tree.create<bspedge>(nullptr);
    // With no knots in the spline, knot index 0 is already out of range for the segment made from
    // it.
    Spline empty;
    bspsegment* segment = tree.create<bspsegment>(&empty, 0, nullptr);

    EXPECT_FALSE(bare->overlaps(root));
    EXPECT_FALSE(bare->isSame(tree.create<bsppoint>(nullptr)));
    EXPECT_FALSE(bare->isIdentical(tree.create<bsppoint>(nullptr)));
    EXPECT_FALSE(placed->isSame(bare));
    EXPECT_EQ(bare->vertex(0), nullptr);
    EXPECT_EQ(emptyEdge->size(), 2);
    EXPECT_FALSE(emptyEdge->overlaps(root));
    EXPECT_FALSE(emptyEdge->intersect(placed, true));
    EXPECT_FALSE(emptyEdge->splitAt(placed, 0.5));
    EXPECT_EQ(emptyEdge->vertex(0), nullptr);
    EXPECT_FALSE(segment->overlaps(root));
    EXPECT_FALSE(segment->intersect(placed, true));
    EXPECT_EQ(segment->vertex(0), nullptr);
    EXPECT_EQ(segment->vertex(7), nullptr);
    insertIntoTree(root, emptyEdge, true);
    EXPECT_FALSE(root->box().containsXY({-30, 0, 0}));  // the empty edge did not grow it
}

TEST(BspEdge, APointOnTheEdgeCutsIt) {
    for (const bool snap : {false, true}) {
        bsptree tree;
        bspnode* root = emptyRoot(tree);
        bspedge* edge = tree.create<bspedge>(Point3d(0, 0, 0), Point3d(10, 0, 0), root);
        if (snap)
            edge->addFlags(bspnode::kSnapToEdge);
        insertIntoTree(root, edge, false);
        bsppoint* off = tree.create<bsppoint>(Point3d(5, 0.002, 0), nullptr);
        // Tried while the edge is still whole: 0.002 off the line is too far, whereas the 0.0005
        // of the next point is close enough.
        EXPECT_FALSE(edge->intersect(off, true));
        bsppoint* on = tree.create<bsppoint>(Point3d(5, 0.0005, 0), nullptr);
        EXPECT_TRUE(edge->intersect(on, true));
        // The edge keeps its start and is shortened to end at the very node passed in, not at a
        // copy of it.
        EXPECT_EQ(edge->end(), on);
        expectPoint(*on->coordinates(), {5, snap ? 0.0 : 0.0005, 0});
        const QVector<bspedge*> edges = edgesOf(root);
        ASSERT_EQ(edges.size(), 2);
        EXPECT_EQ(edges[1]->start(), on);
        expectPoint(*edges[1]->end()->coordinates(), {10, 0, 0});
        EXPECT_EQ(edges[1]->flagWord(), edge->flagWord());  // the piece takes the flags
        expectPoint(edge->box().max, {10, 0, 0});           // the box is kept
        EXPECT_TRUE(edge->intersect(on, true));             // an end node: true, no cut
        EXPECT_EQ(edgesOf(root).size(), 2);
    }
}

// The diagonals y = x and y = 10 - x meet at (5, 5). One call cuts both edges, which gives four
// pieces that refer to a single point node.
TEST(BspEdge, CrossingEdgesAreCutAtOneSharedPoint) {
    bsptree tree;
    bspnode* root = emptyRoot(tree);
    bspedge* a = tree.create<bspedge>(Point3d(0, 0, 0), Point3d(10, 10, 0), root);
    bspedge* b = tree.create<bspedge>(Point3d(0, 10, 0), Point3d(10, 0, 0), root);
    insertIntoTree(root, a, false);
    insertIntoTree(root, b, false);
    EXPECT_TRUE(a->intersect(b, true));
    const QVector<bspedge*> edges = edgesOf(root);
    ASSERT_EQ(edges.size(), 4);
    bsppoint* middle = a->end();
    expectPoint(*middle->coordinates(), {5, 5, 0});
    for (bspedge* e : edges)
        EXPECT_TRUE(e->start() == middle || e->end() == middle);
    EXPECT_TRUE(a->intersect(b, true));  // they now share an end node
    EXPECT_EQ(edgesOf(root).size(), 4);
}

// The point and the parameter t are passed to splitAt separately and need not agree, so a case can
// spoil one and leave the other acceptable.
struct RefusedSplit {
    const char* what;
    Point3d from, to, at;
    double t;
};

TEST(BspEdge, SplitsAreRefusedAtTheEndsAndOnShortEdges) {
    const RefusedSplit cases[] = {
        {"t at 0", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, 1e-11},
        {"t at 1", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, 1 - 1e-11},
        {"point near the start", {0, 0, 0}, {10, 0, 0}, {0.0009, 0.0009, 0}, 0.5},
        {"point near the end", {0, 0, 0}, {10, 0, 0}, {9.9995, 0, 0}, 0.5},
        {"edge shorter than 0.01", {0, 0, 0}, {0.009, 0, 0}, {0.0045, 0.002, 0}, 0.5},
    };
    for (const RefusedSplit& c : cases) {
        bsptree tree;
        bspedge* edge = tree.create<bspedge>(c.from, c.to, nullptr);
        bsppoint* end = edge->end();
        // In the third case the point is 0.0009 from the start on each axis, about 0.00127 in a
        // straight line, and is refused although t = 0.5 is well inside the edge.
        EXPECT_FALSE(edge->splitAt(tree.create<bsppoint>(c.at, nullptr), c.t)) << c.what;
        EXPECT_EQ(edge->end(), end) << c.what;
    }
    bsptree tree;
    bspedge* edge = tree.create<bspedge>(Point3d(0, 0, 0), Point3d(10, 0, 0), nullptr);
    // The edge's own end node and a null point are refused as well, even with a t in the middle.
    EXPECT_FALSE(edge->splitAt(edge->end(), 0.5));
    EXPECT_FALSE(edge->splitAt(nullptr, 0.5));
}

// The two edges meet at (10, 0) through separate end nodes. The answer is true although nothing is
// cut, so the node count must return to its earlier value or each such touch would leave a stray
// point in the tree.
TEST(BspEdge, UnsplitCrossingPointIsFreed) {
    bsptree tree;
    bspedge* a = tree.create<bspedge>(Point3d(0, 0, 0), Point3d(10, 0, 0), nullptr);
    bspedge* b = tree.create<bspedge>(Point3d(10, 0, 0), Point3d(10, 10, 0), nullptr);
    const int before = tree.nodeCount();
    EXPECT_TRUE(a->intersect(b, true));  // touching at the ends: a crossing, no cut
    EXPECT_EQ(tree.nodeCount(), before);
}

TEST(BspTree, IntersectingLeavesGivesTheSameResultInEitherOrder) {
    for (const bool pointFirst : {true, false}) {
        bsptree tree;
        bspnode* root = emptyRoot(tree);
        bspedge* edge = tree.create<bspedge>(Point3d(0, 0, 0), Point3d(10, 0, 0), root);
        bsppoint* point = tree.create<bsppoint>(Point3d(4, 0.0004, 0), root);
        insertIntoTree(root, pointFirst ? static_cast<bspnode*>(point) : edge, false);
        insertIntoTree(root, pointFirst ? static_cast<bspnode*>(edge) : point, false);
        intersectLeaves(root);
        // The listed point itself becomes the edge's end in both orders, so the result does not
        // depend on which node starts the intersection.
        EXPECT_EQ(edge->end(), point) << pointFirst;
        EXPECT_EQ(edgesOf(root).size(), 2) << pointFirst;
    }
}

// Vertices 0 to 3 are addresses inside the spline's knots: start point, its outgoing handle, the
// next knot's incoming handle and the next point. Writing through them changes the spline. Vertex
// 4, like vertex -1, is the curve's middle at t = 0.5, kept by the segment itself.
TEST(BspSegment, VerticesAreTheSplinesKnotsInPlace) {
    Spline s = spline_test::curvedOpen();
    bsptree tree;
    bspsegment* segment = tree.create<bspsegment>(&s, 0, nullptr);
    EXPECT_EQ(segment->vertex(0), &s.knot(0).point);
    EXPECT_EQ(segment->vertex(1), &s.knot(0).outVec);
    EXPECT_EQ(segment->vertex(2), &s.knot(1).inVec);
    EXPECT_EQ(segment->vertex(3), &s.knot(1).point);
    EXPECT_EQ(segment->vertex(4), segment->coordinates());
    expectPoint(*segment->coordinates(), s.segment(0).pointAt(0.5));
    EXPECT_NEAR(segment->radius, 10, 0.01);
    ASSERT_EQ(segment->size(), 2);
    expectPoint(*segment->vertex(-1), s.segment(0).pointAt(0.5));
    bspsegment* last = tree.create<bspsegment>(&s, s.count() - 1, nullptr);
    EXPECT_EQ(last->vertex(2), nullptr);  // no knot after the last of an open spline
    EXPECT_EQ(last->coordinates(), nullptr);

    bspsegment* unplaced = tree.create<bspsegment>(&s, nullptr);
    EXPECT_EQ(unplaced->knotIndex, 0);
    EXPECT_EQ(unplaced->vertex(0), &s.knot(0).point);
}

// Segments find their geometry by knot index, so inserting a knot makes the later indices stale.
// The new knot takes index 2; the segment that had 2 must move to 3, while those at 0 and 1 stay.
TEST(BspSegment, ACrossingCutGivesTheSplineAKnotAndRenumbersTheOthers) {
    // Three straight segments; an edge crosses the middle one at (15, 0).
    Spline s = spline_test::polyline({{0, 5, 0}, {10, 5, 0}, {20, -5, 0}, {30, -5, 0}});
    bsptree tree;
    bspnode* root = tree.create<bspnode>(nullptr);
    insertSplineSegments(root, &s);
    // These pointers are taken before the cut and used after it: a cut keeps the existing nodes
    // and adds one for the new piece.
    bspsegment* first = static_cast<bspsegment*>(root->at(0));
    bspsegment* middle = static_cast<bspsegment*>(root->at(1));
    bspsegment* last = static_cast<bspsegment*>(root->at(2));
    // Listed elsewhere only: still renumbered.
    bspnode* elsewhere = tree.create<bspnode>(nullptr);
    bspsegment* loose = tree.create<bspsegment>(&s, 2, elsewhere);
    elsewhere->append(loose);

    bspedge* edge = tree.create<bspedge>(Point3d(15, -10, 0), Point3d(15, 10, 0), root);
    insertIntoTree(root, edge, false);
    EXPECT_TRUE(middle->intersect(edge, true));

    ASSERT_EQ(s.count(), 5);
    const Knot& knot = s.knot(2);
    expectPoint(knot.point, {15, 0, 0});
    EXPECT_EQ(knot.flagWord(), Flag::Selected);
    EXPECT_EQ(knot.type, Knot::Aligned);
    EXPECT_NEAR(s.knot(4).parameter, 1.0, 1e-12);  // the cache was rebuilt
    EXPECT_EQ(first->knotIndex, 0);
    EXPECT_EQ(middle->knotIndex, 1);
    EXPECT_EQ(last->knotIndex, 3);
    EXPECT_EQ(loose->knotIndex, 3);

    // The new piece is recognised as the segment in the root that is none of the three known
    // before the cut.
    bspsegment* second = nullptr;
    for (bspnode* item : *root) {
        if (item->type() == bspnode::SegmentKind && item != first && item != middle && item != last)
            second = static_cast<bspsegment*>(item);
    }
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->knotIndex, 2);
    // The pieces of both share the crossing point.
    EXPECT_EQ(middle->item(1), edge->end());
    EXPECT_EQ(second->item(0), edge->end());
    // The shortened segment reads its end from the spline, so this holds only if its index and the
    // inserted knot agree.
    expectPoint(middle->segment().p1, {15, 0, 0});
    expectPoint(second->segment().p1, {20, -5, 0});
}

// The first two cases would leave pieces of 0.04 and 0.03 on a segment of length 10. The third has
// a t practically at 0, and the last a point 0.0005 from the start with a harmless t.
TEST(BspSegment, ShortHalvesAndEndsAreNotCut) {
    Spline s = spline_test::polyline({{0, 0, 0}, {10, 0, 0}});
    bsptree tree;
    bspsegment* segment = tree.create<bspsegment>(&s, 0, nullptr);
    const struct {
        Point3d at;
        double t;
    } refused[] = {
        {{0.04, 0, 0}, 0.004}, {{9.97, 0, 0}, 0.997}, {{5, 0, 0}, 1e-11}, {{0.0005, 0, 0}, 0.5}};
    for (const auto& c : refused)
        EXPECT_FALSE(segment->splitAt(tree.create<bsppoint>(c.at, nullptr), c.t)) << c.at.x;
    EXPECT_EQ(s.count(), 2);
    bsppoint* near = tree.create<bsppoint>(Point3d(5, 0.0009, 0), nullptr);
    EXPECT_TRUE(segment->intersect(near, true));
    EXPECT_EQ(s.count(), 3);
    // After the cut the segment still covers x from 0 to 5, so the point at x = 2 is refused for
    // its offset of 0.01, not for lying beyond the end.
    EXPECT_FALSE(segment->intersect(tree.create<bsppoint>(Point3d(2, 0.01, 0), nullptr), true));
}

TEST(BspSegment, ACurveCrossingAnEdgeTwiceIsCutAtBothCrossings) {
    // A lopsided arch from (0, -2) over the x axis down to (10, -2), crossing
    // it twice.
    Spline s;
    s.insertKnot(spline_test::smoothKnot({0, -2, 0}, {-1, -6, 0}, {1, 6, 0}));
    s.insertKnot(spline_test::smoothKnot({10, -2, 0}, {-3, 6, 0}, {3, -6, 0}));
    s.updateLengths();
    // Taken before the cuts, because afterwards segment 0 of the spline is just the first piece.
    const BezierSegment original = s.segment(0);
    bsptree tree;
    bspnode* root = emptyRoot(tree);
    insertSplineSegments(root, &s);
    bspedge* edge = tree.create<bspedge>(Point3d(-5, 0, 0), Point3d(15, 0, 0), root);
    insertIntoTree(root, edge, false);
    intersectLeaves(root);

    // Two cuts turn 2 knots into 4, one curve segment into three and one edge into three.
    ASSERT_EQ(s.count(), 4);
    EXPECT_NEAR(s.knot(1).point.y, 0, 1e-3);
    EXPECT_NEAR(s.knot(2).point.y, 0, 1e-3);
    EXPECT_LT(s.knot(1).point.x, 5);
    EXPECT_GT(s.knot(2).point.x, 5);
    EXPECT_EQ(edgesOf(root).size(), 3);
    int segments = 0;
    for (bspnode* item : *root) {
        if (item->type() == bspnode::SegmentKind)
            ++segments;
    }
    // The pieces still follow the original curve.
    for (int i = 0; i < 3; ++i) {
        for (double t : {0.25, 0.5, 0.75}) {
            // Starts above the limit, so the check fails if projectPoint does not write a
            // distance.
            double distance = 1.0;
            original.projectPoint(s.segment(i).pointAt(t), distance);
            EXPECT_LT(distance, 0.01) << i << " " << t;
        }
    }
    EXPECT_EQ(segments, 3);
}

struct TriangleCase {
    const char* what;
    Point3d origin, direction;
    bool hits;
    Point3d hit;
};

// The ray is treated as a line without ends, and its direction need not have unit length. From z =
// -5 looking down, the plane z = 0 lies behind the origin and still counts. A direction of (1, 0,
// 0.0009) is treated as parallel, although the line would meet the plane about 1111 steps back.
TEST(Ray3d, TriangleHitCountsTheLineAndTheSides) {
    const Point3d a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    const TriangleCase cases[] = {
        {"inside", {0.25, 0.25, 5}, {0, 0, -1}, true, {0.25, 0.25, 0}},
        {"outside: the plane hit is still written", {1, 1, 5}, {0, 0, -1}, false, {1, 1, 0}},
        {"behind the origin", {0.25, 0.25, -5}, {0, 0, -1}, true, {0.25, 0.25, 0}},
        {"on the hypotenuse", {0.5, 0.5, 1}, {0, 0, 2}, true, {0.5, 0.5, 0}},
        {"a corner", {0, 0, 3}, {0, 0, 1}, true, {0, 0, 0}},
        {"parallel", {0.2, 0.2, 1}, {1, 0, 0.0009}, false, {9, 9, 9}},
    };
    for (const TriangleCase& t : cases) {
        // The preset value shows whether hit was written: a miss beside the triangle overwrites it
        // with the point in the plane, a parallel line leaves it alone. Callers must therefore go
        // by the return value, not by hit.
        Point3d hit(9, 9, 9);
        EXPECT_EQ(Ray3d(t.origin, t.direction).intersectTriangle(a, b, c, hit), t.hits) << t.what;
        expectPoint(hit, t.hit);
    }
    Point3d hit(9, 9, 9);
    // The three corners lie on one line, so there is no plane to meet and hit stays as it was.
    EXPECT_FALSE(Ray3d({0, 0, 1}, {0, 0, -1}).intersectTriangle(a, b, {2, 0, 0}, hit));
    expectPoint(hit, {9, 9, 9});
}

}  // namespace
