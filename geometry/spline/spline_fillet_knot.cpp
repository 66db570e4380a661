// The first builds' fillet of one corner knot.
#include "geometry/curves/curve_tolerances.h"
#include "geometry/curves/ring_index.h"
#include "geometry/curves/segment_geometry.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// The halving search for the curve parameter at an arc-length fraction
// stops at a step below this.
constexpr double kFilletHalvingStep = 1e-9;

// The projection reports an arc-length fraction; the split needs the curve
// parameter of that point (the same on a straight segment).
double curveParameter(const BezierSegment& s, double fraction) {
    return s.parameterAtLength(fraction * s.length(), kFilletHalvingStep);
}
}  // namespace

bool Spline::filletKnot(double r, int a, int n) {
    if (n < 1 || n > kMaxArcPieces || count() == 0)
        return false;
    if (Closed)
        a = wrapIndex(a, count());
    Knot* const k = knotAtIndex(a);
    Knot* const v = knotAtIndex(a - 1);
    Knot* const w = knotAtIndex(a + 1);
    if (!k || !v || !w)
        return false;
    k->type = Knot::Corner;
    k->clearFlags(Flag::HandlesComputed);
    k->updateTangents(v, w);

    const BezierSegment in(*v, *k);
    const BezierSegment out(*k, *w);
    const Point3d back = (in.pointAt(1.0 - Tolerance::kTangentStep) - k->point).normalized();
    const Point3d on = (out.pointAt(Tolerance::kTangentStep) - k->point).normalized();
    const Point3d normal = on.cross(back);
    if (normal.length() < Tolerance::kInLine)
        return false;
    const Point3d up = normal.normalized();
    const Point3d centre = offsetPoint(r, k->point, back, on, up);
    double distance = 0.0;
    const double i = in.projectPoint(centre, distance);
    const double j = out.projectPoint(centre, distance);
    if (!(i > 0.0 && i < 1.0 && j > 0.0 && j < 1.0))
        return false;

    BezierSegment inA, inB, outA, outB;
    in.split(curveParameter(in, i), inA, inB);
    out.split(curveParameter(out, j), outA, outB);
    const Point3d t1 = inA.p1;
    const Point3d t2 = outB.p0;
    v->type = Knot::Automatic;
    v->outVec = inA.c0;
    w->type = Knot::Automatic;
    w->inVec = outB.c1;

    const Point3d radial = (t1 - centre).normalized();
    const Point3d tangent = (inB.c0 - t1).normalized();
    const double sweep = angleBetween((t2 - centre).normalized(), radial);
    const double h = r * sweep / (3.0 * n);
    k->type = Knot::Aligned;
    k->point = t1;
    k->inVec = t1 - tangent * h;
    k->outVec = t1 + tangent * h;

    // Each copy of k turns one step further about the centre, round the axis
    // `up`, from the first tangent point towards the second; its handles lie
    // along the turned tangent.
    const Matrix3d arcFrame(tangent, radial, up, centre);
    Matrix3d step;
    step.rotateZ(-sweep / n, false);
    const Matrix3d turn = inverse(arcFrame) * step * arcFrame;
    Matrix3d moving(tangent, up.cross(tangent).normalized(), up, t1);
    const Knot model = *k;
    for (int s = 1; s <= n; ++s) {
        moving = moving * turn;
        auto copy = std::make_unique<Knot>(model);
        copy->point = moving.Row3;
        copy->inVec = copy->point - moving.Row0 * h;
        copy->outVec = copy->point + moving.Row0 * h;
        insertKnotPointer(std::move(copy), a + s);
    }
    k->inVec = inA.c1;
    knot(a + n).outVec = outB.c0;
    updateLengths();
    return true;
}
