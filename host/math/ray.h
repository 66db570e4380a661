// The host's ray: an origin and a direction.
#pragma once

#include "host/math/point3.h"

class Ray {
public:
    Point3 p;
    Point3 dir;
};
