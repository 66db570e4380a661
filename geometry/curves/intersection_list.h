// Searches, ordering and remapping on lists of intersection records, as the
// spline and spatial-tree code keep them while cutting curves at crossings.
#pragma once

#include <memory>

#include "geometry/curves/intersection.h"
#include "geometry/curves/knot.h"
#include "geometry/curves/ring_index.h"

// Index of the first record whose point lies within `tolerance` of hit.point
// in x and in y (z ignored); -1 when none.
int findIntersection(const IntersectionList& list, const Intersection& hit, double tolerance);
// Index of the first record whose point lies closer than `tolerance` to
// hit.point in the XY plane (Euclidean distance, z ignored); -1 when none.
int findIntersectionNear(const IntersectionList& list, const Intersection& hit, double tolerance);
namespace first {
// findIntersection's index when there is one; otherwise `hit` is appended
// and its new index returned.
int addIntersection(IntersectionList& list, const Intersection& hit, double tolerance);
}  // namespace first
namespace later {
// As first::addIntersection, with findIntersectionNear's round neighbourhood.
int addIntersection(IntersectionList& list, const Intersection& hit, double tolerance);
}  // namespace later
// The unique insertion of this build's generation (see first:: and later::addIntersection).
int addIntersection(IntersectionList& list, const Intersection& hit, double tolerance);
// Index of the first record whose knot1 (knot2 when `second`) equals `knot`; -1.
int findIntersectionByKnot(const IntersectionList& list, int knot, bool second);
// knot1 (knot2 when `second`) of record `index`; -1 for an index outside the list.
int intersectionKnot(const IntersectionList& list, int index, bool second);
// From record `index`, steps through the ring of `count` knot indices
// (forwards or backwards, at most `count` steps) to the first knot index that
// some record carries, and returns that record's index; after a full turn the
// record's own knot index is found again. -1 when nothing is found, for an
// index outside the list or for count < 1.
int nextIntersectionByKnot(const IntersectionList& list, int index, bool second, int count,
                           bool forward);
// The first record, in list order, whose knot1 (knot2 when `second`) is met
// walking the ring of `count` knots from `knot` forwards (After) or backwards
// (Before), at most one turn and not back onto `knot` itself. -1 when none,
// for count < 1 and for `knot` outside 0 ... count - 1.
int nextIntersectionAfterKnot(int count, int knot, const IntersectionList& list, bool second);
int nextIntersectionBeforeKnot(int count, int knot, const IntersectionList& list, bool second);
// Orders the records by ascending t1 (t2 when `second`); NaN keys go last.
// The order of equal keys is not defined.
void sortIntersections(IntersectionList& list, bool second);

inline const Knot& knotOf(const Knot& knot) {
    return knot;
}
inline const Knot& knotOf(const Knot* knot) {
    return *knot;
}
inline const Knot& knotOf(const std::unique_ptr<Knot>& knot) {
    return *knot;
}

// After a spline's knots were put in reverse order: each record's knot1
// (knot2 when `second`) k becomes (n - k - 1) mod n, a record without a knot
// (-1) mapping to knot 0, and its parameter, length and point become that
// knot's parameter, startLength and point; then the list is sorted by that
// parameter. `knots` is the reversed knot list (knots or pointers to them);
// an empty one leaves the list as it is.
template <class Knots>
void remapIntersectionsReversed(IntersectionList& list, const Knots& knots, bool second) {
    const int n = static_cast<int>(knots.size());
    if (n < 1)
        return;
    for (Intersection& hit : list) {
        int& index = second ? hit.knot2 : hit.knot1;
        index = n - 1 - wrapIndex(index, n);
        const Knot& knot = knotOf(knots[index]);
        (second ? hit.t2 : hit.t1) = knot.parameter;
        (second ? hit.length2 : hit.length1) = knot.startLength;
        hit.point = knot.point;
    }
    sortIntersections(list, second);
}
