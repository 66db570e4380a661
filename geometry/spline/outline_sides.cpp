#include "geometry/spline/outline_sides.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/crossing_refinement.h"
#include "geometry/curves/segment_box_pairs.h"
#include "geometry/spline/spline.h"

namespace {
double sideCross(const Point3d& a, const Point3d& b) {
    return a.x * b.y - a.y * b.x;
}

struct Nearest {
    double distance = std::numeric_limits<double>::infinity();
    int segment = -1;
    double v = 0.0;
};

// Parameters this close to a segment's end put the nearest point on the
// knot there, where the two segments meeting at it decide the side.
constexpr double kEndSlack = 1e-9;
// Rounds of widening before a point counts as beyond reach (non-finite).
constexpr int kMaxRounds = 64;

// Left of the outline at the knot where `in` arrives and `out` leaves: left
// of both where the outline turns left there, of either where it turns right.
bool leftAtKnot(const Point3d& in, const Point3d& out, const Point3d& away) {
    const bool leftIn = sideCross(in, away) > 0.0;
    const bool leftOut = sideCross(out, away) > 0.0;
    return sideCross(in, out) >= 0.0 ? leftIn && leftOut : leftIn || leftOut;
}
}  // namespace

Point3d directionAt(const BezierSegment& s, double v) {
    if (s.isStraight())
        return s.p1 - s.p0;
    const double h = 1e-6;
    return s.pointAt(std::min(v + h, 1.0)) - s.pointAt(std::max(v - h, 0.0));
}

std::vector<PointSide> sidesOf(const Spline& s, bool counterClockwise,
                               const std::vector<Point3d>& points, double band) {
    std::vector<PointSide> result(points.size(), PointSide{Side::Outside, Point3d()});
    // Segments without plan extent (a doubled knot) are left out: their
    // neighbours meet at their point.
    const int n = s.count();
    std::vector<BezierSegment> segments;
    std::vector<PlanBox> boxes;
    double meanSize = 0.0;
    for (int j = 0; j < n; ++j) {
        const BezierSegment seg = s.segmentBetween(j, (j + 1) % n);
        const PlanBox box = planBoxOf(seg, 0.0, static_cast<int>(segments.size()));
        if (box.x0 == box.x1 && box.y0 == box.y1)
            continue;
        meanSize += std::max(box.x1 - box.x0, box.y1 - box.y0);
        segments.push_back(seg);
        boxes.push_back(box);
    }
    if (segments.empty())
        return result;
    meanSize /= static_cast<double>(segments.size());

    // A point's nearest curve point lies within `reach` once a segment was
    // found that near: every segment nearer has its box within reach too.
    std::vector<Nearest> nearest(points.size());
    std::vector<int> open;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (std::isfinite(points[k].x) && std::isfinite(points[k].y))
            open.push_back(static_cast<int>(k));
    }
    double reach = std::max(band, meanSize);
    for (int round = 0; round < kMaxRounds && !open.empty(); ++round, reach *= 4.0) {
        std::vector<PlanBox> queries;
        queries.reserve(open.size());
        for (int k : open) {
            const Point3d& p = points[k];
            queries.push_back({p.x - reach, p.y - reach, p.x + reach, p.y + reach, k});
        }
        for (const auto& [k, j] : overlappingBoxPairs(queries, boxes, false)) {
            double d = 0.0;
            const double v = nearestPlanParameter(segments[j], points[k], d);
            if (d < nearest[k].distance)
                nearest[k] = {d, j, v};
        }
        std::vector<int> still;
        for (int k : open) {
            if (!(nearest[k].distance <= reach))
                still.push_back(k);
        }
        open.swap(still);
    }

    const int m = static_cast<int>(segments.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Nearest& near = nearest[k];
        if (near.segment < 0)
            continue;
        const BezierSegment& seg = segments[near.segment];
        const Point3d direction = directionAt(seg, near.v);
        if (near.distance <= band) {
            result[k] = {Side::On, direction};
            continue;
        }
        const Point3d away = points[k] - seg.pointAt(near.v);
        bool left = false;
        if (near.v <= kEndSlack)
            left = leftAtKnot(directionAt(segments[(near.segment + m - 1) % m], 1.0),
                              directionAt(seg, 0.0), away);
        else if (near.v >= 1.0 - kEndSlack)
            left = leftAtKnot(directionAt(seg, 1.0),
                              directionAt(segments[(near.segment + 1) % m], 0.0), away);
        else
            left = sideCross(direction, away) > 0.0;
        result[k] = {left == counterClockwise ? Side::Inside : Side::Outside, direction};
    }
    return result;
}
