// The first builds' unique insertion into an intersection list.
#include "geometry/intersection_list.h"

int addIntersection(IntersectionList& list, const Intersection& hit, double tolerance) {
    const int found = findIntersection(list, hit, tolerance);
    if (found >= 0) return found;
    list.append(hit);
    return list.size() - 1;
}
