// The later builds' cut of a spline at its cusps.
#include "extensions/geometry/spline/spline_cusps.h"

#include <initializer_list>

#include "geometry/curves/segment_geometry.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// The knot mark of the cusps being cut at.
constexpr int kCusp = 0x10;

// The unit direction from `point` to the first of `candidates` that lies
// elsewhere; zero when none does.
Point3d firstDirection(const Point3d& point, std::initializer_list<Point3d> candidates) {
    for (const Point3d& c : candidates) {
        const Point3d d = (c - point).normalized();
        if (d.length() > 0.0) {
            return d;
        }
    }
    return Point3d();
}

bool isCusp(Spline& s, int i, double angle) {
    const Knot* const previous = s.knotAtIndex(i - 1);
    const Knot* const next = s.knotAtIndex(i + 1);
    if (!previous || !next) {
        return false;  // an end of an open spline
    }
    const Knot& k = s.knot(i);
    const Point3d in = firstDirection(k.point, {k.inVec, previous->outVec, previous->point});
    const Point3d out = firstDirection(k.point, {k.outVec, next->inVec, next->point});
    return in.length() > 0.0 && out.length() > 0.0 && angleBetween(in, out) < angle;
}
}  // namespace

std::unique_ptr<Shape> splitSplineAtCusps(const Spline& s, double angle) {
    auto pieces = std::make_unique<Shape>();
    auto copy = std::make_unique<Spline>(s);
    copy->clearKnotFlags(kCusp);
    for (int i = 0; i < copy->count(); ++i) {
        if (isCusp(*copy, i, angle)) {
            copy->knot(i).addFlags(kCusp);
        }
    }
    Spline* piece = copy.get();
    if (!pieces->addSpline(copy)) {
        return pieces;
    }
    // Each cut leaves the knots before it without a mark, so cutting goes on
    // in the piece cut off.
    while (piece) {
        std::unique_ptr<Spline> refused;
        piece = piece->splitAtFlaggedKnot(kCusp, true, refused);
        if (refused) {
            break;  // too short for the Shape, so too short for another cut
        }
    }
    return pieces;
}
