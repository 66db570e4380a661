// The later builds' subdivision: by curvature, into equal pieces, and by an
// arc-length step (at fixed steps or by halving long segments).
#include <cmath>
#include <vector>

#include "geometry/curves/curve_tolerances.h"
#include "geometry/spline/knot_walk.h"
#include "geometry/spline/spline.h"

namespace {
// Smaller angles and steps would cut without end.
constexpr double kSubdivideMinimum = 0.001;
// The deepest a piece of a segment is halved by curvature.
constexpr int kMaxHalvings = 20;
}  // namespace

void Spline::subdivideCurved(double angle) {
    if (!(angle >= kSubdivideMinimum) || !std::isfinite(angle)) {
        return;
    }
    ensureLengths();
    if (!isLengthValid()) {
        return;  // no parameters to halve by
    }
    // How often the piece starting at each knot was halved already; a new
    // knot's piece is as deep as the one it was cut from.
    std::vector<int> depth(static_cast<size_t>(count()), 0);
    for (int i = 0; i < count(); ++i) {
        const int next = i + 1;
        if (next == count() && !Closed) {
            break;
        }
        if (depth[static_cast<size_t>(i)] >= kMaxHalvings || !segment(i).isCurved(angle, true)) {
            continue;
        }
        const double end = next == count() ? 1.0 : knot(next).parameter;
        const int before = count();
        insertKnotAt((knot(i).parameter + end) / 2.0, Tolerance::kNearKnot);
        if (count() == before) {
            continue;  // the middle lies on an end knot: the piece is as short as it gets
        }
        const int deeper = ++depth[static_cast<size_t>(i)];
        depth.insert(depth.begin() + next, deeper);
        --i;  // the first half is examined again
    }
}

int Spline::divideSegment(int i, int m) {
    const int n = count();
    if (i < 0 || i >= n) {
        return -1;
    }
    if ((i == n - 1 && !Closed) || m < 2 || m > kMaxArcPieces) {
        return (i + 1) % n;
    }
    ensureLengths();
    if (!isLengthValid()) {
        return (i + 1) % n;  // a tolerance of 0.001 keeps so short a spline whole
    }
    KnotWalk walk(*this);
    walk.moveTo(i);
    const double a = walk.startParameter();
    const double b = walk.endParameter();
    // Insertion keeps the curve and its length, so a and b stay valid; the
    // segment's end knot moves up by one per knot that goes in.
    int end = i + 1;
    for (int k = 1; k < m; ++k) {
        const int before = walk.count();
        walk.insertAt(a + (b - a) * k / m, Tolerance::kNearKnot);
        end += walk.count() - before;
    }
    return end % walk.count();
}

void Spline::insertKnotsEvery(double step, bool anchorAtLongSegments, bool bisect) {
    if (!(step >= kSubdivideMinimum)) {
        return;
    }
    updateLengths();
    // Without a finite length the walk would never end (an added step no
    // longer moves it along); past the bound the knots cannot be held. Halving
    // leaves pieces down to half a step long.
    const double knots = (bisect ? 2.0 : 1.0) * m_length / step;
    if (!isLengthValid() || !std::isfinite(m_length) || knots > kMaxSplineKnots - count()) {
        return;
    }
    KnotWalk walk(*this);
    if (bisect) {
        while (walk.atSegment()) {
            if (walk.segmentLength() > step) {
                const int before = walk.count();
                walk.insertAt((walk.startParameter() + walk.endParameter()) / 2.0,
                              Tolerance::kNearKnot);
                if (walk.count() > before) {
                    continue;  // the first half is examined again
                }
            }
            if (!walk.advance()) {
                break;
            }
        }
        return;
    }
    const double d = step / m_length;
    // Each knot from the last anchor by whole steps rather than by summing,
    // which drifts.
    double anchor = 0.0;
    double steps = 1.0;  // a double: a fine step may take more than an int counts
    for (double e = d; e < 1.0; steps += 1.0, e = anchor + steps * d) {
        if (anchorAtLongSegments && walk.locate(e) && walk.segmentLength() > step &&
            walk.startParameter() + d > e) {
            anchor = walk.startParameter();
            steps = 1.0;
            e = anchor + d;
        }
        walk.insertAt(e, Tolerance::kNearKnot);
    }
}
