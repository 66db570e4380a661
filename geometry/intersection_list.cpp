/*
 * Searches, extends and sorts a list of intersections that carry a parameter and a knot number for
 * each of two sides, `second` choosing the side. Searches run from the front, so the first match
 * wins, and give -1 for none. Sorting moves the entries, so indices found earlier no longer hold.
 */
#include "geometry/intersection_list.h"

#include <algorithm>
#include <cmath>

int findIntersection(const IntersectionList& list, const Intersection& hit, double tolerance) {
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].point.equalsWithin(hit.point, tolerance, true))
            return i;
    }
    return -1;
}

// On a match the stored entry stays as it is and `hit` is dropped.
int first::addIntersection(IntersectionList& list, const Intersection& hit, double tolerance) {
    const int found = findIntersection(list, hit, tolerance);
    if (found >= 0)
        return found;
    list.append(hit);
    return list.size() - 1;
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

int nextIntersectionByKnot(const IntersectionList& list, int index, bool second, int count,
                           bool forward) {
    if (count < 1 || index < 0 || index >= list.size())
        return -1;
    const int start = list[index].knot(second);
    int knot = start;
    for (int step = 0; step < count; ++step) {
        knot = forward ? nextIndex(knot, count) : previousIndex(knot, count);
        // The start knot is looked up too before the loop stops on it, so the result can be
        // `index` itself.
        const int found = findIntersectionByKnot(list, knot, second);
        if (found >= 0)
            return found;
        if (knot == start)
            break;
    }
    return -1;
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
