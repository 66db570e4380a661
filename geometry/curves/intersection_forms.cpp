// The line crossing and unique insertion of the first and second generations.
#include "geometry/curves/intersection_list.h"
#include "geometry/curves/segment_geometry.h"

bool intersectLines(const Point3d& a0, const Point3d& a1, const Point3d& b0, const Point3d& b1,
                    Point3d& point, double& ta, double& tb, bool boundA, bool boundB,
                    double tolerance) {
    return first::intersectLines(a0, a1, b0, b1, point, ta, tb, boundA, boundB, tolerance);
}

int addIntersection(IntersectionList& list, const Intersection& hit, double tolerance) {
    return first::addIntersection(list, hit, tolerance);
}
