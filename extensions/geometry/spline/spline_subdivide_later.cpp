// The later builds' subdivision: by curvature, into equal pieces, and by an
// arc-length step (at fixed steps or by halving long segments).
#include <cmath>
#include <vector>

#include "geometry/curves/parameter_tolerances.h"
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
        insertKnotAt((knot(i).parameter + end) / 2.0, kKnotTolerance);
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
    if ((i == n - 1 && !Closed) || m < 2) {
        return (i + 1) % n;
    }
    ensureLengths();
    const double a = knot(i).parameter;
    const double b = i == n - 1 ? 1.0 : knot(i + 1).parameter;
    // Insertion keeps the curve and its length, so a and b stay valid; the
    // segment's end knot moves up by one per knot that goes in.
    int end = i + 1;
    for (int k = 1; k < m; ++k) {
        const int before = count();
        insertKnotAt(a + (b - a) * k / m, kKnotTolerance);
        end += count() - before;
    }
    return end % count();
}

void Spline::insertKnotsEvery(double step, bool anchorAtLongSegments, bool bisect) {
    if (!(step >= kSubdivideMinimum)) {
        return;
    }
    updateLengths();
    // Without a finite length, or with more steps than the bound, the walk
    // would never end (an added step no longer moves it along).
    if (!isLengthValid() || !std::isfinite(m_length) || m_length / step > kMaxStepKnots) {
        return;
    }
    if (bisect) {
        for (int k = 0; k < count();) {
            const int next = k + 1;
            if (next == count() && !Closed) {
                break;
            }
            if (knot(k).segmentLength > step) {
                const double end = next == count() ? 1.0 : knot(next).parameter;
                const int before = count();
                insertKnotAt((knot(k).parameter + end) / 2.0, kKnotTolerance);
                if (count() > before) {
                    continue;  // the first half is examined again
                }
            }
            ++k;
        }
        return;
    }
    const double d = step / m_length;
    // Each knot from the last anchor by whole steps rather than by summing,
    // which drifts.
    double anchor = 0.0;
    double steps = 1.0;  // a double: a fine step may take more than an int counts
    for (double e = d; e < 1.0; steps += 1.0, e = anchor + steps * d) {
        int from = 0, to = 0;
        if (anchorAtLongSegments && segmentAt(e, from, to) && knot(from).segmentLength > step &&
            knot(from).parameter + d > e) {
            anchor = knot(from).parameter;
            steps = 1.0;
            e = anchor + d;
        }
        insertKnotAt(e, kKnotTolerance);
    }
}
