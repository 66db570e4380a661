// The later builds' nearest-point walk along a segment's parameter.
#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/curve_tolerances.h"
#include "geometry/math/matrix3d.h"

namespace {
// The walk turns at most this often; its step halves each time.
constexpr int kMaxTurns = 100;
// A collapsed or non-finite segment's distance never rises, so the walk
// would only turn at the ends, halving its step each time: about 10^10
// evaluations before the step runs out. A sane walk takes a few per turn.
constexpr int kMaxEvaluations = 10000;
}  // namespace

double BezierSegment::nearestParameter(const Point3d& p, double& t) const {
    double at = 0.5;
    double step = 0.25;
    double direction = 1.0;
    double best = -1.0;
    double previous = 0.0;
    int turns = 0;
    for (int evaluations = 0; at >= 0.0 && at <= 1.0 && step > Tolerance::kSameParameter &&
                              turns < kMaxTurns && evaluations < kMaxEvaluations;
         ++evaluations) {
        const double distance = (p - pointAt(at)).length();
        if (evaluations == 0 || distance < best) {
            best = distance;
            t = at;
        }
        if (evaluations > 0 && (distance > previous || at >= 1.0 || at <= 0.0)) {
            direction = -direction;
            step *= 0.5;
            ++turns;
        }
        previous = distance;
        at += direction * step;
    }
    return best;
}

double BezierSegment::projectParameter(const Point3d& p, double& distance, Matrix3d* frame) const {
    double t = 0.0;
    distance = nearestParameter(p, t);
    if (frame)
        frameAt(t, *frame);
    return t;
}
