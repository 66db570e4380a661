/*
 * Straight edges between two point nodes: construction, tests against boxes, points and other
 * edges, and cutting where they meet. Ends are shared nodes, so joined edges recognise each other
 * by pointer. intersect finds the meeting point and its position t and hands both to splitAt,
 * which shortens the edge and puts the remainder into the tree beside it. Box and radius come from
 * setEnds and are not refreshed by a cut.
 */
#include "geometry/bsp/bsp_edge.h"

#include "geometry/bsp/bsp_tolerances.h"
#include "geometry/bsp/bsp_tree.h"
#include "geometry/bsp/bsp_tree_walks.h"
#include "geometry/curves/curve_tolerances.h"
#include "geometry/curves/segment_geometry.h"

namespace {
bool nearInXY(const Point3d& a, const Point3d& b) {
    return a.equalsWithin(b, bspedge::kOnEdgeTolerance, true);
}
}  // namespace

bool pointOnEdge(const Point3d& p, const Point3d& a, const Point3d& b, Point3d* foot) {
    double distance = 0.0;
    Point3d onSegment;
    if (!projectOntoSegment(p, a, b, distance, onSegment) || distance >= bspedge::kOnEdgeTolerance)
        return false;
    if (foot)
        *foot = onSegment;
    return true;
}

BezierSegment straightSegment(const Point3d& a, const Point3d& b) {
    return BezierSegment(a, a, b, b);
}

bspedge::bspedge(const bspkey& key, bsppoint* a, bsppoint* b, bspnode* parent)
    : bspnode(key, parent) {
    setEnds(a, b);
}

bspedge::bspedge(const bspkey& key, bspnode* parent) : bspnode(key, parent) {
    resize(2);
}

bspedge::bspedge(const bspkey& key, const Point3d& p, const Point3d& q, bspnode* parent)
    : bspnode(key, parent) {
    bsppoint* end = key.tree().create<bsppoint>(q, this);
    bsppoint* start = key.tree().create<bsppoint>(p, this);
    setEnds(start, end);
}

bsppoint* bspedge::start() const {
    return dynamic_cast<bsppoint*>(item(0));
}

bsppoint* bspedge::end() const {
    return dynamic_cast<bsppoint*>(item(1));
}

// The box is reset before the inserts because insertIfNew grows it by each end. The midpoint
// radius does not depend on direction, so a-b and b-a share a bucket: ends (0, 0, 0) and (10, 0,
// 0) give 5 either way. The radius keeps its former value when an end lacks coordinates.
void bspedge::setEnds(bsppoint* a, bsppoint* b) {
    clear();
    m_box = bspbox();
    const Point3d* pa = pointCoordinates(a);
    const Point3d* pb = pointCoordinates(b);
    if (pa)
        m_box = bspbox(*pa);
    if (pa && pb)
        radius = ((*pa + *pb) / 2.0).length();
    insertIfNew(a);
    insertIfNew(b);
}

BezierSegment bspedge::segment() const {
    const Point3d* a = pointCoordinates(start());
    const Point3d* b = pointCoordinates(end());
    return a && b ? straightSegment(*a, *b) : BezierSegment();
}

bool bspedge::splitAt(bsppoint* p, double t) {
    bsppoint* oldEnd = end();
    if (!p || !p->coordinates() || !pointCoordinates(start()) || !pointCoordinates(oldEnd) ||
        p == start() || p == oldEnd || isNearEnd(t, Tolerance::kSameParameter))
        return false;
    const BezierSegment s = segment();
    const Point3d& at = *p->coordinates();
    if (nearInXY(at, s.p0) || nearInXY(at, s.p1) || s.length() < kShortestSplit)
        return false;
    // moveTo writes into the coordinates P refers to, so every point sharing them moves too.
    if (hasFlag(kSnapToEdge)) {
        const Point3d onEdge = s.pointAt(t);
        p->moveTo(onEdge.x, onEdge.y, onEdge.z);
    }
    (*this)[1] = p;
    // The old end was read before slot 1 was overwritten, so the remainder can still reach it.
    // Flags are copied before the insertion, so a snapping edge leaves a snapping remainder.
    bspnode* home = parent ? parent : this;
    bspedge* rest = tree().create<bspedge>(home);
    rest->setEnds(p, oldEnd);
    rest->addFlags(flags);
    insertIntoTree(home, rest, false);
    mergeDuplicates(home, rest);
    return true;
}

int bspedge::type() const {
    return EdgeKind;
}

bool bspedge::overlaps(const bspnode* n) const {
    const Point3d* a = pointCoordinates(start());
    const Point3d* b = pointCoordinates(end());
    if (!a || !b || !n)
        return false;
    const bspbox& box = n->box();
    // The end tests catch an edge wholly inside the box, which crosses no side; the crossing test
    // catches one passing through with both ends outside.
    return box.containsXY(*a) || box.containsXY(*b) || box.crossedBySegment(*a, *b);
}

bool bspedge::hasExtent() const {
    return true;
}

bool bspedge::intersect(bspnode* n, bool split) {
    if (!n)
        return false;
    if (n->type() == PointKind) {
        if (n == start() || n == end())
            return true;
        const Point3d* p = pointCoordinates(n);
        const Point3d* a = pointCoordinates(start());
        const Point3d* b = pointCoordinates(end());
        Point3d foot;
        if (!p || !a || !b || !pointOnEdge(*p, *a, *b, &foot))
            return false;
        // With a (0, 0, 0), b (10, 0, 0) and foot (4, 0, 0), t is 0.4. A refused cut still answers
        // true, because the point touches the edge.
        if (split)
            splitAt(static_cast<bsppoint*>(n), (foot - *a).length() / (*b - *a).length());
        return true;
    }
    if (n->type() != EdgeKind)
        return false;
    bspedge* other = static_cast<bspedge*>(n);
    for (bspnode* mine : {start(), end()}) {
        if (mine && (mine == other->start() || mine == other->end()))
            return true;
    }
    if (!pointCoordinates(start()) || !pointCoordinates(end()) ||
        !pointCoordinates(other->start()) || !pointCoordinates(other->end()))
        return false;
    IntersectionList crossings;
    if (!segment().intersect(other->segment(), crossings, Tolerance::kPartitionCrossing))
        return false;
    if (split) {
        const Intersection& first = crossings.first();
        bsppoint* p = tree().create<bsppoint>(first.point, parent ? parent : this);
        // Both cuts are tried whatever the first returns: one edge may refuse near its end while
        // the other still needs the point.
        const bool cutThis = splitAt(p, first.t1);
        const bool cutOther = other->splitAt(p, first.t2);
        if (!cutThis && !cutOther)
            p->destroy();
    }
    return true;
}

bool bspedge::intersectsKind(int kind) const {
    return kind == PointKind || kind == EdgeKind;
}
