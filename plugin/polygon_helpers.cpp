#include "plugin/polygon_helpers.h"

#include <climits>
#include <cmath>

int isLeft(const Point3& p0, const Point3& p1, const Point3& p2) {
    const float cross = (p2.y - p0.y) * (p1.x - p0.x) - (p1.y - p0.y) * (p2.x - p0.x);
    // Converting a float outside the int range is undefined; only the sign
    // and the zero band matter to callers, so saturate.
    if (std::isnan(cross))
        return 0;
    if (cross >= static_cast<float>(INT_MAX))
        return INT_MAX;
    if (cross <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(cross);
}

int pointInPolygonXY(const Point3& p, const Polygon& polygon) {
    int crossings = 0;
    for (size_t i = 0; i + 1 < polygon.size(); ++i) {
        const Point3& a = polygon[i];
        const Point3& b = polygon[i + 1];
        if ((a.y > p.y) == (b.y > p.y))
            continue;
        const float x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
        if (x > p.x)
            ++crossings;
    }
    return crossings % 2;
}

int windingNumberXY(const Point3& p, const Polygon& polygon) {
    int winding = 0;
    for (size_t i = 0; i + 1 < polygon.size(); ++i) {
        const Point3& a = polygon[i];
        const Point3& b = polygon[i + 1];
        if (a.y <= p.y && p.y < b.y && isLeft(a, b, p) > 0)
            ++winding;
        if (b.y <= p.y && p.y < a.y && isLeft(a, b, p) < 0)
            --winding;
    }
    return winding;
}

bool pointInConvexPolygonXY(const Point3& p, Polygon polygon) {
    const size_t n = polygon.size();
    if (n < 3)
        return false;
    // Offsets from p with the last vertex first, so consecutive pairs walk
    // every edge of the closed polygon.
    polygon.insert(polygon.begin(), polygon.back());
    int positive = 0, negative = 0;
    for (size_t k = 0; k < n; ++k) {
        const float dxk = polygon[k].x - p.x, dyk = polygon[k].y - p.y;
        const float dxn = polygon[k + 1].x - p.x, dyn = polygon[k + 1].y - p.y;
        const float c = dxn * dyk - dxk * dyn;
        // A point on an edge line is outside; so is anything with NaN in it.
        if (!(c > 0.0f || c < 0.0f))
            return false;
        (c > 0.0f ? positive : negative) += 1;
    }
    return positive == 0 || negative == 0;
}

Polygon zonePolygon(const Point3& p1, const Point3& p2, float w) {
    const Point3 n = FNormalize(Point3(p1.x - p2.x, p1.y - p2.y, 0.0f));
    const Point3 o(n.y * w, -n.x * w, 0.0f);
    return {p1 + o, p1 - o, p2 - o, p2 + o};
}
