// The later builds' arc length to an angle: an angle outside [0, sweep]
// counts as the whole sweep.
#include "geometry/curves/arc3d.h"

double Arc3d::lengthAt(double angle) const {
    return (angle < 0.0 || angle > sweep_ ? sweep_ : angle) * radius_;
}
