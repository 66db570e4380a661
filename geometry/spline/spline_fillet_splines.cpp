// The first builds' fillet between two crossing splines.
#include <cmath>

#include "geometry/curves/segment_geometry.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_fillet.h"
#include "geometry/spline/spline_fillet_branches.h"

namespace {
constexpr int kFilletPieces = 3;

bool projectsInside(Spline& spline, const Point3d& p) {
    double distance = 0.0, segmentParameter = 0.0;
    int segment = -1;
    const double t = spline.projectPoint(p, distance, segment, segmentParameter, false);
    return t >= 0.0 && t <= 1.0;
}
}  // namespace

bool first::filletSplines(Spline& a, Spline& b, Spline& s, double r, double tA, double tB) {
    // s is cleared below while a and b are still needed, so it must be a separate spline.
    if (&s == &a || &s == &b)
        return false;
    const BranchesAtCrossing at(a, b, tA, tB);
    if (!at.found())
        return false;
    const FilletBranches& w = at.branches();
    // The branch lines moved sideways by r towards each other meet at the centre.
    const Point3d q1 = w.crossing + w.sideA * r;
    const Point3d q2 = w.crossing + w.sideB * r;
    double along = 0.0;
    if (!meetParameterXY(q1, w.towardsA, q2, w.towardsB, along))
        return false;
    // `along` counts lengths of towardsA, not units of distance, so it must scale that same
    // vector.
    const Point3d centre = q1 + w.towardsA * along;
    const Point3d tangentA = centre - w.sideA * r;
    const Point3d tangentB = centre - w.sideB * r;
    const double sweep = angleBetween(w.sideA, w.sideB);

    // The arc's frame: X from the centre towards the first tangent point,
    // Z the branches' normal.
    const Point3d x = -w.sideA;
    // The second row points from the first tangent point back towards the crossing, the way the
    // arc sets off.
    const Matrix3d arcFrame(x, x.cross(w.normal).normalized(), w.normal, centre);
    Matrix3d step;
    step.rotateZ(sweep / kFilletPieces, false);
    // Into the arc's frame, one step about its Z, and back out: a turn about the centre.
    const Matrix3d turn = inverse(arcFrame) * step * arcFrame;

    Shape* const heldBy = s.owner();
    s.clear();
    s.copyAttributes(a);
    s.setOwner(heldBy);
    // A third of one piece's arc length: r = 9 and a sweep of 1.5 give pieces of 4.5 and handles
    // of 1.5.
    const double h = r * sweep / (3.0 * kFilletPieces);
    Matrix3d moving = arcFrame;
    moving.Row3 = tangentA;
    // Three pieces need four knots, at parameters 0, 1/3, 2/3 and 1.
    for (int i = 0; i <= kFilletPieces; ++i) {
        const Point3d p = moving.Row3;
        s.insertKnot(Knot(p, p - moving.Row1 * h, p + moving.Row1 * h,
                          static_cast<double>(i) / kFilletPieces));
        moving = moving * turn;
    }
    s.Transform = arcFrame * a.Transform;
    // The knots were built in a's coordinates; this re-expresses them in the arc's frame without
    // moving them in space, so Transform must be set first.
    s.transform(a.Transform * inverse(s.Transform));
    s.updateLengths();
    // `at` still holds b in a's frame here, which the test of tangentB relies on.
    return projectsInside(a, tangentA) && projectsInside(b, tangentB);
}
