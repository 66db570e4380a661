// The crossing-number rule written out plainly, as the answer the selection
// code must give: an edge of the (closed) polygon counts when exactly one end
// lies above p and it crosses p's level to the right of p.
#pragma once

#include <vector>

#include "host/math/point3.h"

inline bool plainInside(const Point3& p, const std::vector<Point3>& polygon) {
    bool inside = false;
    for (size_t i = 0; i + 1 < polygon.size(); ++i) {
        const Point3& a = polygon[i];
        const Point3& b = polygon[i + 1];
        if ((a.y > p.y) != (b.y > p.y) && a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x) > p.x)
            inside = !inside;
    }
    return inside;
}
