// The first builds' arcs: pieces of at most half a turn with the fixed handle
// factor, the tangent arc by rotating copies of the last knot, and the circle
// made of three quarters and the closing segment.
#include <cmath>

#include "geometry/curves/arc3d.h"
#include "geometry/math/angles.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

double Spline::addArc(const Arc3d& arc, int n, bool clear) {
    if (n < 1 || n > kMaxArcPieces || !arc.isValid()) {
        return m_length;
    }
    if (clear) {
        refill();
    }
    const double step = arc.sweep() / n;
    if (std::abs(step) > Angle::kPi) {
        // Only a single piece can sweep more than half a turn: it is halved so
        // that no piece's handles overshoot.
        const double half = step / 2.0;
        Matrix3d turned = arc.frame();
        turned.rotateZ(half, true);
        addArc(Arc3d(arc.frame(), arc.radius(), half), n, clear);
        addArc(Arc3d(turned, arc.radius(), half), n, false);
        return updateLengths();
    }
    const double h = kArcHandleFactor * arc.radius() * step;
    for (int i = 0; i <= n; ++i) {
        Point3d tangent;
        const Point3d p = arc.pointAt(i * step, &tangent);
        if (i == 0 && !isEmpty() && p == lastPoint()) {
            knot(count() - 1).outVec = p + tangent * h;
            continue;
        }
        auto k = std::make_unique<Knot>(p, p - tangent * h, p + tangent * h, Knot::Aligned);
        k->flags = Flag::HandlesComputed;
        if (i == 0 && !clear) {
            k->type = Knot::Automatic;
        }
        insertKnotPointer(std::move(k));
    }
    return updateLengths();
}

double Spline::extendWithArc(double angle, double r, int n, bool clear) {
    if (std::abs(angle) < Tolerance::kSmallestArc) {
        return std::abs(angle);
    }
    if (std::abs(r) < Tolerance::kSmallestArc) {
        return std::abs(r);
    }
    if (n < 1 || n > kMaxArcPieces) {
        return m_length;
    }
    if (clear) {
        refill();
    }
    if (isEmpty()) {
        insertKnotPointer(std::make_unique<Knot>());
    }
    Knot& start = knot(count() - 1);
    const Matrix3d frame = start.frame(Transform.Row2, true);
    const double step = angle / n;
    Matrix3d centre = frame;
    centre.Row3 = start.point + frame.Row1 * r;
    const Matrix3d fromCentre = inverse(centre);

    const Point3d savedIn = start.inVec;
    start.type = Knot::Aligned;
    const double h = r * kArcHandleFactor * step;
    start.inVec = start.point - frame.Row0 * h;
    start.outVec = start.point + frame.Row0 * h;
    for (int m = 1; m <= n; ++m) {
        Matrix3d turn;
        turn.rotateZ(m * step, false);
        auto k = std::make_unique<Knot>(start);
        k->transform(fromCentre * turn * centre);
        k->addFlags(Flag::HandlesComputed);
        insertKnotPointer(std::move(k));
    }
    if (!clear) {
        // The join keeps the curve that arrives at it.
        start.type = Knot::Automatic;
        start.inVec = savedIn;
    }
    return updateLengths();
}

double Spline::makeCircle(double r) {
    if (std::abs(r) < Tolerance::kSmallestArc) {
        return std::abs(r);
    }
    extendWithArc(1.5 * Angle::kPi, r, 3, true);
    translate(Point3d(0.0, -r, 0.0));
    Closed = true;
    return updateLengths();
}
