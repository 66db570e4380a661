// The later builds' frame reset: a new Transform fitted to the spline, its
// world positions kept.
#include <cmath>

#include "extensions/geometry/spline/spline_tolerances_later.h"
#include "geometry/math/oriented_box.h"
#include "geometry/shape/pline.h"
#include "geometry/spline/spline.h"

namespace {
// The frame fitted to the flattening `points` (local coordinates, without a
// Closed spline's repeated start).
Matrix3d fittedFrame(const QVector<Point3d>& points, bool keepZUp) {
    Matrix3d frame;
    if (points.isEmpty()) {
        return frame;
    }
    if (points.size() == 1) {
        frame.Row3 = points[0];
    } else if (points.size() == 2) {
        const Point3d x = normalize(points[1] - points[0]);
        frame = Matrix3d(x, Point3d(-x.y, x.x, 0.0), Point3d(0.0, 0.0, 1.0),
                         (points[0] + points[1]) * 0.5);
    } else {
        Point3d min, max;
        frame = minBoundingBox(points, min, max);
        if (keepZUp) {
            frame.alignZAxis(Point3d(0.0, 0.0, 1.0));
        }
    }
    // Two points one above the other give Y = 0, coinciding ones X = 0: the
    // knots taken into such a frame would be lost.
    if (!(std::abs(frame.Row0.dot(frame.Row1.cross(frame.Row2))) >= Tolerance::kNoVolume)) {
        frame = Matrix3d(frame.Row3);
    }
    return frame;
}
}  // namespace

void Spline::resetFrame(bool fit, bool keepZUp) {
    setTransform(Matrix3d());
    Matrix3d frame(boxCenter());
    if (fit) {
        PLine points = toPLine(kPolylineAngle, true);
        if (Closed && points.size() > 2) {
            points.removeLast();  // the first point repeated
        }
        frame = fittedFrame(points, keepZUp);
    }
    setTransform(frame);
    // A scaling Transform changed the local lengths.
    updateLengths();
}
