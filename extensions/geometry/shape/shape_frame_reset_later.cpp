// The later builds' frame reset of a whole Shape: a new Transform fitted to
// its splines, world positions kept.
#include <cmath>

#include "extensions/geometry/spline/spline_tolerances_later.h"
#include "geometry/math/finite_point.h"
#include "geometry/math/oriented_box.h"
#include "geometry/shape/pline.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// The plane fit flattens finely (0.01 degree per piece), so that a few long
// curves still give the box enough points.
constexpr double kFitAngle = 0.00017453292519943296;

// The world points of every spline not flagged Removed: its flattening
// through its own Transform, then `shapeTransform`; a Closed spline's
// repeated start left out.
QVector<Point3d> worldPoints(const QList<Spline*>& splines, const Matrix3d& shapeTransform) {
    QVector<Point3d> points;
    for (const Spline* s : splines) {
        if (s->hasFlag(Flag::Removed)) {
            continue;
        }
        PLine line = s->toPLine(kFitAngle, false);
        if (s->Closed && line.size() > 2) {
            line.removeLast();
        }
        for (const Point3d& p : line) {
            points.append(p * shapeTransform);
        }
    }
    return points;
}

// A frame whose inverse brings world points back: finite, with axes that
// span a volume.
bool invertible(const Matrix3d& m) {
    return isFinite(m.Row0) && isFinite(m.Row1) && isFinite(m.Row2) && isFinite(m.Row3) &&
           std::abs(m.Row0.dot(m.Row1.cross(m.Row2))) >= Tolerance::kNoVolume;
}
}  // namespace

int Shape::resetFrame(bool perSpline, bool fitPlane, bool keepZ) {
    if (isEmpty()) {
        return 0;
    }
    // The frame is found before the splines' own frames are reset: those
    // resets keep world positions, so the fit is the same, and a frame that
    // cannot be used then leaves the Shape wholly as it was.
    Matrix3d frame(center() * Transform);
    if (fitPlane) {
        const QVector<Point3d> points = worldPoints(m_splines, Transform);
        if (points.size() >= 3) {
            Point3d min, max;
            frame = minBoundingBox(points, min, max);
        }
    }
    if (keepZ) {
        // In world axes, so that Z ends vertical whatever the box's tilt.
        frame.alignZAxis(Point3d(0.0, 0.0, 1.0));
    }
    if (!invertible(frame)) {
        return 0;
    }
    if (perSpline) {
        for (Spline* s : m_splines) {
            if (!s->hasFlag(Flag::Removed)) {
                s->resetFrame(fitPlane, keepZ);
            }
        }
    }
    const Matrix3d change = Transform * inverse(frame);
    for (Spline* s : m_splines) {
        s->Transform = s->Transform * change;
    }
    Transform = frame;
    return count();
}
