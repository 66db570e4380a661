// The first builds' handle computation, knot frame and in-frame transform.
#include "geometry/bezier_segment.h"
#include "geometry/knot.h"

namespace {
// A handle shorter than this gives the knot no direction of its own.
constexpr double kShortHandle = 0.001;

// A third of the way from `point` towards `target` (point itself when the
// two coincide or lie absurdly far apart).
Point3d thirdTowards(const Point3d& point, const Point3d& target) {
    const Point3d d = target - point;
    return point + d.normalized() * d.length() / 3.0;
}
}  // namespace

void Knot::updateTangents(const Knot* previous, const Knot* next) {
    if (hasFlag(Flag::HandlesComputed))
        return;
    switch (type) {
        case Corner:
            resetHandles();
            break;
        case Aligned: {
            const double in = (inVec - point).length();
            const double out = (outVec - point).length();
            const Point3d u = (outVec - inVec).normalized();
            inVec = point - u * in;
            outVec = point + u * out;
            break;
        }
        case Automatic:
            inVec = previous ? thirdTowards(point, previous->outVec) : point;
            outVec = next ? thirdTowards(point, next->inVec) : point;
            break;
        case Fitted: {
            if (!previous || !next) {
                resetHandles();
                break;
            }
            const double toPrevious = (point - previous->point).length();
            const double toNext = (point - next->point).length();
            const double sum = toPrevious + toNext;
            // A knot on both neighbours sits, in the limit, half way between them.
            const double t = sum > 0.0 ? toPrevious / sum : 0.5;
            BezierSegment left, right;
            BezierSegment(*previous, *next).split(t, left, right);
            inVec = point + (left.c1 - left.p1);
            outVec = point + (right.c0 - right.p0);
            break;
        }
        default:
            break;
    }
    addFlags(Flag::HandlesComputed);
}

Matrix3d Knot::frame(const Point3d& up, bool outward) const {
    const Point3d handle = outward ? outVec - point : inVec - point;
    const Point3d x = handle.length() < kShortHandle ? Point3d(1.0, 0.0, 0.0) : handle.normalized();
    return Matrix3d(x, up.cross(x).normalized(), up, point);
}

void Knot::transformInFrame(const Matrix3d& p, const Matrix3d& q) {
    transform(inverse(q) * p * q);
}
