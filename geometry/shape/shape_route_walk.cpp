// Choosing splines near a point and the greedy route walk over junctions.
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// Nothing farther than this counts as near.
constexpr double kFarthest = 10000000.0;
}  // namespace

// On equal distances the earlier spline wins. If nothing is near, the result is null and t keeps
// the caller's value.
Spline* Shape::nearestSpline(const Point3d& p, bool flat, double& t) const {
    Spline* best = nullptr;
    double bestDistance = kFarthest;
    double bestParameter = 0.0;
    for (Spline* s : m_splines) {
        if (s->hasFlag(Flag::RouteExcluded)) {
            continue;
        }
        double distance = 0.0, segmentParameter = 0.0;
        int segment = -1;
        const double parameter = s->projectPoint(p, distance, segment, segmentParameter, flat);
        if (segment >= 0 && distance < bestDistance) {
            best = s;
            bestDistance = distance;
            bestParameter = parameter;
        }
    }
    if (best) {
        t = bestParameter;
    }
    return best;
}

Spline* Shape::takeNearestEnd(const Point3d& p) {
    Spline* best = nullptr;
    bool lastEnd = false;
    double bestDistance = kFarthest;
    for (Spline* s : m_splines) {
        if (s->hasFlag(Flag::RouteExcluded) || s->isEmpty()) {
            continue;
        }
        const double toFirst = (p - s->firstPoint()).length();
        if (toFirst < bestDistance) {
            best = s;
            bestDistance = toFirst;
            lastEnd = false;
        }
        const double toLast = (p - s->lastPoint()).length();
        if (toLast < bestDistance) {
            best = s;
            bestDistance = toLast;
            lastEnd = true;
        }
    }
    // The chosen spline itself is changed: flagged so that later searches skip it, and reversed if
    // its last end was nearer. With 8 to the first point and 3 to the last, it is turned round.
    if (best) {
        best->addFlags(Flag::RouteExcluded);
        if (lastEnd) {
            best->reverse();
        }
    }
    return best;
}

// Depth-first search towards p: the caller lists the starting spline, and each call extends the
// list from its last entry. On success the list holds the route up to target; on failure it is
// back as it was on entry, though the flags and reversals remain.
bool Shape::walkRoute(const Point3d& p, const Spline* target) {
    // Only a borrowing Shape may list the network's splines. Every pass
    // below marks a spline walked for good, so the walk ends.
    if (ownsSplines() || isEmpty()) {
        return false;
    }
    for (;;) {
        if (m_splines.last() == target) {
            return true;
        }
        Shape* junction = m_splines.last()->nearerJunction(p);
        if (!junction) {
            return false;
        }
        Spline* next = junction->takeNearestEnd(p);
        if (!next) {
            return false;
        }
        // listSpline refuses a spline of fewer than two knots. Then nothing was appended, and
        // removing the last entry after a failed walk would drop an earlier part of the route.
        const bool listed = listSpline(next);
        if (walkRoute(p, target)) {
            return true;
        }
        if (listed) {
            m_splines.removeLast();
        }
    }
}
