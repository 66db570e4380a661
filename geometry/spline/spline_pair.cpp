#include "geometry/spline/spline_pair.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "geometry/curves/crossing_refinement.h"
#include "geometry/curves/intersection_list.h"
#include "geometry/curves/segment_box_pairs.h"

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

namespace {
template <class Place>
double extentOf(const Spline& s, Place place) {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < s.count(); ++i) {
        const Knot& k = s.knot(i);
        for (const Point3d& p : {k.inVec, k.point, k.outVec}) {
            const Point3d q = place(p);
            x0 = std::min(x0, q.x);
            y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x);
            y1 = std::max(y1, q.y);
        }
    }
    return s.count() > 0 ? std::max(x1 - x0, y1 - y0) : 0.0;
}
}  // namespace

double planExtent(const Spline& s) {
    return extentOf(s, [](const Point3d& p) { return p; });
}

double planExtent(const Spline& s, const Matrix3d& into) {
    return extentOf(s, [&into](const Point3d& p) { return p * into; });
}

BooleanScale booleanScale(const Spline& host, const Spline& other) {
    const double own = planExtent(host);
    const double others = planExtent(other, other.Transform * inverse(host.Transform));
    return {std::min(own, others), std::max(own, others)};
}

bool isBooleanTolerance(const BooleanScale& scale, double tolerance) {
    return std::isfinite(tolerance) && tolerance >= 0.0 && tolerance <= 1e-2 * scale.smaller;
}

double booleanBand(const BooleanScale& scale, double tolerance) {
    return std::max(tolerance, 1e-9 * scale.larger);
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
    copyAttributes(source);
    // Emptying cleared the frame in the later builds; the knots lie in this one.
    Transform = source.Transform;
    takeKnotsBack(source);
}

void Spline::takeKnotsBack(Spline& source) {
    m_knots = std::move(source.m_knots);
    // The length cache lives in the knots, which come as they are (the later
    // attribute copy leaves the cache's state behind).
    m_lengthValid = source.m_lengthValid;
    m_length = source.m_length;
}

namespace {
// The boxes of a spline's existing segments.
std::vector<PlanBox> segmentBoxes(const Spline& s, double margin) {
    const int n = s.count();
    std::vector<PlanBox> boxes;
    boxes.reserve(n);
    for (int i = 0; i < n && (s.Closed || i + 1 < n); ++i)
        boxes.push_back(planBoxOf(s.segmentBetween(i, (i + 1) % n), margin, i));
    return boxes;
}

// The larger side of the box holding all `boxes`; 0 for none.
double extentOf(const std::vector<PlanBox>& boxes) {
    if (boxes.empty())
        return 0.0;
    PlanBox all = boxes.front();
    for (const PlanBox& b : boxes) {
        all.x0 = std::min(all.x0, b.x0);
        all.y0 = std::min(all.y0, b.y0);
        all.x1 = std::max(all.x1, b.x1);
        all.y1 = std::max(all.y1, b.y1);
    }
    return std::max(all.x1 - all.x0, all.y1 - all.y0);
}

// Whether segments a and b of one closed or open spline of n knots are
// neighbours (or one segment): the closing segment meets the first at knot 0
// as neighbours do. Their shared knot is no crossing.
bool neighbouringSegments(int a, int b, int n) {
    return std::abs(a - b) < 2 || (std::min(a, b) == 0 && std::max(a, b) == n - 1);
}

// Segment i of s, or -1 where s has none (past the ends of an open spline).
int segmentIndex(const Spline& s, int i) {
    const int n = s.count();
    if (s.Closed)
        return (i + n) % n;
    return i >= 0 && i + 1 < n ? i : -1;
}

// Moves `hit`, found between segment i of host and segment j of other, onto
// both curves, with its parameters there. A crossing by a knot may have been
// found on the flattening of the segment next to the one it lies on, where
// the curves' own crossing is out of reach: the neighbouring pairs are tried
// then. Left unmoved where none converges (a touch, or outlines within the
// tolerance of each other), its parameters those of the points of its own
// pair's curves nearest it: lengths along a curved segment's flattening
// may lie further off than the tolerance that would take an existing knot
// for it.
void placeOnCurves(Spline& host, Spline& other, int i, int j, Intersection& hit, double accuracy) {
    const bool self = &other == &host;
    const int n = host.count();
    const int steps[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    bool placed = false;
    for (const auto& step : steps) {
        const int a = segmentIndex(host, i + step[0]);
        const int b = segmentIndex(other, j + step[1]);
        if (a < 0 || b < 0)
            continue;
        if (self && neighbouringSegments(a, b, n))
            continue;
        Intersection moved = hit;
        if (refineCrossing(host.segmentBetween(a, (a + 1) % n),
                           other.segmentBetween(b, (b + 1) % other.count()), moved, accuracy)) {
            hit = moved;
            i = a;
            j = b;
            placed = true;
            break;
        }
    }
    const BezierSegment a = host.segmentBetween(i, (i + 1) % n);
    const BezierSegment b = other.segmentBetween(j, (j + 1) % other.count());
    if (!placed && !(a.isStraight() && b.isStraight())) {
        double distance = 0.0;
        hit.length1 = a.lengthTo(nearestPlanParameter(a, hit.point, distance));
        hit.length2 = b.lengthTo(nearestPlanParameter(b, hit.point, distance));
    }
    hit.t1 = host.parameterAtLength(host.knot(i).startLength + hit.length1);
    hit.t2 = other.parameterAtLength(other.knot(j).startLength + hit.length2);
}
}  // namespace

IntersectionList segmentPairCrossings(Spline& host, Spline& other, double tolerance,
                                      const SegmentCrossings& find,
                                      int (*keep)(IntersectionList&, const Intersection&, double)) {
    IntersectionList result;
    const bool self = &other == &host;
    const int n = host.count();
    // Every hit lies within the tolerance of both segments, and each segment
    // within the box of its control points: pairs whose widened boxes miss
    // each other have no hit to give.
    const double margin = 2.0 * (tolerance > 0.0 ? tolerance : 0.0);
    const std::vector<PlanBox> boxesA = segmentBoxes(host, margin);
    const std::vector<PlanBox> boxesB = self ? std::vector<PlanBox>() : segmentBoxes(other, margin);
    const double extent = std::max(extentOf(boxesA), extentOf(boxesB));
    // Crossings are moved onto the curves as closely as this.
    const double accuracy = 1e-9 * extent;
    // Pairs in ascending (i, j) order, as a loop over all of them meets them,
    // so the records keep their order.
    for (const auto& [i, j] : overlappingBoxPairs(boxesA, boxesB, self)) {
        // Each pair once, and a segment not with itself or a neighbour.
        if (self && (j < i || neighbouringSegments(i, j, n)))
            continue;
        // Segments are made for the few pairs whose boxes meet only.
        const BezierSegment a = host.segmentBetween(i, (i + 1) % n);
        const BezierSegment b = other.segmentBetween(j, (j + 1) % other.count());
        IntersectionList found;
        find(a, b, found);
        for (Intersection hit : found) {
            placeOnCurves(host, other, i, j, hit, accuracy);
            hit.knot1 = hit.knot2 = -1;
            keep(result, hit, tolerance);
        }
    }
    return result;
}

namespace {
// Knots a crossing split off, by spline: their points come from lengths along
// the curves, which locate a point only to about 1e-7 of a segment's length.
struct SplitKnots {
    std::set<int> host, other;
};

// Slides knot k, which a split of one curved segment put there, along that
// segment onto p: the segment is rebuilt from its two parts (the split
// parameter is where the knot divides its handles' span) and split anew at
// the parameter nearest p. False, nothing changed, where the parts are not
// of one such split.
bool slideSplitKnot(Spline& s, int k, const Point3d& p) {
    const int n = s.count();
    const int before = (k + n - 1) % n;
    const int after = (k + 1) % n;
    if (n < 3 || (!s.Closed && (k == 0 || k == n - 1)))
        return false;
    const BezierSegment left = s.segmentBetween(before, k);
    const BezierSegment right = s.segmentBetween(k, after);
    Knot& knot = s.knot(k);
    const double span = (knot.outVec - knot.inVec).length();
    const double u = span > 0.0 ? (knot.point - knot.inVec).length() / span : 0.0;
    if (!(u > 1e-6 && u < 1.0 - 1e-6))
        return false;
    const BezierSegment whole(left.p0, left.p0 + (left.c0 - left.p0) / u,
                              right.p1 + (right.c1 - right.p1) / (1.0 - u), right.p1);
    // A split close by a knot leaves a piece too short to tell curved from
    // straight: the segment it came from tells.
    if (whole.isStraight())
        return false;
    double distance = 0.0;
    const double w = nearestPlanParameter(whole, p, distance);
    BezierSegment first, second;
    whole.splitCurve(w, first, second);
    s.knot(before).outVec = first.c0;
    knot.inVec = first.c1;
    knot.point = first.p1;
    knot.outVec = second.c0;
    s.knot(after).inVec = second.c1;
    return true;
}

// Both splines' knots at a crossing are put on the crossing point, where the
// booleans join and close their pieces: knots a split made slide along
// their curve first, so the curve stays where it was; the rest are moved,
// handles and all. `other` is in `host`'s frame, as the points are.
void placeCrossingKnots(IntersectionList& crossings, Spline& host, Spline& other,
                        const SplitKnots& split) {
    for (const Intersection& hit : crossings) {
        if (hit.knot1 >= 0) {
            if (split.host.count(hit.knot1))
                slideSplitKnot(host, hit.knot1, hit.point);
            host.knot(hit.knot1).moveTo(hit.point);
        }
        if (hit.knot2 >= 0) {
            if (split.other.count(hit.knot2))
                slideSplitKnot(other, hit.knot2, hit.point);
            other.knot(hit.knot2).moveTo(hit.point);
        }
    }
    std::vector<int> moved, otherMoved;
    for (const Intersection& hit : crossings) {
        moved.push_back(hit.knot1);
        otherMoved.push_back(hit.knot2);
    }
    host.updateLengthsAround(moved);
    other.updateLengthsAround(otherMoved);
    for (Intersection& hit : crossings) {
        if (hit.knot1 >= 0)
            hit.t1 = host.knot(hit.knot1).parameter;
        if (hit.knot2 >= 0)
            hit.t2 = other.knot(hit.knot2).parameter;
    }
}

// The records' parameters on the first spline (t1) or the second (t2), in
// list order.
std::vector<double> parametersOf(const IntersectionList& crossings, bool second) {
    std::vector<double> ts;
    for (const Intersection& hit : crossings)
        ts.push_back(second ? hit.t2 : hit.t1);
    return ts;
}
}  // namespace

void insertCrossingKnots(IntersectionList& crossings, Spline& host, Spline& other,
                         double tolerance) {
    const bool self = &other == &host;
    SplitKnots split;
    std::vector<bool> added;
    // Each pass inserts in ascending parameter order, so a knot index stored
    // earlier in the pass is never shifted by a later insertion.
    if (!host.hasFlag(Flag::Fixed)) {
        sortIntersections(crossings, false);
        const std::vector<int> knots =
            host.insertKnotsAt(parametersOf(crossings, false), tolerance, added);
        for (int i = 0; i < crossings.size(); ++i) {
            crossings[i].knot1 = knots[i];
            if (!self && added[i])
                split.host.insert(knots[i]);
        }
    }
    if (!other.hasFlag(Flag::Fixed)) {
        sortIntersections(crossings, true);
        const std::vector<int> knots =
            other.insertKnotsAt(parametersOf(crossings, true), tolerance, added);
        for (int i = 0; i < crossings.size(); ++i) {
            const int k = knots[i];
            if (self && k >= 0 && added[i]) {
                // The first pass's indices name knots of this same spline.
                for (Intersection& earlier : crossings) {
                    if (earlier.knot1 >= k)
                        ++earlier.knot1;
                }
            }
            if (!self && added[i])
                split.other.insert(k);
            crossings[i].knot2 = k;
        }
    }
    placeCrossingKnots(crossings, host, other, split);
    sortIntersections(crossings, false);
}
