// Dash intervals, and the spline members that turn them into knots or pieces.
#include "extensions/geometry/spline/spline_dashes.h"

#include <cmath>

#include "extensions/geometry/spline/spline_tolerances_later.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// Parameters this close to 1 count as 1, so that a dash ending (or starting)
// exactly at the end in exact terms is not lost or added by rounding.
constexpr double kEndSlack = 1e-9;

bool usable(double value) {
    return value >= Tolerance::kSmallestDash && std::isfinite(value);
}
}  // namespace

std::vector<DashInterval> dashIntervals(const Spline& spline, DashEnds ends) {
    std::vector<DashInterval> dashes;
    const double total = spline.cachedLength();
    if (!usable(spline.thickness) || !usable(spline.dush) || !usable(spline.dush_aspect) ||
        !spline.isLengthValid() || !usable(total)) {
        return dashes;
    }
    const double dash = spline.thickness * spline.dush / total;
    const double period = dash * (1.0 + spline.dush_aspect);
    if (!std::isfinite(period) || 1.0 / period >= kMaxDashPieces) {
        return dashes;
    }
    // Each start from its index rather than by summing, which drifts.
    for (int k = 0;; ++k) {
        const double start = k * period;
        const double end = start + dash;
        if (ends == DashEnds::RunPast ? start >= 1.0 - kEndSlack : end > 1.0 + kEndSlack) {
            break;
        }
        dashes.push_back({start, ends == DashEnds::WholeOnly ? std::fmin(end, 1.0) : end});
    }
    return dashes;
}

bool Spline::toDashes() {
    const std::vector<DashInterval> dashes = dashIntervals(*this, DashEnds::RunPast);
    if (dashes.empty()) {
        return false;
    }
    QVector<Point3d> points;
    for (const DashInterval& d : dashes) {
        // pointAt ends an open spline at its last point and takes a Closed
        // one's parameters past 1 round again from the start.
        points.append(pointAt(d.start));
        points.append(pointAt(d.end));
    }
    if (Closed) {
        points.append(points.first());
    }
    setCornerPoints(points);
    updateLengths();
    return isLengthValid();
}

bool Spline::splitDashes(Shape& target) {
    if (!hasFlag(Flag::Dashed) || !target.ownsSplines()) {
        return false;
    }
    const std::vector<DashInterval> dashes = dashIntervals(*this, DashEnds::WholeOnly);
    if (dashes.empty()) {
        return false;
    }
    for (size_t k = 0; k < dashes.size(); ++k) {
        Spline piece = subSplineByParams(dashes[k].start, dashes[k].end);
        piece.clearFlags(Flag::Dashed | Flag::Selected);
        piece.dush = 0.0;
        piece.dush_aspect = 0.0;
        piece.Name = Name + QStringLiteral("_d_%1").arg(k);
        // The piece's knots lie in this spline's frame.
        piece.Transform = Transform;
        target.addSpline(std::make_unique<Spline>(piece));
    }
    return true;
}
