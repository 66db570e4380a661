/*
 * Checks a shape for NaN and infinite numbers before it is written, once for knot points alone and
 * once for the wider set of XML numbers. Each public function walks the splines, skips removed
 * ones and hands the rest to the overload for a single spline, stopping at the first number that
 * fails.
 */
#include "geometry/formats/finite_geometry.h"

#include <cmath>

#include "geometry/math/finite_point.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {

bool isFinite(const Matrix3d& m) {
    return isFinite(m.Row0) && isFinite(m.Row1) && isFinite(m.Row2) && isFinite(m.Row3);
}

bool hasFiniteKnotPoints(const Spline& spline) {
    for (int i = 0; i < spline.count(); ++i) {
        // The point is tested as stored, without the spline's Transform applied. A spline with no
        // knots passes.
        if (!isFinite(spline.knot(i).point))
            return false;
    }
    return true;
}

bool hasFiniteXmlNumbers(const Spline& spline) {
    if (!std::isfinite(spline.thickness) || !std::isfinite(spline.z_view) ||
        !std::isfinite(spline.dush) || !std::isfinite(spline.dush_aspect) ||
        !isFinite(spline.Transform))
        return false;
    for (int i = 0; i < spline.count(); ++i) {
        const Knot& k = spline.knot(i);
        if (!std::isfinite(k.speed) || !isFinite(k.point) || !isFinite(k.inVec) ||
            !isFinite(k.outVec))
            return false;
    }
    return true;
}

}  // namespace

bool hasFiniteKnotPoints(const Shape& shape) {
    for (const Spline* s : shape) {
        if (!s->hasFlag(Flag::Removed) && !hasFiniteKnotPoints(*s))
            return false;
    }
    return true;
}

bool hasFiniteXmlNumbers(const Shape& shape) {
    // The shape's own numbers count even when it holds no splines.
    if (!std::isfinite(shape.z_view) || !isFinite(shape.Transform))
        return false;
    for (const Spline* s : shape) {
        if (!s->hasFlag(Flag::Removed) && !hasFiniteXmlNumbers(*s))
            return false;
    }
    return true;
}
