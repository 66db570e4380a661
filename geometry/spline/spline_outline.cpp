// Boxes, flattening and area.
#include <cmath>

#include "geometry/spline/spline.h"

// Only knot points count, not handles or the curve between knots. The box grows from the values
// passed in, so the caller must set them first.
void Spline::extendBox(Point3d& min, Point3d& max, bool local) const {
    for (const auto& k : m_knots) {
        ::extendBox(local ? k->point : k->point * Transform, min, max);
    }
}

Point3d Spline::boxCenter() const {
    if (isEmpty()) {
        return Point3d();
    }
    Point3d min = firstPoint(), max = firstPoint();
    extendBox(min, max, true);
    return (min + max) * 0.5;
}

void Spline::appendPolyline(QVector<Point3d>& points, double angle, bool local) const {
    // A point per segment at least, and the start.
    points.reserve(points.size() + segmentCount() + 1);
    for (int i = 0; i < segmentCount(); ++i) {
        segment(i, local).flatten(points, angle);
    }
}

double Spline::area(bool closedOnly) const {
    if (closedOnly && !Closed) {
        return 0.0;
    }
    QVector<Point3d> v;
    appendPolyline(v, kPolylineAngle, true);
    // The flattened outline of a Closed spline ends on its start point again, which the remainder
    // below already supplies.
    if (Closed && !v.isEmpty()) {
        v.removeLast();
    }
    const int n = v.size();
    double sum = 0.0;
    for (int k = 0; k < n; ++k) {
        const Point3d& a = v[k];
        const Point3d& b = v[(k + 1) % n];
        // Trapezoid sum in x and y; its sign depends on direction, hence the absolute value. A 2
        // by 3 rectangle sums to 12 either way, giving 6.
        sum += (a.y - b.y) * (b.x + a.x);
    }
    return std::abs(sum) / 2.0;
}
