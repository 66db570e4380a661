// The nearest point of the curve, and what is measured from it.
#include <cmath>

#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// Sets p.z from the frame's height when p lies within `outer` of the frame's
// origin in the frame's XY plane; see Spline::blendHeight.
bool blendHeightInFrame(Point3d& p, double inner, double outer, const Matrix3d& frame) {
    const Point3d q = p * inverse(frame);
    const double g = std::sqrt(q.x * q.x + q.y * q.y);
    if (!(g <= outer)) {
        return false;  // also for a NaN point or frame
    }
    const double z0 = frame.Row3.z;
    p.z = inner >= g ? z0 : (p.z - z0) * (g - inner) / (outer - inner) + z0;
    return true;
}
}  // namespace

struct Spline::Projection {
    double parameter = -1.0;
    double distance = 0.0;
    int segment = -1;
    double segmentParameter = 0.0;
    bool knotHit = false;
    Matrix3d frame;  // only when no knot was hit
};

bool Spline::projectNearest(const Point3d& p, bool flat, Projection& result) {
    ensureLengths();
    bool found = false;
    for (int i = 0; i < segmentCount(); ++i) {
        const Knot& start = knot(i);
        if ((p - start.point).length(flat) < Tolerance::kAtKnot) {
            result.parameter = start.parameter;
            result.distance = 0.0;
            result.segment = i;
            result.segmentParameter = 0.0;
            result.knotHit = true;
            return true;
        }
        const BezierSegment s = segment(i);
        BezierSegment searched = s;
        if (flat) {
            searched.p0.z = searched.c0.z = searched.c1.z = searched.p1.z = p.z;
        }
        Matrix3d frame;  // identity: its Z row is the up hint
        double distance = 0.0;
        const double u = searched.projectPoint(p, distance, &frame);
        if (found && !(distance < result.distance)) {
            continue;
        }
        found = true;
        frame.Row3 = s.pointAt(u);
        result.frame = frame;
        result.distance = distance;
        result.segment = i;
        result.segmentParameter = u;
        result.parameter =
            m_length > 0.0 ? (u * start.segmentLength + start.startLength) / m_length : 0.0;
    }
    return found;
}

double Spline::projectPoint(const Point3d& p, double& distance, int& segmentIndex,
                            double& segmentParameter, bool flat, Matrix3d* frame) {
    Projection r;
    if (!projectNearest(p, flat, r)) {
        return -1.0;
    }
    distance = r.distance;
    segmentIndex = r.segment;
    segmentParameter = r.segmentParameter;
    if (frame && !r.knotHit) {
        *frame = r.frame;
    }
    return r.parameter;
}

bool Spline::blendHeight(Point3d& p, double inner, double outer) {
    if (!m_lengthValid) {
        return false;
    }
    Projection r;
    if (!projectNearest(p, true, r)) {
        return false;
    }
    Matrix3d frame = r.frame;
    if (r.knotHit) {
        // A knot hit carries no frame of its own: take the curve's frame at
        // the knot, placed on the knot itself.
        if (!frameAt(r.parameter, frame)) {
            return false;
        }
        frame.Row3 = knotPoint(r.segment);
    }
    if (r.parameter >= 0.0 && r.parameter <= 1.0) {
        return blendHeightInFrame(p, inner, outer, frame);
    }
    if (frameAt(Tolerance::kSplineStep, frame) && blendHeightInFrame(p, inner, outer, frame)) {
        return true;
    }
    return frameAt(1.0 - Tolerance::kSplineStep, frame) &&
           blendHeightInFrame(p, inner, outer, frame);
}

void Spline::clearAheadPoint(Point3d& point, double t, double d) {
    const double s = t + d / m_length;
    Matrix3d frame;
    if (!(s >= 0.0) || !frameAt(s, frame)) {
        return;
    }
    const Point3d ahead = frame.Row3;
    int holding = -1, unused = -1;
    localParameter(s, holding, unused);
    for (int i = 0; i < segmentCount(); ++i) {
        if (i == holding) {
            continue;
        }
        double distance = 0.0;
        const double u = segment(i).projectPoint(ahead, distance, nullptr);
        if (u >= 0.0 && distance < d) {
            return;
        }
    }
    point = ahead;
}
