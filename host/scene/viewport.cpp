#include "host/scene/viewport.h"

void ViewExp::resetView() {
    gw_ = GraphicsWindow();
    gw_.window_.rect = RECT{0, 0, 640, 480};
    gw_.fov_ = 0.7853982f;
}
