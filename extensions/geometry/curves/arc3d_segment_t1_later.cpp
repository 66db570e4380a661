// The later builds' t1 of an arc-segment crossing: the arc length up to it.
#include <algorithm>

#include "geometry/curves/arc3d.h"

double Arc3d::segmentCrossingT1(double psi) const {
    return radius_ * std::min(psi, sweep_);
}
