// The later builds' sideways offset of a whole spline: new knots at the
// starts of the offset segments.
#include <vector>

#include "geometry/math/point_tolerances.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_runs.h"

namespace {
bool coincide(const Point3d& a, const Point3d& b) {
    return (a - b).length() < Tolerance::kSamePoint;
}

Knot outlineKnot(const Point3d& point, const Point3d& in, const Point3d& out, int type) {
    Knot k;
    k.point = point;
    k.inVec = in;
    k.outVec = out;
    k.type = type;
    return k;
}
}  // namespace

// The segments are those of a copy in which every run of coincident knots
// is one knot (of the run's first knot's type): a segment without length has
// no direction, and its offset would leave its knots where they are.
bool Spline::offset(double distance, Spline& target, bool flat, double /*unused*/) {
    if (!m_lengthValid) {
        return false;
    }
    KnotRuns runs = mergeCoincidentRuns(*this, coincide);  // a copy: `target` may be this spline
    Spline& work = runs.merged;
    work.updateLengths();
    if (!work.m_lengthValid) {
        return false;
    }
    std::vector<int> types;
    for (int i = 0; i < work.count(); ++i) {
        types.push_back(work.knot(i).type);
    }
    work.ensureHandles(flat);

    const Matrix3d frame = Transform;
    const QString name = Name;
    target.refill();
    target.copyAttributes(*this);
    target.Transform = frame;
    target.Name = name + QStringLiteral("_outl");
    target.clearFlags(Flag::Removed | Flag::Selected | Flag::Fixed);

    const Point3d up = frame.Row2;
    const int m = work.count();
    const int segments = work.Closed ? m : m - 1;
    Knot end;
    for (int k = 0; k < segments; ++k) {
        const int j = (k + 1) % m;
        const Knot& from = work.knot(k);
        const Knot& to = work.knot(j);
        const Point3d before = k == 0 && !work.Closed ? -from.outVector(true) : from.inVector(true);
        const BezierSegment moved =
            BezierSegment(from, to).offset(distance, before, to.outVector(true), up);
        const bool corner = types[static_cast<size_t>(k)] == Knot::Corner;
        target.insertKnot(outlineKnot(moved.p0, moved.p0, corner ? moved.p0 : moved.c0,
                                      types[static_cast<size_t>(k)]));
        if (k > 0) {
            target.knot(target.count() - 1).inVec = end.inVec;
        }
        end = outlineKnot(moved.p1, moved.c1, moved.p1, types[static_cast<size_t>(j)]);
    }
    if (segments > 0) {
        if (work.Closed) {
            target.knot(0).inVec = end.inVec;
        } else {
            target.insertKnot(end);
        }
    }
    target.updateLengths();
    return target.m_lengthValid;
}
