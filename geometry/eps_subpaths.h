// The splines an EPS subpath is compared with before it is kept, indexed by
// knot count and the neighbourhood of the first knot's world point, so that
// reading a file of many subpaths does not compare each with every kept one.
#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

class Shape;
class Spline;

class EpsSubpaths {
  public:
    // Indexes every spline of `shape`.
    explicit EpsSubpaths(const Shape& shape);

    // True when an indexed spline has the same knot count, a length within
    // 0.001 and every knot's world point within 0.001 of this one's, knot by
    // knot (so a mirrored subpath is no duplicate). A spline whose first point
    // is not finite matches none, as its length never compares equal. The
    // spline's length cache is rebuilt when stale.
    bool holdsSame(Spline& spline) const;
    // Indexes the spline (its length cache rebuilt when stale).
    void add(Spline* spline);
    // Rebuilds the spline's cache and appends it to `shape` (indexed) unless
    // holdsSame; a spline not kept is destroyed.
    void keep(Shape& shape, std::unique_ptr<Spline> spline);

  private:
    // Knot count and the first point's cell of twice the tolerance.
    using Cell = std::tuple<int, double, double, double>;
    struct Entry {
        Spline* spline;
        double length;
    };
    std::map<Cell, std::vector<Entry>> m_cells;
};
