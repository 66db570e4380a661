#include "host/scene/viewport.h"

void ViewExp::resetView() {
    gw_.window_.rect = RECT{0, 0, 640, 480};
    fov_ = 0.7853982f;
    affineTM_.IdentityMatrix();
}
