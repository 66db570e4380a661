// Points seen from above: the XY plane measures of the border and edge tools.
#pragma once

#include "host/math/point3.h"

// The point (x, y, 0).
inline Point3 pointXY(float x, float y) {
    return Point3(x, y, 0.0f);
}

// The point dropped onto z = 0.
inline Point3 flatXY(const Point3& p) {
    return pointXY(p.x, p.y);
}

inline float lengthXY(const Point3& p) {
    return flatXY(p).Length();
}

inline float distanceXY(const Point3& a, const Point3& b) {
    return lengthXY(a - b);
}

// A + (P - A) * (unit(P - A) . unit(Q - A)): how far P reaches along its own
// direction, scaled by the cosine of the angle P-A-Q.
inline Point3 pointAlongByCosine(const Point3& p, const Point3& a, const Point3& q) {
    return a + (p - a) * (Normalize(p - a) % Normalize(q - a));
}
