// The extension of a spline end to the nearest crossing ahead.
#include "geometry/shape/shape_extend_end.h"

#include <QVector>

#include "geometry/curves/segment_geometry.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_pair.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// Turn per piece of the flattened splines the probe line is tested against
// (0.01 degree).
constexpr double kProbeAngle = 0.00017453292519943296;

// The nearest crossing ahead of `end` along `direction` with the flattened
// spline `other` (world coordinates); `found` tells whether one was kept.
void nearestHit(const Spline& other, const Point3d& end, const Point3d& direction,
                bool (*onEnd)(const Point3d&, const Point3d&), bool& found, Point3d& best) {
    QVector<Point3d> points;
    other.appendPolyline(points, kProbeAngle, false);
    // A Closed spline's flattening already ends on its first point.
    for (int i = 0; i + 1 < points.size(); ++i) {
        Point3d hit;
        double ta = 0.0;
        double tb = 0.0;
        if (!intersectLines(points[i], points[i + 1], end, end + direction, hit, ta, tb, true,
                            false, Tolerance::kLineCrossing)) {
            continue;
        }
        if ((hit - end).dot(direction) < 0.0 || onEnd(hit, end)) {
            continue;
        }
        if (!found || (hit - end).length() < (best - end).length()) {
            best = hit;
            found = true;
        }
    }
}
}  // namespace

bool extendSplineEnd(Shape& shape, Spline* s, double x, bool (*probed)(const Spline&),
                     bool (*onEnd)(const Point3d& hit, const Point3d& end)) {
    if (!s || shape.indexOf(s) < 0 || s->Closed || s->isEmpty() || !isInvertible(s->Transform)) {
        return false;
    }
    const bool atLast = x > 0.5;
    const Point3d end = (atLast ? s->lastPoint() : s->firstPoint()) * s->Transform;
    const Point3d inner =
        s->pointAt(atLast ? 1.0 - Tolerance::kSplineStep : Tolerance::kSplineStep) * s->Transform;
    const Point3d direction = normalize(end - inner);
    bool found = false;
    Point3d best;
    for (const Spline* other : shape) {
        if (other != s && probed(*other)) {
            nearestHit(*other, end, direction, onEnd, found, best);
        }
    }
    if (!found) {
        return false;
    }
    shape.deleteRouteNodes();
    // Inserted as it is: merging with the end knot would only move its handle.
    s->insertKnotPointer(std::make_unique<Knot>(best * inverse(s->Transform), 0.0, 0),
                         atLast ? -1 : 0);
    s->updateLengths();
    return true;
}
