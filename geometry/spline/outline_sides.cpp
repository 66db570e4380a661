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
constexpr double kOnKnotSlack = 1e-9;
// Rounds of widening before a point counts as beyond reach (non-finite).
constexpr int kMaxRounds = 64;

// The segments' boxes filed by the cells of a uniform grid they overlap,
// cells about the size of a typical segment (but no more than some 4n of
// them), so a point's neighbourhood is looked up without a scan or a sort.
class SegmentGrid {
  public:
    SegmentGrid(const std::vector<PlanBox>& boxes, double typicalSize) : m_boxes(boxes) {
        m_x0 = m_y0 = std::numeric_limits<double>::infinity();
        double x1 = -m_x0, y1 = -m_x0;
        for (const PlanBox& b : boxes) {
            m_x0 = std::min(m_x0, b.x0);
            m_y0 = std::min(m_y0, b.y0);
            x1 = std::max(x1, b.x1);
            y1 = std::max(y1, b.y1);
        }
        const double extent = std::max(x1 - m_x0, y1 - m_y0);
        const double fewest = extent / (2.0 * std::sqrt(static_cast<double>(boxes.size())) + 1.0);
        m_cell = std::max(typicalSize, fewest);
        if (!(m_cell > 0.0))
            m_cell = 1.0;
        m_columns = cellOf(x1, m_x0) + 1;
        m_rows = cellOf(y1, m_y0) + 1;
        // Compressed rows: the boxes of cell c are m_filed[m_start[c] ...
        // m_start[c + 1]).
        m_start.assign(static_cast<std::size_t>(m_columns) * m_rows + 1, 0);
        forEachCell([&](int c, int) { ++m_start[c + 1]; });
        for (std::size_t c = 1; c < m_start.size(); ++c)
            m_start[c] += m_start[c - 1];
        m_filed.resize(m_start.back());
        std::vector<int> next(m_start.begin(), m_start.end() - 1);
        forEachCell([&](int c, int box) { m_filed[next[c]++] = box; });
        m_seen.assign(boxes.size(), -1);
    }

    // Reports once each box meeting the square of half-side `reach` about
    // p; `query` must differ from the previous call's.
    template <class Report>
    void near(const Point3d& p, double reach, int query, Report report) {
        const int c0 = cellOf(p.x - reach, m_x0), c1 = cellOf(p.x + reach, m_x0);
        const int r0 = cellOf(p.y - reach, m_y0), r1 = cellOf(p.y + reach, m_y0);
        for (int r = std::max(r0, 0); r <= std::min(r1, m_rows - 1); ++r) {
            for (int c = std::max(c0, 0); c <= std::min(c1, m_columns - 1); ++c) {
                const int cell = r * m_columns + c;
                for (int k = m_start[cell]; k < m_start[cell + 1]; ++k) {
                    const int box = m_filed[k];
                    const PlanBox& b = m_boxes[box];
                    if (m_seen[box] == query || b.x1 < p.x - reach || b.x0 > p.x + reach ||
                        b.y1 < p.y - reach || b.y0 > p.y + reach)
                        continue;
                    m_seen[box] = query;
                    report(box);
                }
            }
        }
    }

  private:
    int cellOf(double v, double origin) const {
        const double c = std::floor((v - origin) / m_cell);
        return static_cast<int>(std::clamp(c, -1.0, 1e9));
    }
    template <class Visit>
    void forEachCell(Visit visit) const {
        for (std::size_t k = 0; k < m_boxes.size(); ++k) {
            const PlanBox& b = m_boxes[k];
            for (int r = cellOf(b.y0, m_y0); r <= std::min(cellOf(b.y1, m_y0), m_rows - 1); ++r) {
                for (int c = cellOf(b.x0, m_x0); c <= std::min(cellOf(b.x1, m_x0), m_columns - 1);
                     ++c)
                    visit(r * m_columns + c, static_cast<int>(k));
            }
        }
    }

    const std::vector<PlanBox>& m_boxes;
    double m_x0 = 0.0, m_y0 = 0.0, m_cell = 1.0;
    int m_columns = 1, m_rows = 1;
    std::vector<int> m_start, m_filed, m_seen;
};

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
    // neighbours meet at their point. Segments are made from the knots when
    // needed rather than kept.
    const int n = s.count();
    std::vector<int> kept;
    std::vector<PlanBox> boxes;
    kept.reserve(n);
    boxes.reserve(n);
    double meanSize = 0.0;
    for (int j = 0; j < n; ++j) {
        const PlanBox box = planBoxOf(BezierSegment(s.knot(j), s.knot((j + 1) % n)), 0.0,
                                      static_cast<int>(kept.size()));
        if (box.x0 == box.x1 && box.y0 == box.y1)
            continue;
        meanSize += std::max(box.x1 - box.x0, box.y1 - box.y0);
        kept.push_back(j);
        boxes.push_back(box);
    }
    if (kept.empty())
        return result;
    meanSize /= static_cast<double>(kept.size());
    const int m = static_cast<int>(kept.size());
    const auto segment = [&](int k) {
        const int j = kept[(k % m + m) % m];
        return BezierSegment(s.knot(j), s.knot((j + 1) % n));
    };

    // A point's nearest curve point lies within `reach` once a segment was
    // found that near: every segment nearer has its box within reach too.
    SegmentGrid grid(boxes, meanSize);
    std::vector<Nearest> nearest(points.size());
    int query = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Point3d& p = points[k];
        if (!(std::isfinite(p.x) && std::isfinite(p.y)))
            continue;
        Nearest& found = nearest[k];
        double reach = std::max(band, meanSize);
        for (int round = 0; round < kMaxRounds; ++round, reach *= 4.0) {
            grid.near(p, reach, query++, [&](int j) {
                double d = 0.0;
                const double v = nearestPlanParameter(segment(j), p, d);
                if (d < found.distance)
                    found = {d, j, v};
            });
            if (found.distance <= reach)
                break;
        }
    }

    for (std::size_t k = 0; k < points.size(); ++k) {
        const Nearest& near = nearest[k];
        if (near.segment < 0)
            continue;
        const BezierSegment seg = segment(near.segment);
        const Point3d direction = directionAt(seg, near.v);
        if (near.distance <= band) {
            result[k] = {Side::On, direction};
            continue;
        }
        const Point3d away = points[k] - seg.pointAt(near.v);
        bool left = false;
        if (near.v <= kOnKnotSlack)
            left = leftAtKnot(directionAt(segment(near.segment - 1), 1.0), directionAt(seg, 0.0),
                              away);
        else if (near.v >= 1.0 - kOnKnotSlack)
            left = leftAtKnot(directionAt(seg, 1.0), directionAt(segment(near.segment + 1), 0.0),
                              away);
        else
            left = sideCross(direction, away) > 0.0;
        result[k] = {left == counterClockwise ? Side::Inside : Side::Outside, direction};
    }
    return result;
}
