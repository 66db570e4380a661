/*
 * Cuts a spline's curves where they meet points, edges, faces or each other. intersect picks the
 * case by the other node's kind, cutAtCrossing turns a crossing into one point for both partners,
 * and splitAt carries the cut through to the spline: new knot, new handles, renumbered siblings, a
 * new node for the second half. A node keeps only the spline pointer and a knot index for its
 * curve, so an insertion without renumbering would leave later nodes reading the wrong one.
 */
#include "geometry/bsp/bsp_segment.h"

#include <memory>

#include "geometry/bsp/bsp_edge.h"
#include "geometry/bsp/bsp_tolerances.h"
#include "geometry/bsp/bsp_tree.h"
#include "geometry/bsp/bsp_tree_walks.h"
#include "geometry/curves/curve_tolerances.h"
#include "geometry/curves/segment_geometry.h"
#include "geometry/spline/spline.h"

namespace {
constexpr double kOnCurveTolerance = 0.001;

// Callers must pass an edge or a segment: whatever is not an edge is cast to bspsegment without a
// further check.
bool splitPiece(bspnode* node, bsppoint* p, double t) {
    if (node->type() == bspnode::EdgeKind)
        return static_cast<bspedge*>(node)->splitAt(p, t);
    return static_cast<bspsegment*>(node)->splitAt(p, t);
}
}  // namespace

bspsegment::bspsegment(const bspkey& key, Spline* spline, bspnode* parent)
    : bsppoint(key, parent), spline(spline) {}

bspsegment::bspsegment(const bspkey& key, Spline* spline, int i, bspnode* parent)
    : bsppoint(key, parent), spline(spline), knotIndex(i) {
    if (!segmentExists())
        return;
    const BezierSegment s = segment();
    const Point3d middle = s.pointAt(0.5);
    // The midpoint is a local value and the node stores only a pointer, so the arena must hold the
    // copy.
    m_coordinates = key.tree().keepCoordinates(middle);
    m_box = bspbox(s.p0, middle);
    m_box.extend(s.p1);
    radius = middle.length();
    insertIfNew(key.tree().create<bsppoint>(s.p0, this));
    insertIfNew(key.tree().create<bsppoint>(s.p1, this));
}

bool bspsegment::segmentExists() const {
    return spline && spline->knotAtIndex(knotIndex) && spline->knotAtIndex(knotIndex + 1);
}

BezierSegment bspsegment::segment() const {
    const Knot* a = spline ? spline->knotAtIndex(knotIndex) : nullptr;
    const Knot* b = spline ? spline->knotAtIndex(knotIndex + 1) : nullptr;
    return a && b ? BezierSegment(*a, *b) : BezierSegment();
}

bool bspsegment::splitAt(bsppoint* p, double t) {
    Knot* first = spline ? spline->knotAtIndex(knotIndex) : nullptr;
    Knot* last = spline ? spline->knotAtIndex(knotIndex + 1) : nullptr;
    if (!first || !last || !p || !p->coordinates() || isNearEnd(t, Tolerance::kSameParameter))
        return false;
    const BezierSegment s = segment();
    const Point3d at = *p->coordinates();
    if (at.equalsWithin(s.p0, kOnCurveTolerance, true) ||
        at.equalsWithin(s.p1, kOnCurveTolerance, true))
        return false;
    // Crossings and projections give t as a fraction of the arc length; the
    // split needs the curve's own parameter, or the new knot's handles would
    // belong to another point than the knot.
    BezierSegment left, right;
    s.split(s.parameterAtLength(t * s.length(), Tolerance::kLengthParameterStep), left, right);
    // Nothing has been written up to here, so a refusal leaves the spline intact. On a level
    // straight curve of length 1, t = 0.04 is refused for its 0.04 half, while t = 0.06 is cut.
    if (left.length(true) < kShortestHalf || right.length(true) < kShortestHalf)
        return false;

    auto knot = std::make_unique<Knot>(at, left.c1, right.c0, 0.0);
    knot->flags = Flag::Selected;
    first->outVec = left.c0;
    last->inVec = right.c1;
    // Inserted as it is: the crossing knot must not merge with a neighbour,
    // or the segment indices of the tree would no longer match the spline.
    spline->insertKnotPointer(std::move(knot), knotIndex + 1);
    spline->updateLengths();
    // This must come before the new segment is created, since that one already carries its final
    // index and would be moved too. Cutting segment 2 turns siblings 3 and 4 into 4 and 5, and the
    // new half takes 3.
    renumberSiblings();

    // This segment now ends at P, so the pieces share their crossing point.
    if (size() > 1)
        (*this)[1] = p;
    bspnode* home = parent ? parent : this;
    bspsegment* rest = tree().create<bspsegment>(spline, knotIndex + 1, home);
    // Merging first makes the new half refer to end points that home already lists instead of its
    // own copies. Tree splitting stays off, because a leaf walk may be going through these lists.
    mergeDuplicates(home, rest);
    insertIntoTree(home, rest, false);
    return true;
}

void bspsegment::renumberSiblings() {
    for (int i = 0; i < tree().nodeCount(); ++i) {
        bspnode* node = tree().node(i);
        if (node == this || node->type() != SegmentKind)
            continue;
        bspsegment* sibling = static_cast<bspsegment*>(node);
        if (sibling->spline == spline && sibling->knotIndex > knotIndex)
            ++sibling->knotIndex;
    }
}

int bspsegment::type() const {
    return SegmentKind;
}

bool bspsegment::overlaps(const bspnode* n) const {
    if (!m_coordinates || !n)
        return false;
    // The midpoint test is needed for a curve whose box lies wholly inside n's, where no outlines
    // cross.
    return n->box().containsXY(*m_coordinates) || n->box().outlineCrosses(m_box);
}

bool bspsegment::hasExtent() const {
    return true;
}

bool bspsegment::intersect(bspnode* n, bool split) {
    if (!n || n == this || !segmentExists())
        return false;
    switch (n->type()) {
        case PointKind: {
            const Point3d* p = pointCoordinates(n);
            if (!p)
                return false;
            double distance = 0.0;
            const double t = segment().projectPoint(*p, distance);
            // P itself becomes the knot, not its projection, so a cut may pull the curve by up to
            // 0.001 towards P.
            return split && distance < kOnCurveTolerance && splitAt(static_cast<bsppoint*>(n), t);
        }
        case EdgeKind: {
            const bspedge* edge = static_cast<bspedge*>(n);
            if (!pointCoordinates(edge->start()) || !pointCoordinates(edge->end()))
                return false;
            return cutAtCrossing(n, edge->segment(), split);
        }
        case SegmentKind: {
            const bspsegment* other = static_cast<bspsegment*>(n);
            if (!other->segmentExists())
                return false;
            return cutAtCrossing(n, other->segment(), split);
        }
        case FaceKind:
            for (int k = 0; k < n->size(); ++k) {
                bspnode* edge = n->at(k);
                if (edge && edge->type() == EdgeKind)
                    intersect(edge, true);
            }
            return false;
        default:
            return false;
    }
}

bool bspsegment::cutAtCrossing(bspnode* other, const BezierSegment& otherCurve, bool split) {
    IntersectionList crossings;
    if (!segment().intersect(otherCurve, crossings, Tolerance::kPartitionCrossing))
        return false;
    if (!split)
        return true;
    // After one cut the later parameters belong to the uncut curves; the
    // pieces meet again in the leaf walk.
    for (const Intersection& crossing : crossings) {
        bsppoint* p = tree().create<bsppoint>(crossing.point, ancestor(false));
        const bool cutThis = splitAt(p, crossing.t1);
        // The second cut is tried even if the first succeeded, so that both curves end at p. If
        // both lie on one spline, the first cut has already renumbered `other` where needed.
        const bool cutOther = splitPiece(other, p, crossing.t2);
        if (cutThis || cutOther)
            break;
        // Neither curve took p, as when they meet only at their ends, so it leaves the arena
        // before the next crossing is tried.
        p->destroy();
    }
    return true;
}

Point3d* bspsegment::vertex(int k) const {
    if (k < 0 || k > 3)
        return m_coordinates;
    Knot* knot = spline ? spline->knotAtIndex(k < 2 ? knotIndex : knotIndex + 1) : nullptr;
    if (!knot)
        return nullptr;
    switch (k) {
        case 0:
        case 3:
            return &knot->point;
        case 1:
            return &knot->outVec;
        default:
            return &knot->inVec;
    }
}

bool bspsegment::intersectsKind(int kind) const {
    return kind == PointKind || kind == EdgeKind || kind == SegmentKind || kind == FaceKind;
}
