// The later builds' arcs: pieces of at most a third of a turn with handles
// exact for a circle, the tangent arc turned out of the last knot's frame,
// the circle of four quarters and the four-knot ellipse.
#include <algorithm>
#include <cmath>

#include "extensions/geometry/math/quat3d.h"
#include "geometry/curves/arc3d.h"
#include "geometry/math/angles.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// The largest sweep of one Bezier piece.
constexpr double kLargestPiece = Angle::kTwoPi / 3;
// Handle length of a quarter ellipse per unit of half axis.
constexpr double kQuarterEllipse = 0.551915024494;
// sqrt(1/2): the quaternion parts of a quarter turn.
constexpr double kHalfRoot = 0.7071067811865476;

// The pieces an arc of `sweep` is laid in from n asked for: n doubled until
// a piece fits; 0 when that passes the bound (an infinite sweep never fits).
int arcPieceCount(double sweep, int n) {
    if (n < 1 || n > Spline::kMaxArcPieces || !std::isfinite(sweep)) {
        return 0;
    }
    while (std::abs(sweep / n) > kLargestPiece) {
        if (n > Spline::kMaxArcPieces / 2) {
            return 0;
        }
        n *= 2;
    }
    return n;
}
}  // namespace

double Spline::addArc(const Arc3d& arc, int n, bool clear) {
    const double sweep = arc.sweep();
    const double radius = arc.radius();
    n = arcPieceCount(sweep, n);
    if (n == 0 || !arc.isValid() || !std::isfinite(radius)) {
        return length();
    }
    if (clear) {
        refill();
    }
    // Signed by the sweep and the radius, so that the handles point along
    // the travel of arcs run backwards too; its size is |4/3 tan(piece/4) r|.
    const double h = 4.0 / 3.0 * std::tan(sweep / n / 4.0) * radius;
    for (int i = 0; i <= n; ++i) {
        std::unique_ptr<Knot> k = arc.knotAt(static_cast<double>(i) / n, h);
        if (i == 0 && !isEmpty()) {
            // The arc joins the curve where it ends, however far from the
            // arc's start that is: the join keeps its place and in handle.
            Knot& join = knot(count() - 1);
            join.type = Knot::Automatic;
            join.addFlags(Flag::HandlesComputed);
            join.outVec = k->outVec;
        } else {
            insertKnotPointer(std::move(k));
        }
        knot(count() - 1).addFlags(Flag::Selected);
    }
    return updateLengths();
}

double Spline::extendWithArc(double angle, double r, int n, bool clear) {
    for (const double size : {angle, r}) {
        if (std::abs(size) < Tolerance::kSmallestArc) {
            return std::abs(size);
        }
    }
    // Refused before the last knot is touched.
    if (arcPieceCount(std::abs(angle), n) == 0 || !std::isfinite(r)) {
        return length();
    }
    Matrix3d frame;
    if (!clear && !isEmpty()) {
        Knot& last = knot(count() - 1);
        frame = last.frame(Transform);
        last.type = Knot::Automatic;
    }
    // A quarter turn about Z puts the frame's X axis, from the centre to the
    // start, to the right of the travel (centre on the left) for r >= 0 and
    // to the left for r < 0; a negative angle also turns it half about X.
    frame.rotate(Quat3d(0.0, 0.0, r >= 0.0 ? kHalfRoot : -kHalfRoot, kHalfRoot), true);
    if (angle < 0.0) {
        frame.rotate(Quat3d(-1.0, 0.0, 0.0, 0.0), true);
    }
    const Arc3d arc(Matrix3d(Point3d(-std::abs(r), 0.0, 0.0)) * frame, std::abs(r),
                    std::abs(angle));
    return addArc(arc, n, clear);
}

double Spline::makeCircle(double r) {
    if (!std::isfinite(r) || std::abs(r) < Tolerance::kSmallestArc) {
        return std::abs(r);
    }
    refill();
    extendWithArc(Angle::kTwoPi, r, 4, false);
    translate(Point3d(0.0, -r, 0.0));
    // The knot at a full turn lies on the first and merges into it.
    close();
    return updateLengths();
}

double Spline::makeEllipse(double rx, double ry) {
    if (!std::isfinite(rx) || !std::isfinite(ry) ||
        std::max(std::abs(rx), std::abs(ry)) < Tolerance::kSmallestArc) {
        return length();
    }
    refill();
    // The quarter points exactly, so the knots lie on the axes.
    constexpr double kCos[] = {1.0, 0.0, -1.0, 0.0};
    constexpr double kSin[] = {0.0, 1.0, 0.0, -1.0};
    for (int q = 0; q < 4; ++q) {
        const Point3d p(rx * kCos[q], ry * kSin[q], 0.0);
        const Point3d handle(-rx * kSin[q] * kQuarterEllipse, ry * kCos[q] * kQuarterEllipse, 0.0);
        insertKnotPointer(
            std::make_unique<Knot>(p, p - handle, p + handle, static_cast<int>(Knot::Aligned)));
    }
    close();
    return updateLengths();
}
