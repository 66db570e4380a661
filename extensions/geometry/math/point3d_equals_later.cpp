// The later builds' closeness test: by Euclidean distance.
#include "geometry/math/point3d.h"

bool Point3d::equalsWithin(const Point3d& p, double tolerance, bool flat) const {
    return (*this - p).length(flat) < tolerance;
}
