// Where a spline's knots and handles lie, kept so that a crossing search that
// inserted knots and moved others can be undone: the booleans give both
// splines back unchanged when their result would enclose no area, which is
// seldom, so a copy of each spline for it would cost every call.
#pragma once

#include <vector>

#include "geometry/math/point3d.h"

class Knot;
class Spline;

class KnotPlaces {
  public:
    explicit KnotPlaces(const Spline& s);
    // Puts the knots kept here back in place in `s`, which holds them in the
    // same order with others inserted between them (a knot is known by its
    // address), and removes the others. The length cache is left to rebuild.
    void putBack(Spline& s) const;

  private:
    struct Place {
        const Knot* knot;
        Point3d point, inVec, outVec;
    };
    std::vector<Place> m_places;
};
