#include "geometry/spline/spline_pair.h"

#include <cmath>

#include "geometry/curves/intersection_list.h"

namespace {
bool sameMatrix(const Matrix3d& a, const Matrix3d& b) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (a.row(i)[j] != b.row(i)[j])
                return false;
        }
    }
    return true;
}
}  // namespace

bool isInvertible(const Matrix3d& m) {
    const Matrix3d inv = inverse(m);
    for (int i = 0; i < 4; ++i) {
        const Point3d row = inv.row(i);
        for (int j = 0; j < 3; ++j) {
            if (!std::isfinite(row[j]) || row[j] == singularFill())
                return false;
        }
    }
    return true;
}

FrameVisit::FrameVisit(const Spline& host, Spline& visitor) : m_visitor(visitor) {
    const Matrix3d& own = visitor.Transform;
    // Equal frames are left alone, so that a round trip through them is exact.
    if (&host == &visitor || sameMatrix(own, host.Transform))
        return;
    m_back = host.Transform * inverse(own);
    visitor.transform(own * inverse(host.Transform));
    visitor.updateLengths();
    m_moved = true;
}

void FrameVisit::leave() {
    if (!m_moved)
        return;
    m_moved = false;
    m_visitor.transform(m_back);
    m_visitor.updateLengths();
}

bool areCombinable(const Spline& a, const Spline& b) {
    return &a != &b && a.Closed && b.Closed && a.count() > 2 && b.count() > 2 &&
           isInvertible(a.Transform) && isInvertible(b.Transform);
}

Spline copyKeepingIndices(const Spline& source) {
    Spline copy;
    for (int i = 0; i < source.count(); ++i)
        copy.insertKnotPointer(std::make_unique<Knot>(source.knot(i)));
    copy.copyAttributes(source);
    // The later attribute copy leaves both out, and the copy stands for the
    // spline in its own frame.
    copy.Name = source.Name;
    copy.Transform = source.Transform;
    return copy;
}

Point3d pointPastKnot(Spline& s, int k, double distance) {
    return s.pointAt(s.parameterAtLength(distance) + s.knot(k).parameter);
}

bool recordsIndexKnots(const IntersectionList& list, const Spline& first, const Spline& second) {
    for (const Intersection& hit : list) {
        if (hit.knot1 < 0 || hit.knot1 >= first.count() || hit.knot2 < 0 ||
            hit.knot2 >= second.count())
            return false;
    }
    return true;
}

bool Spline::intersectWith(Spline& other, double tolerance) {
    return combine(other, false, tolerance);
}

bool Spline::uniteWith(Spline& other, double tolerance) {
    return combine(other, true, tolerance);
}

void Spline::refillFrom(const Spline& source) {
    refill();
    copyAttributes(source);
    // The later attribute copy leaves the frame out; the knots to come lie in
    // the source's.
    Transform = source.Transform;
    clearFlags(Flag::Removed);
}

bool Spline::joinMergeStretches(Spline& source, const Spline& other,
                                const IntersectionList& crossings, bool inside) {
    const Intersection& first = crossings.first();
    const Intersection& last = crossings.last();
    const Spline kept = source.subSplineByKnots(last.knot1, first.knot1, true);
    const Spline taken = other.subSplineByKnots(first.knot2, last.knot2, inside);
    // Two crossings on one knot give an empty piece, which adds nothing.
    if (!kept.isEmpty())
        append(kept, 0);
    if (!taken.isEmpty())
        append(taken, isEmpty() ? 0 : 1);
    if (count() < 3) {
        restoreFrom(source);
        return false;
    }
    return true;
}

void Spline::restoreFrom(Spline& source) {
    m_knots = std::move(source.m_knots);
    copyAttributes(source);
    // Emptying cleared the frame in the later builds; the knots lie in this one.
    Transform = source.Transform;
}

IntersectionList segmentPairCrossings(Spline& host, Spline& other, double tolerance,
                                      const SegmentCrossings& find,
                                      int (*keep)(IntersectionList&, const Intersection&, double)) {
    IntersectionList result;
    const bool self = &other == &host;
    const int n = host.count();
    const int m = other.count();
    for (int i = 0; i < n && (host.Closed || i + 1 < n); ++i) {
        const BezierSegment a = host.segmentBetween(i, (i + 1) % n);
        for (int j = self ? i + 2 : 0; j < m && (other.Closed || j + 1 < m); ++j) {
            // The closing segment meets the first at knot 0 as neighbours do,
            // and that shared knot is no crossing.
            if (self && i == 0 && j == n - 1)
                continue;
            IntersectionList found;
            find(a, other.segmentBetween(j, (j + 1) % m), found);
            for (Intersection hit : found) {
                hit.t1 = host.parameterAtLength(host.knot(i).startLength + hit.length1);
                hit.t2 = other.parameterAtLength(other.knot(j).startLength + hit.length2);
                hit.knot1 = hit.knot2 = -1;
                keep(result, hit, tolerance);
            }
        }
    }
    return result;
}

namespace {
// The parameters come from lengths along the flattened curves, so each
// inserted knot lies near its crossing but not on it, and the two splines'
// knots of one crossing lie apart: both are moved onto the crossing point,
// where the boolean walks join and close their pieces. `other` is in
// `host`'s frame, as the points are.
void placeCrossingKnots(IntersectionList& crossings, Spline& host, Spline& other) {
    for (const Intersection& hit : crossings) {
        if (hit.knot1 >= 0)
            host.knot(hit.knot1).moveTo(hit.point);
        if (hit.knot2 >= 0)
            other.knot(hit.knot2).moveTo(hit.point);
    }
    host.updateLengths();
    other.updateLengths();
    for (Intersection& hit : crossings) {
        if (hit.knot1 >= 0)
            hit.t1 = host.knot(hit.knot1).parameter;
        if (hit.knot2 >= 0)
            hit.t2 = other.knot(hit.knot2).parameter;
    }
}
}  // namespace

void insertCrossingKnots(IntersectionList& crossings, Spline& host, Spline& other,
                         double tolerance) {
    const bool self = &other == &host;
    // Each pass inserts in ascending parameter order, so a knot index stored
    // earlier in the pass is never shifted by a later insertion.
    if (!host.hasFlag(Flag::Fixed)) {
        sortIntersections(crossings, false);
        for (Intersection& hit : crossings)
            hit.knot1 = host.insertKnotAt(hit.t1, tolerance);
    }
    if (!other.hasFlag(Flag::Fixed)) {
        sortIntersections(crossings, true);
        for (Intersection& hit : crossings) {
            const int before = other.count();
            const int k = other.insertKnotAt(hit.t2, tolerance);
            if (self && k >= 0 && other.count() > before) {
                // The first pass's indices name knots of this same spline.
                for (Intersection& earlier : crossings) {
                    if (earlier.knot1 >= k)
                        ++earlier.knot1;
                }
            }
            hit.knot2 = k;
        }
    }
    placeCrossingKnots(crossings, host, other);
    sortIntersections(crossings, false);
}
