// The first builds' sideways offset of a whole spline.
#include <cmath>
#include <vector>

#include "geometry/curves/ring_index.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_pair.h"
#include "geometry/spline/spline_runs.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// The curve point at t, wrapped into [0, 1) on a Closed spline (clamped on
// an open one).
Point3d curvePointNear(Spline& s, double t) {
    if (s.Closed)
        t -= std::floor(t);
    return s.pointAt(t);
}

// A handle that still lies exactly on its point gives its segment no
// direction there, and the segment's offset would leave that end where it
// is; it is moved onto the curve beside the knot instead.
void giveMissingTangents(Spline& s) {
    for (int i = 0; i < s.count(); ++i) {
        Knot& k = s.knot(i);
        if (s.knotAtIndex(i - 1) && k.inVector().normalized() == Point3d())
            k.inVec = curvePointNear(s, k.parameter - Tolerance::kSplineStep);
        if (s.knotAtIndex(i + 1) && k.outVector().normalized() == Point3d())
            k.outVec = curvePointNear(s, k.parameter + Tolerance::kSplineStep);
    }
}
}  // namespace

// Coincident neighbours (a duplicate knot) make a segment without length or
// direction, whose offset would move its knots to the wrong side. The offset
// is therefore worked out on a copy in which every run of coincident knots is
// one knot, and each knot of the target takes its run's result: the run's
// first knot its in handle, the last its out handle, inner handles their
// point.
bool Spline::offset(double distance, Spline& target, bool flat, double tolerance) {
    updateLengths();
    if (!m_lengthValid)
        return false;
    const Spline source = copyKeepingIndices(*this);  // `target` may be this spline
    const int n = source.count();

    KnotRuns runs =
        mergeCoincidentRuns(source, [](const Point3d& a, const Point3d& b) { return a == b; });
    Spline& work = runs.merged;
    const std::vector<int>& run = runs.runOf;
    work.updateLengths();
    if (!work.m_lengthValid)
        return false;
    work.ensureHandles(flat, tolerance);
    giveMissingTangents(work);

    // Each segment's offset writes both its knots; a knot between two
    // segments gets the same point from both.
    const Spline before = copyKeepingIndices(work);
    const Point3d up = source.Transform.Row2;
    const int m = work.count();
    for (int i = 0; i < m; ++i) {
        if (!work.knotAtIndex(i + 1))
            continue;
        const int j = nextIndex(i, m);
        const Knot& from = before.knot(i);
        const Knot& to = before.knot(j);
        BezierSegment moved;
        BezierSegment(from, to).offset(distance, moved, from.inVector().normalized(),
                                       to.outVector().normalized(), up);
        work.knot(i).point = moved.p0;
        work.knot(i).outVec = moved.c0;
        work.knot(j).point = moved.p1;
        work.knot(j).inVec = moved.c1;
    }

    target.refill();
    for (int i = 0; i < n; ++i)
        target.insertKnotPointer(std::make_unique<Knot>(source.knot(i)));
    target.copyAttributes(source);
    for (int i = 0; i < n; ++i) {
        const int r = run[static_cast<size_t>(i)];
        const Knot& result = work.knot(r);
        const bool opensRun =
            (i == 0 && !source.Closed) || run[static_cast<size_t>(previousIndex(i, n))] != r;
        const bool closesRun =
            (i == n - 1 && !source.Closed) || run[static_cast<size_t>(nextIndex(i, n))] != r;
        Knot& k = target.knot(i);
        k.point = result.point;
        k.inVec = opensRun ? result.inVec : result.point;
        k.outVec = closesRun ? result.outVec : result.point;
        k.type = target.knotAtIndex(i + 1) ? source.knot(i).type : Knot::Automatic;
    }
    target.updateLengths();
    return target.m_lengthValid;
}
