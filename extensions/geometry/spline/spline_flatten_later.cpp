// The later builds' flattening of a spline into corner knots, in place or as
// a new polyline spline.
#include "geometry/shape/pline.h"
#include "geometry/spline/spline.h"

void Spline::setCornerPoints(const QVector<Point3d>& points) {
    m_knots.clear();
    for (const Point3d& p : points) {
        addPoint(p, 0);
    }
    m_lengthValid = false;
}

namespace {
// Corner knots at `flattening`, a flattening of a spline Closed as `closed`:
// a Closed spline's flattening ends at its start again, and that knot goes
// unless it is the only one (every point merged into it).
void setFlattenedCorners(Spline& target, const PLine& flattening, bool closed) {
    target.setCornerPoints(flattening);
    if (closed && target.count() > 1) {
        target.removeKnot(target.count() - 1);
    }
}
}  // namespace

void Spline::flatten(double step) {
    setFlattenedCorners(*this, toPLine(step, true), Closed);
    updateLengths();
}

std::unique_ptr<Spline> Spline::polylineCopy(bool identity, double step) const {
    if (!isLengthValid() || count() < 2 || hasFlag(Flag::Removed | Flag::NotPainted)) {
        return nullptr;
    }
    auto copy = std::make_unique<Spline>();
    copy->copyAttributes(*this);
    copy->Name = Name;
    copy->Transform = Transform;
    setFlattenedCorners(*copy, toPLine(step, true), Closed);
    if (identity) {
        copy->setTransform(Matrix3d());
    }
    copy->updateLengths();
    return copy;
}
