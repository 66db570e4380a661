#include "geometry/curves/intersection_list.h"

#include <algorithm>
#include <cmath>

int findIntersection(const IntersectionList& list, const Intersection& hit, double tolerance) {
    // A square per axis in every generation (equalsWithin turns round in the
    // later ones; findIntersectionNear is the round search).
    for (int i = 0; i < list.size(); ++i) {
        const Point3d d = list[i].point - hit.point;
        if (std::fabs(d.x) < tolerance && std::fabs(d.y) < tolerance)
            return i;
    }
    return -1;
}

int findIntersectionNear(const IntersectionList& list, const Intersection& hit, double tolerance) {
    for (int i = 0; i < list.size(); ++i) {
        if ((list[i].point - hit.point).length(true) < tolerance)
            return i;
    }
    return -1;
}

namespace {
int appendUnlessFound(IntersectionList& list, const Intersection& hit, int found) {
    if (found >= 0)
        return found;
    list.append(hit);
    return list.size() - 1;
}
}  // namespace

int first::addIntersection(IntersectionList& list, const Intersection& hit, double tolerance) {
    return appendUnlessFound(list, hit, findIntersection(list, hit, tolerance));
}

int later::addIntersection(IntersectionList& list, const Intersection& hit, double tolerance) {
    return appendUnlessFound(list, hit, findIntersectionNear(list, hit, tolerance));
}

int findIntersectionByKnot(const IntersectionList& list, int knot, bool second) {
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].knot(second) == knot)
            return i;
    }
    return -1;
}

int intersectionKnot(const IntersectionList& list, int index, bool second) {
    return index >= 0 && index < list.size() ? list[index].knot(second) : -1;
}

namespace {
// Steps at most `steps` times round the ring of `count` knots from knot
// `start` and returns the first record carrying a knot stepped on; -1.
int firstRecordAlong(const IntersectionList& list, int start, bool second, int count, bool forward,
                     int steps) {
    int knot = start;
    for (int step = 0; step < steps; ++step) {
        knot = forward ? nextIndex(knot, count) : previousIndex(knot, count);
        const int found = findIntersectionByKnot(list, knot, second);
        if (found >= 0)
            return found;
    }
    return -1;
}

// The walks starting from a knot stop before coming back to it.
int nextIntersectionFromKnot(int count, int knot, const IntersectionList& list, bool second,
                             bool forward) {
    if (count < 1 || knot < 0 || knot >= count)
        return -1;
    return firstRecordAlong(list, knot, second, count, forward, count - 1);
}
}  // namespace

int nextIntersectionByKnot(const IntersectionList& list, int index, bool second, int count,
                           bool forward) {
    if (count < 1 || index < 0 || index >= list.size())
        return -1;
    // A full turn ends on the record's own knot (wrapped into the ring).
    return firstRecordAlong(list, list[index].knot(second), second, count, forward, count);
}

int nextIntersectionAfterKnot(int count, int knot, const IntersectionList& list, bool second) {
    return nextIntersectionFromKnot(count, knot, list, second, true);
}

int nextIntersectionBeforeKnot(int count, int knot, const IntersectionList& list, bool second) {
    return nextIntersectionFromKnot(count, knot, list, second, false);
}

void sortIntersections(IntersectionList& list, bool second) {
    // NaN keys would break the ordering std::sort relies on; they are kept
    // together at the end instead.
    std::sort(list.begin(), list.end(), [second](const Intersection& a, const Intersection& b) {
        const double ka = second ? a.t2 : a.t1;
        const double kb = second ? b.t2 : b.t1;
        return ka < kb || (!std::isnan(ka) && std::isnan(kb));
    });
}
