// Non-finite and enormous coordinates pushed through every recursive or
// iterative curve operation: each must come back, and promptly.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <vector>

#include "extensions/geometry/math/quat3d.h"
#include "geometry/curves/arc3d.h"
#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/knot.h"
#include "geometry/math/finite_point.h"
#include "geometry/math/matrix3d.h"
#include "geometry/math/ray3d.h"
#include "geometry/shape/pline.h"
#include "tests/geometry/curve_fixtures.h"

namespace {

using namespace curve_fixtures;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Segments with one non-finite coordinate in each control point in turn, and
// whole curves at the edge of the normalisable range, whose absolute
// straightness test never passes.
std::vector<BezierSegment> hostileSegments() {
    std::vector<BezierSegment> segments;
    for (double bad : {double(NAN), kInf, -kInf}) {
        for (int point = 0; point < 4; ++point) {
            BezierSegment s = quarterCircle(10);
            Point3d* points[] = {&s.p0, &s.c0, &s.c1, &s.p1};
            points[point]->y = bad;
            segments.push_back(s);
        }
    }
    const double huge = 1e13;
    segments.push_back({{0, 0, 0}, {0, 0.55 * huge, 0}, {0.45 * huge, huge, 0}, {huge, huge, 0}});
    segments.push_back(
        {{-huge, -huge, 0}, {huge, -huge, huge}, {-huge, huge, -huge}, {huge, huge, 0}});
    return segments;
}

TEST(CurveFuzz, HostileCoordinatesReturnPromptly) {
    const auto start = std::chrono::steady_clock::now();
    const BezierSegment sane = quarterCircle(10);
    const Point3d up(0, 0, 1);
    for (const BezierSegment& s : hostileSegments()) {
        s.length();
        s.length(true);
        s.lengthTo(0.3);
        s.parameterAtLength(5, 0.001);

        QVector<Point3d> points;
        s.flatten(points, kPi / 180);
        s.flatten(points, 0.0);
        EXPECT_LE(points.size(), 2 << BezierSegment::maxSubdivisionDepth);

        double distance = 0;
        Matrix3d frame;
        const double t = s.projectPoint({3, 4, 0}, distance, &frame);
        EXPECT_TRUE(t >= 0.0 && t <= 1.0);
        s.projectPoint({NAN, 0, 0}, distance);

        BezierSegment left, right, out;
        s.split(0.5, left, right);
        s.offset(1, out, {-1, 0, 0}, {1, 0, 0}, up);
        s.frameAt(0.5, frame);

        // Crossings with a sane curve, with itself, sampled and with a plane:
        // a non-finite curve never reports a non-finite crossing.
        IntersectionList list;
        s.intersect(sane, list, 0.001);
        sane.intersect(s, list, 0.001);
        s.intersect(s, list, 0.001);
        s.intersectSampled(sane, list, 16, 0.001);
        s.intersectPlane(Ray3d({5, 0, 0}, {1, 0, 0}), list, kPi / 180);
        const Arc3d arc = s.fitArc();
        arc.intersectSegment({-20, 5, 0}, {20, 5, 0}, list);
        arc.intersectArc(sane.fitArc(), list);
        sane.fitArc().intersectArc(arc, list);
#if KALDER_GENERATION >= 3
        // The later builds' flattening, crossings, walks, offsets and arc
        // operations.
        PLine line;
        s.appendToPLine(line, kPi / 180);
        EXPECT_LE(line.size(), (2 << BezierSegment::maxSubdivisionDepth) + 1);
        s.toPLine(8);
        s.isCurved(kPi / 180, true);
        s.isCurved(kPi / 180, false);
        s.intersectPolylines(sane, list, kPi / 180, 0.001);
        sane.intersectPolylines(s, list, kPi / 180, 0.001);
        double nearestT = -1;
        s.nearestParameter({3, 4, 0}, nearestT);
        s.projectParameter({3, 4, 0}, distance, &frame);
        s.offset(1, {-1, 0, 0}, {1, 0, 0}, up);
        s.offsetLength(1, {-1, 0, 0}, {1, 0, 0}, up);
        BezierSegment::merged(s, sane);
        BezierSegment fromArc = BezierSegment::fromArc(arc);
        fromArc.fitHandlesToArc(sane.fitArc(), 1e300, 50);
        arc.subArc(0.25, 0.75);
        arc.merge(sane.fitArc(), 0.001);
        Arc3d aligned = arc;
        aligned.alignNormal(frame);
        arc.knotAt(0.5, 1);
#endif
        for (const Intersection& hit : list)
            EXPECT_TRUE(isFinite(hit.point));

        Knot previous(s.p0, s.p0, s.c0, Knot::Aligned);
        Knot next(s.p1, s.c1, s.p1, Knot::Aligned);
        Knot fitted({5, 5, 0}, {}, {}, Knot::Fitted);
        fitted.updateTangents(&previous, &next);
#if KALDER_GENERATION >= 3
        // The later builds' one-sided updates measure the neighbouring
        // segments; a hostile knot of its own goes through them too.
        for (Knot k : {Knot({5, 5, 0}, {4, 5, 0}, {6, 6, 0}, Knot::Aligned),
                       Knot(s.p0, s.c0, s.c1, Knot::Aligned)}) {
            k.updateInHandle(&previous, &next);
            k.updateOutHandle(&previous, &next);
            k.updateInHandle(&next, &previous);
            k.updateOutHandle(nullptr, nullptr);
            k.frame(Matrix3d());
            k.rotateHandles(Quat3d(0, 0, 0.6, 0.8));
        }
#endif
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Generous for sanitizer builds on a busy machine; without the depth and
    // step limits the first non-finite segment alone never returns.
    EXPECT_LT(seconds, 60.0);
}

}  // namespace
