#include "geometry/curves/arc_runs.h"

#include "geometry/curves/ring_index.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

int ringMidIndex(int a, int b, int n) {
    if (n < 1) {
        return 0;
    }
    const double end = b < a ? static_cast<double>(b) + n : b;
    return wrapIndex(static_cast<int>((a + end) * 0.5 + 0.5), n);
}

int arcIndexContaining(const QVector<Arc3d>& arcs, int k, int n) {
    for (int i = 0; i < arcs.size(); ++i) {
        if (arcs[i].containsKnot(k, n)) {
            return i;
        }
    }
    return -1;
}

int arcIndexWithKnot(const QVector<Arc3d>& arcs, int k) {
    for (int i = 0; i < arcs.size(); ++i) {
        if (arcs[i].hasKnot(k)) {
            return i;
        }
    }
    return -1;
}

double relativeDifference(double a, double b) {
    if (a == b) {
        return 0.0;
    }
    return a > b ? 1.0 - b / a : 1.0 - a / b;
}

namespace {
// The end knot's handles by its type alone, as a knot without neighbours.
void computeEndHandles(Knot& k) {
    if (k.type != Knot::Corner) {
        k.addFlags(Flag::HandlesComputed);
    }
    k.type = Knot::Automatic;
    k.updateTangents(nullptr, nullptr);
}
}  // namespace

std::unique_ptr<Spline> splineThroughArcs(const Spline& s, const QVector<Arc3d>& arcs, int pieces,
                                          bool straightenCornerJoin) {
    const int n = s.count();
    std::unique_ptr<Spline> work = newPlainSpline();
    work->copyAttributes(s);
    int prev = s.Closed ? -1 : 0;
    for (int k = 0; k < arcs.size(); ++k) {
        const Arc3d& arc = arcs[k];
        if (prev != -1 && prev != arc.startKnot()) {
            work->append(s.subSplineByKnots(prev, arc.startKnot(), true),
                         k == 0 && !s.Closed ? 0 : 1);
        }
        work->addArc(arc, pieces, false);
        prev = arc.endKnot();
    }
    const int firstStart = arcs.first().startKnot();
    if (prev != firstStart) {
        if (s.Closed) {
            const int beforeStart = previousIndex(firstStart, n);
            work->append(s.subSplineByKnots(prev, beforeStart, true), 1);
            // The segment into the first arc keeps the handles it had, as
            // the joins before the other arcs do (the arc would give the
            // first knot its own tangent, bending a straight edge), and
            // so does one closing segment that leaves the last arc too.
            if (!work->isEmpty()) {
                work->knot(0).inVec = s.knot(firstStart).inVec;
                if (prev == beforeStart) {
                    work->knot(work->count() - 1).outVec = s.knot(prev).outVec;
                }
            }
            if (straightenCornerJoin && s.knot(beforeStart).type == Knot::Corner &&
                !work->isEmpty()) {
                Knot& head = work->knot(0);
                Knot& tail = work->knot(work->count() - 1);
                computeEndHandles(head);
                computeEndHandles(tail);
                head.inVec = head.point;
                tail.outVec = tail.point;
            }
        } else {
            work->append(s.subSplineByKnots(prev, n - 1, true), 0);
        }
    } else if (s.Closed) {
        // The last arc ends where the first begins: the duplicate goes.
        work->knot(0).inVec = work->knot(work->count() - 1).inVec;
        work->removeKnot(work->count() - 1);
    }
    return work;
}

int prepareArcFit(Spline& s, bool selectedOnly) {
    s.removeCollinearKnots(selectedOnly ? Flag::Selected : 0);
    s.straightenCorners();
    return s.count();
}

bool isWholeRing(Spline& s, const QVector<Arc3d>& arcs, double tolerance) {
    if (arcs.size() != 1 || !s.Closed ||
        arcs.first().endKnot() != previousIndex(arcs.first().startKnot(), s.count())) {
        return false;
    }
    // The arc's run leaves out the segment from its end back to its start,
    // and the scan may have tested the knots alone: every segment must
    // follow the circle.
    const Arc3d& arc = arcs.first();
    for (int i = 0; i < s.count(); ++i) {
        const BezierSegment segment = s.segment(i);
        for (const double u : {0.25, 0.5, 0.75}) {
            const double d = (segment.pointAt(u) - arc.center()).length();
            if (!(relativeDifference(d, arc.radius()) < tolerance)) {
                return false;
            }
        }
    }
    return true;
}
