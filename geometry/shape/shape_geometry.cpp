// Moving a Shape's splines and framing them without moving them.
#include <limits>

#include "geometry/math/oriented_box.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// Flattening step of the Shape's own box (0.01 degree): the box of a shape
// is its frame, so it follows the curves closely.
constexpr double kBoxAngle = 0.00017453292519943296;
}  // namespace

void Shape::transform(const Matrix3d& m) {
    for (Spline* s : m_splines) {
        s->transform(m);
    }
}

void Shape::setTransform(const Matrix3d& n, bool bake) {
    const Matrix3d change = Transform * inverse(n);
    for (Spline* s : m_splines) {
        if (bake) {
            s->transform(s->Transform * change);
            s->Transform = Matrix3d();
        } else {
            s->Transform = s->Transform * change;
        }
    }
    Transform = n;
}

void Shape::alignToMinBox() {
    QVector<Point3d> points;
    for (Spline* s : m_splines) {
        if (s->hasFlag(Flag::Removed)) {
            continue;
        }
        s->alignToMinBox();
        s->appendPolyline(points, kBoxAngle, false);
        if (s->Closed && !points.isEmpty()) {
            points.removeLast();  // the closing point repeats the first
        }
    }
    for (Point3d& p : points) {
        p = p * Transform;
    }
    Point3d min, max;
    Matrix3d frame = minBoundingBox(points, min, max);
    frame.setZAxis(Point3d(0.0, 0.0, 1.0));
    const Matrix3d change = Transform * inverse(frame);
    Transform = frame;
    for (Spline* s : m_splines) {
        s->Transform = s->Transform * change;
    }
}

double Shape::length() {
    double sum = 0.0;
    for (Spline* s : m_splines) {
        sum += s->updateLengths();
    }
    return sum;
}

void Shape::extendBox(Point3d& min, Point3d& max) const {
    for (const Spline* s : m_splines) {
        s->extendBox(min, max, false);
    }
}

Point3d Shape::center() const {
    if (isEmpty()) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return Point3d(nan, nan, nan);
    }
    Point3d sum;
    for (const Spline* s : m_splines) {
        sum += s->boxCenter() * s->Transform;
    }
    return sum / count();
}
