#include "host/scene/viewport.h"

#include "geometry/math/angles.h"

void ViewExp::resetView() {
    gw_ = GraphicsWindow();
    // Has to follow the assignment above, which replaces the rectangle too.
    gw_.window_.rect = RECT{0, 0, 640, 480};
    gw_.fov_ = static_cast<float>(Angle::kQuarterPi);
}
