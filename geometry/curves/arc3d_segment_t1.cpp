// The first builds' t1 of an arc-segment crossing: a fraction of the sweep.
#include "geometry/curves/arc3d.h"

double Arc3d::segmentCrossingT1(double psi) const {
    return (psi < 0.0 || psi > sweep_ ? sweep_ : psi) / sweep_;
}
