// Moving a spline as a whole, its frame, and comparing two splines.
#include <cmath>

#include "geometry/math/oriented_box.h"
#include "geometry/spline/spline.h"

void Spline::transform(const Matrix3d& m) {
    for (auto& k : m_knots) {
        k->transform(m);
    }
}

// The curve stays in place: each knot goes through the old frame and back through the inverse of
// m, which the new frame undoes. The knots must move first, while Transform still holds the old
// frame, and m must be invertible.
void Spline::setTransform(const Matrix3d& m) {
    transform(Transform * inverse(m));
    Transform = m;
}

void Spline::alignToMinBox() {
    setTransform(Matrix3d());
    QVector<Point3d> points;
    appendPolyline(points, kPolylineAngle, true);
    if (Closed && points.size() > 2) {
        points.removeLast();  // the first point repeated
    }
    if (points.isEmpty()) {
        return;
    }
    // A flattening has no points or at least two.
    if (points.size() == 2) {
        Point3d x = normalize(points[1] - points[0]);
        if (x.length() == 0.0) {
            // Coinciding points give no direction; a zero axis would make the
            // frame singular.
            x = Point3d(1.0, 0.0, 0.0);
        }
        // The origin is the middle of the line and X runs along it: points (0, 0) and (4, 0)
        // become (-2, 0) and (2, 0).
        Transform = Matrix3d(x, Point3d(-x.y, x.x, 0.0), Point3d(0.0, 0.0, 1.0),
                             (points[0] + points[1]) * 0.5);
    } else {
        Point3d min, max;
        Transform = minBoundingBox(points, min, max);
        Transform.setZAxis(Point3d(0.0, 0.0, 1.0));
    }
    // The knots still lie in outer coordinates, put there by setTransform above; the inverse takes
    // them into the new frame without moving the curve.
    transform(inverse(Transform));
}

// With reorder, a match leaves this spline's last point on other's first: for A to B and C to A
// both turn, giving B to A and A to C.
bool Spline::matchEnds(Spline& other, bool reorder, double tolerance, bool flat) {
    if (isEmpty() || other.isEmpty()) {
        return false;
    }
    const auto meet = [&](const Point3d& a, const Point3d& b) {
        return a.equalsWithin(b, tolerance, flat);
    };
    if (meet(firstPoint(), other.firstPoint())) {
        if (reorder) {
            reverse();
        }
        return true;
    }
    if (meet(firstPoint(), other.lastPoint())) {
        if (reorder) {
            reverse();
            other.reverse();
        }
        return true;
    }
    if (meet(lastPoint(), other.lastPoint())) {
        if (reorder) {
            other.reverse();
        }
        return true;
    }
    return meet(lastPoint(), other.firstPoint());
}

bool Spline::matches(Spline& other, double tolerance) {
    if (count() != other.count()) {
        return false;
    }
    Point3d sum;
    for (int i = 0; i < count(); ++i) {
        sum += knotPoint(i) - other.knotPoint(i);
    }
    const double own = updateLengths();
    const double others = other.updateLengths();
    return std::abs(own - others) <= tolerance && sum.length() <= tolerance;
}
