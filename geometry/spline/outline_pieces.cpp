#include "geometry/spline/outline_pieces.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/crossing_refinement.h"
#include "geometry/curves/segment_box_pairs.h"

namespace {
enum class Side { Inside, Outside, On };

struct Kept {
    Spline piece;
    Point3d start, end;
};

double wrapped(double t) {
    return t - std::floor(t);
}

double signedArea(const QVector<Point3d>& points) {
    double sum = 0.0;
    for (int k = 0; k < points.size(); ++k) {
        const Point3d& a = points[k];
        const Point3d& b = points[(k + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum / 2.0;
}

double extentOf(const PLine& a, const PLine& b) {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const PLine* line : {&a, &b}) {
        for (const Point3d& p : *line) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    }
    return std::max(x1 - x0, y1 - y0);
}

double planDistance(const Point3d& a, const Point3d& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The knots of `s` that crossings fall on, in knot order, each once.
std::vector<int> crossingKnots(const IntersectionList& crossings, bool second) {
    std::vector<int> knots;
    for (const Intersection& hit : crossings)
        knots.push_back(hit.knot(second));
    std::sort(knots.begin(), knots.end());
    knots.erase(std::unique(knots.begin(), knots.end()), knots.end());
    return knots;
}

// The parameter halfway along the piece from knot a forward to knot b, and
// half the parameter span of the piece.
double middleOf(const Spline& s, int a, int b, double& halfSpan) {
    const double ta = s.knot(a).parameter;
    double tb = s.knot(b).parameter;
    if (tb <= ta)
        tb += 1.0;
    halfSpan = (tb - ta) / 2.0;
    return wrapped(ta + halfSpan);
}

// A closed outline's segments' boxes widened by `reach`.
struct Segments {
    const Spline* outline;
    std::vector<PlanBox> boxes;
};

Segments segmentsOf(const Spline& s, double reach) {
    Segments result{&s, {}};
    const int n = s.count();
    result.boxes.reserve(n);
    for (int j = 0; j < n; ++j)
        result.boxes.push_back(planBoxOf(s.segmentBetween(j, (j + 1) % n), reach, j));
    return result;
}

// The plan distance from p to the outline (segments whose boxes miss p are
// passed over) and the direction of travel at the nearest point; infinity
// when no box holds p.
double distanceToCurve(const Segments& outline, const Point3d& p, Point3d& direction) {
    double best = std::numeric_limits<double>::infinity();
    for (const PlanBox& box : outline.boxes) {
        if (!(p.x >= box.x0 && p.x <= box.x1 && p.y >= box.y0 && p.y <= box.y1))
            continue;
        const int n = outline.outline->count();
        const BezierSegment seg = outline.outline->segmentBetween(box.index, (box.index + 1) % n);
        double d = 0.0;
        const double v = nearestPlanParameter(seg, p, d);
        if (d < best) {
            best = d;
            const double h = 1e-4;
            direction = seg.pointAt(std::min(v + h, 1.0)) - seg.pointAt(std::max(v - h, 0.0));
        }
    }
    return best;
}

// The area enclosed by pieces chained end to start, from their curves
// sampled along each segment.
double chainArea(const std::vector<const Kept*>& chain) {
    QVector<Point3d> points;
    for (const Kept* k : chain) {
        const Spline& s = k->piece;
        for (int i = 0; i + 1 < s.count(); ++i) {
            const BezierSegment seg = s.segmentBetween(i, i + 1);
            for (int step = 0; step < 16; ++step)
                points.append(seg.pointAt(step / 16.0));
        }
    }
    return signedArea(points);
}
}  // namespace

PieceChain chainOutlinePieces(Spline& first, Spline& second, const IntersectionList& crossings,
                              const PLine& firstLine, const PLine& secondLine, bool unite,
                              double tolerance, std::vector<Spline>& pieces, bool& shared) {
    const double size = extentOf(firstLine, secondLine);
    const double onOther = std::max(tolerance > 0.0 ? tolerance : 0.0, 1e-9 * size);
    const bool sameTurn = (signedArea(firstLine) > 0.0) == (signedArea(secondLine) > 0.0);

    shared = false;
    bool degenerate = false;
    // The pieces to keep, as knots to walk between: plain crossings need
    // none of them, so they are only made once the walk is ruled out.
    struct Wanted {
        const Spline* s;
        int a, b;
        bool forward;
    };
    std::vector<Wanted> toKeep;
    for (bool ofSecond : {false, true}) {
        Spline& s = ofSecond ? second : first;
        const Segments across = segmentsOf(ofSecond ? first : second, onOther);
        const PLine& acrossLine = ofSecond ? firstLine : secondLine;
        const std::vector<int> knots = crossingKnots(crossings, ofSecond);
        if (knots.size() < 2)
            return PieceChain::Crossing;
        const int count = static_cast<int>(knots.size());
        std::vector<Side> sides;
        for (int i = 0; i < count; ++i) {
            const int a = knots[i];
            const int b = knots[(i + 1) % count];
            double halfSpan = 0.0;
            const double middle = middleOf(s, a, b, halfSpan);
            const Point3d m = s.pointAt(middle);
            Point3d acrossDirection;
            const double d = distanceToCurve(across, m, acrossDirection);
            Side side = Side::Outside;
            if (d <= onOther)
                side = Side::On;
            else if (acrossLine.contains(m))
                side = Side::Inside;
            sides.push_back(side);
            const Side wanted = unite ? Side::Outside : Side::Inside;
            bool keep = side == wanted;
            if (side == Side::On) {
                degenerate = shared = true;
                // A stretch both outlines share is kept once, from the first,
                // when both run round the region the same way there: then
                // the region lies on its one side for both.
                const double h = halfSpan * 1e-3;
                const Point3d along =
                    s.pointAt(wrapped(middle + h)) - s.pointAt(wrapped(middle - h));
                const double agree = along.x * acrossDirection.x + along.y * acrossDirection.y;
                keep = !ofSecond && (agree > 0.0) == sameTurn;
            }
            if (!keep)
                continue;
            const bool forward = !ofSecond || sameTurn;
            toKeep.push_back(forward ? Wanted{&s, a, b, true} : Wanted{&s, b, a, false});
        }
        // A crossing between two pieces on one side of the other outline is
        // a touch, which the crossing walk would take for a crossing.
        for (int i = 0; i < count; ++i) {
            const Side before = sides[i];
            const Side after = sides[(i + 1) % count];
            if (before != Side::On && before == after)
                degenerate = true;
        }
    }
    if (!degenerate)
        return PieceChain::Crossing;
    std::vector<Kept> kept;
    // Room for all, or a growing list would copy (and measure) every piece
    // again.
    kept.reserve(toKeep.size());
    for (const Wanted& w : toKeep) {
        Spline piece = w.s->subSplineByKnots(w.a, w.b, w.forward);
        if (piece.count() < 2)
            continue;
        const Point3d start = piece.knotPoint(0);
        const Point3d end = piece.knotPoint(piece.count() - 1);
        kept.push_back({std::move(piece), start, end});
    }

    // Chains of pieces, each starting where the one before ends.
    std::vector<bool> used(kept.size(), false);
    std::vector<const Kept*> best;
    double bestArea = 0.0;
    for (std::size_t s = 0; s < kept.size(); ++s) {
        if (used[s])
            continue;
        std::vector<const Kept*> chain{&kept[s]};
        used[s] = true;
        bool closed = false;
        for (;;) {
            const Point3d& end = chain.back()->end;
            if (chain.size() > 1 && planDistance(end, chain.front()->start) <= onOther) {
                closed = true;
                break;
            }
            std::size_t next = kept.size();
            for (std::size_t k = 0; k < kept.size() && next == kept.size(); ++k) {
                if (!used[k] && planDistance(kept[k].start, end) <= onOther)
                    next = k;
            }
            if (next == kept.size()) {
                // A single piece may close on itself.
                closed = planDistance(end, chain.front()->start) <= onOther;
                break;
            }
            used[next] = true;
            chain.push_back(&kept[next]);
        }
        if (!closed)
            continue;
        const double area = std::abs(chainArea(chain));
        if (area > bestArea) {
            bestArea = area;
            best = chain;
        }
    }
    if (!(bestArea > 1e-9 * size * size))
        return PieceChain::NoArea;
    pieces.clear();
    for (const Kept* k : best)
        pieces.push_back(k->piece);
    return PieceChain::Chained;
}
