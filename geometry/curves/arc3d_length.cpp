// The first builds' arc length to an angle: only angles past the sweep are cut.
#include "geometry/curves/arc3d.h"

double Arc3d::lengthAt(double angle) const {
    return (angle < sweep_ ? angle : sweep_) * radius_;
}
