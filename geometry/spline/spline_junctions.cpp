// A spline's place in its Shape's route graph: the junctions at its ends and
// the route splines built from it.
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// Lists `spline` in `junction` unless it is listed already.
void listOnce(Shape& junction, Spline* spline) {
    if (junction.indexOf(spline) < 0) {
        junction.listSpline(spline);
    }
}
}  // namespace

void Spline::connectJunctions(Shape& network, double tolerance, bool flat) {
    // Only the Shape that holds this spline clears its junction pointers
    // when the graph goes, so no other Shape may hand it junctions.
    if (!network.ownsSplines() || network.indexOf(this) < 0) {
        return;
    }
    m_owner = &network;
    clearFlags(Flag::RouteExcluded | Flag::RouteMark);
    if (Closed) {
        addFlags(Flag::RouteExcluded);
        return;
    }
    if (isEmpty()) {
        return;
    }
    firstJunction = network.junctionAt(this, firstPoint(), flat, tolerance);
    lastJunction = network.junctionAt(this, lastPoint(), flat, tolerance);
    const auto meet = [&](const Point3d& a, const Point3d& b) {
        return a.equalsWithin(b, tolerance, flat);
    };
    for (Spline* s : network) {
        if (s == this || s->isEmpty()) {
            continue;
        }
        if (meet(s->firstPoint(), firstPoint())) {
            listOnce(*firstJunction, s);
        }
        if (meet(s->lastPoint(), firstPoint())) {
            listOnce(*firstJunction, s);
        }
        if (meet(s->firstPoint(), lastPoint())) {
            listOnce(*lastJunction, s);
        }
        if (meet(s->lastPoint(), lastPoint())) {
            listOnce(*lastJunction, s);
        }
    }
}

Shape* Spline::nearerJunction(const Point3d& p) {
    if (!firstJunction || !lastJunction || isEmpty()) {
        return nullptr;
    }
    const bool firstNearer = (firstPoint() - p).length() < (lastPoint() - p).length();
    Shape* j = firstNearer ? firstJunction : lastJunction;
    if (j->hasFlag(Flag::RouteExcluded) || j->count() < 2) {
        j = firstNearer ? lastJunction : firstJunction;
    }
    j->addFlags(Flag::RouteExcluded);
    return j;
}

bool Spline::appendRouteEdge(const Shape& from, const Shape& to) {
    for (const Spline* e : from) {
        if (e->firstJunction == &from && e->lastJunction == &to) {
            appendRouteSpline(*e, false);
            return true;
        }
        if (e->firstJunction == &to && e->lastJunction == &from) {
            appendRouteSpline(*e, true);
            return true;
        }
    }
    return false;
}

void Spline::appendRouteSpline(const Spline& edge, bool reversed) {
    // From knot 1 on a route that has knots: the edge starts at its last knot.
    const int start = isEmpty() ? 0 : 1;
    if (!reversed) {
        append(edge, start);
        return;
    }
    Spline backwards(edge);
    backwards.reverse();
    append(backwards, start);
}
