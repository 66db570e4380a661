#include "geometry/spline/outline_pieces.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "geometry/curves/bezier_segment.h"
#include "geometry/spline/outline_sides.h"
#include "geometry/spline/spline_pair.h"

namespace {
double wrapped(double t) {
    return t - std::floor(t);
}

double turnCross(const Point3d& a, const Point3d& b) {
    return a.x * b.y - a.y * b.x;
}

// Running sums of the shoelace terms of a closed spline's segments (their
// curves sampled, straight ones as chords): twice the area a piece adds to
// a chain is a difference of two sums, so no piece is walked to weigh it.
class SegmentAreas {
  public:
    explicit SegmentAreas(const Spline& s) : m_before(s.count() + 1, 0.0) {
        const int n = s.count();
        for (int j = 0; j < n; ++j) {
            const Knot& from = s.knot(j);
            const Knot& to = s.knot((j + 1) % n);
            m_before[j + 1] = m_before[j] + term(BezierSegment(from, to));
        }
    }
    // Twice the signed area of the whole outline.
    double whole() const { return m_before.back(); }
    // Twice the area the piece from knot a to knot b adds.
    double of(int a, int b, bool forward) const { return forward ? span(a, b) : -span(b, a); }

  private:
    // The segment's shoelace terms, its curve sampled (a straight one as
    // its chord).
    static double term(const BezierSegment& seg) {
        if (seg.hasHandlesOnEnds())
            return seg.p0.x * seg.p1.y - seg.p1.x * seg.p0.y;
        const int steps = seg.isStraight() ? 1 : 16;
        double sum = 0.0;
        Point3d previous = seg.p0;
        for (int step = 1; step <= steps; ++step) {
            const Point3d q = step == steps ? seg.p1 : seg.pointAt(double(step) / steps);
            sum += previous.x * q.y - q.x * previous.y;
            previous = q;
        }
        return sum;
    }
    double span(int from, int to) const {
        return from < to ? m_before[to] - m_before[from]
                         : m_before.back() - m_before[from] + m_before[to];
    }
    std::vector<double> m_before;
};

// Crossings that are one point: records sharing a knot, and the ends of a
// piece too short to judge.
class Joins {
  public:
    explicit Joins(int n) : m_parent(n) { std::iota(m_parent.begin(), m_parent.end(), 0); }
    int find(int x) {
        while (m_parent[x] != x)
            x = m_parent[x] = m_parent[m_parent[x]];
        return x;
    }
    void join(int a, int b) { m_parent[find(a)] = find(b); }

  private:
    std::vector<int> m_parent;
};

// Each crossing knot of one outline and a record that lies on it.
std::unordered_map<int, int> recordsByKnot(const IntersectionList& crossings, bool second,
                                           Joins& joins) {
    std::unordered_map<int, int> byKnot;
    for (int r = 0; r < crossings.size(); ++r) {
        const auto [at, added] = byKnot.emplace(crossings[r].knot(second), r);
        if (!added)
            joins.join(r, at->second);
    }
    return byKnot;
}

struct Kept {
    OutlinePiece piece;
    int from, to;  // crossings, as joined records
    double area;   // twice the area it adds
    Point3d leaving, arriving;
};

// The directions in which a piece leaves its first knot and reaches its last.
void endDirections(const Spline& s, Kept& k) {
    const int n = s.count();
    const OutlinePiece& p = k.piece;
    if (p.forward) {
        k.leaving = directionAt(s.segmentBetween(p.a, (p.a + 1) % n), 0.0);
        k.arriving = directionAt(s.segmentBetween((p.b + n - 1) % n, p.b), 1.0);
    } else {
        k.leaving = directionAt(s.segmentBetween((p.a + n - 1) % n, p.a), 1.0) * -1.0;
        k.arriving = directionAt(s.segmentBetween(p.b, (p.b + 1) % n), 0.0) * -1.0;
    }
}

// Turned round: the same pieces walked the other way, in reverse order.
void turnRound(std::vector<OutlinePiece>& chain) {
    std::reverse(chain.begin(), chain.end());
    for (OutlinePiece& p : chain) {
        std::swap(p.a, p.b);
        p.forward = !p.forward;
    }
}
}  // namespace

PieceChain chainOutlinePieces(Spline& first, Spline& second, const IntersectionList& crossings,
                              bool unite, double band, std::vector<OutlinePiece>& chain,
                              bool& shared) {
    shared = false;
    const int c = crossings.size();
    Joins joins(c);
    const std::unordered_map<int, int> onFirst = recordsByKnot(crossings, false, joins);
    const std::unordered_map<int, int> onSecond = recordsByKnot(crossings, true, joins);
    const SegmentAreas areasFirst(first), areasSecond(second);
    const bool counterClockwise = areasFirst.whole() > 0.0;
    const bool sameTurn = counterClockwise == (areasSecond.whole() > 0.0);

    std::vector<Kept> kept;
    for (bool ofSecond : {false, true}) {
        Spline& s = ofSecond ? second : first;
        const std::unordered_map<int, int>& records = ofSecond ? onSecond : onFirst;
        std::vector<int> knots;
        knots.reserve(records.size());
        for (const auto& entry : records)
            knots.push_back(entry.first);
        std::sort(knots.begin(), knots.end());
        // One crossing knot leaves the whole outline as a piece from it to
        // itself, which has no ends to chain.
        if (knots.size() < 2)
            return PieceChain::NoOutline;
        const int count = static_cast<int>(knots.size());
        const double length = s.length();
        // The pieces long enough to judge, by their knots and middles.
        std::vector<int> judged;
        std::vector<double> middles, halfSpans;
        std::vector<Point3d> points;
        for (int i = 0; i < count; ++i) {
            const int a = knots[i];
            const int b = knots[(i + 1) % count];
            const double ta = s.knot(a).parameter;
            double tb = s.knot(b).parameter;
            if (tb <= ta)
                tb += 1.0;
            const double halfSpan = (tb - ta) / 2.0;
            if (2.0 * halfSpan * length <= band) {
                joins.join(records.at(a), records.at(b));
                continue;
            }
            judged.push_back(i);
            middles.push_back(wrapped(ta + halfSpan));
            halfSpans.push_back(halfSpan);
            points.push_back(s.pointAt(middles.back()));
        }
        const bool acrossTurn = (ofSecond ? areasFirst : areasSecond).whole() > 0.0;
        const std::vector<PointSide> sides =
            sidesOf(ofSecond ? first : second, acrossTurn, points, band);
        const Side wanted = unite ? Side::Outside : Side::Inside;
        for (std::size_t k = 0; k < judged.size(); ++k) {
            const int a = knots[judged[k]];
            const int b = knots[(judged[k] + 1) % count];
            bool keep = sides[k].side == wanted;
            if (sides[k].side == Side::On) {
                shared = true;
                // A stretch both outlines share is kept once, from the first,
                // when both run round the region the same way there: then
                // the region lies on its one side for both.
                const double h = halfSpans[k] * 1e-3;
                const Point3d along =
                    s.pointAt(wrapped(middles[k] + h)) - s.pointAt(wrapped(middles[k] - h));
                const Point3d& across = sides[k].direction;
                const double agree = along.x * across.x + along.y * across.y;
                keep = !ofSecond && (agree > 0.0) == sameTurn;
            }
            if (!keep)
                continue;
            const bool forward = !ofSecond || sameTurn;
            Kept piece{{ofSecond, forward ? a : b, forward ? b : a, forward}, 0, 0, 0.0, {}, {}};
            piece.area = (ofSecond ? areasSecond : areasFirst).of(a, b, true) * (forward ? 1 : -1);
            kept.push_back(piece);
        }
    }

    // The pieces leaving each crossing.
    std::vector<std::vector<int>> leaving(c);
    for (std::size_t k = 0; k < kept.size(); ++k) {
        Kept& piece = kept[k];
        const std::unordered_map<int, int>& records = piece.piece.ofSecond ? onSecond : onFirst;
        piece.from = joins.find(records.at(piece.piece.a));
        piece.to = joins.find(records.at(piece.piece.b));
        leaving[piece.from].push_back(static_cast<int>(k));
        endDirections(piece.piece.ofSecond ? second : first, piece);
    }

    // Chains, each from a piece on until it comes back to where that piece
    // started; at a crossing that several pieces leave, the one turning most
    // towards the region (left on a counter-clockwise result), which follows
    // the region's own boundary where two parts touch.
    std::vector<bool> used(kept.size(), false);
    std::vector<int> best;
    double bestArea = 0.0;
    for (std::size_t s = 0; s < kept.size(); ++s) {
        if (used[s])
            continue;
        std::vector<int> links{static_cast<int>(s)};
        used[s] = true;
        double area = kept[s].area;
        for (int at = kept[s].to; at != kept[s].from;) {
            const Point3d& arriving = kept[links.back()].arriving;
            int next = -1;
            double nextTurn = 0.0;
            for (int k : leaving[at]) {
                if (used[k])
                    continue;
                const Point3d& out = kept[k].leaving;
                const double turn =
                    std::atan2(turnCross(arriving, out), arriving.x * out.x + arriving.y * out.y);
                const double towardsRegion = counterClockwise ? turn : -turn;
                if (next < 0 || towardsRegion > nextTurn) {
                    next = k;
                    nextTurn = towardsRegion;
                }
            }
            // A chain that cannot go on leaves the region open: the pieces
            // were misjudged somewhere, and no result is better than a
            // wrong one.
            if (next < 0)
                return PieceChain::NoOutline;
            used[next] = true;
            links.push_back(next);
            area += kept[next].area;
            at = kept[next].to;
        }
        if (std::abs(area) > bestArea) {
            bestArea = std::abs(area);
            best = links;
        }
    }
    const double size = std::max(planExtent(first), planExtent(second));
    if (!(bestArea / 2.0 > 1e-9 * size * size))
        return PieceChain::NoOutline;
    chain.clear();
    for (int k : best)
        chain.push_back(kept[k].piece);
    return PieceChain::Chained;
}

void startOnOthersPiece(std::vector<OutlinePiece>& chain, const IntersectionList& crossings) {
    // Where each of second's pieces starts (as index + 1) and ends (as
    // -(index + 1)), by its knot.
    // A piece starting at a knot is preferred to one ending there.
    std::unordered_map<int, int> ends;
    for (bool starts : {true, false}) {
        for (std::size_t i = 0; i < chain.size(); ++i) {
            if (chain[i].ofSecond)
                ends.emplace(starts ? chain[i].a : chain[i].b, (starts ? 1 : -1) * int(i + 1));
        }
    }
    for (const Intersection& hit : crossings) {
        const auto found = ends.find(hit.knot2);
        if (found == ends.end())
            continue;
        int at = found->second;
        if (at < 0) {
            turnRound(chain);
            at = static_cast<int>(chain.size()) + at + 1;
        }
        std::rotate(chain.begin(), chain.begin() + (at - 1), chain.end());
        return;
    }
}

void startOnOwnPiece(std::vector<OutlinePiece>& chain, const Spline& first) {
    std::size_t start = chain.size();
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (!chain[i].ofSecond &&
            (start == chain.size() ||
             first.knot(chain[i].a).parameter < first.knot(chain[start].a).parameter))
            start = i;
    }
    if (start < chain.size())
        std::rotate(chain.begin(), chain.begin() + start, chain.end());
}

Spline pieceSpline(const Spline& first, const Spline& second, const OutlinePiece& piece) {
    return (piece.ofSecond ? second : first).subSplineByKnots(piece.a, piece.b, piece.forward);
}
