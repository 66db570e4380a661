// The splines an EPS subpath is compared with before it is kept, indexed by
// knot count, the neighbourhood of the first knot's world point and the
// length, so that reading a file of many subpaths does not compare each with
// every kept one, even when they all start at one point.
#pragma once

#include <map>
#include <memory>
#include <tuple>

class Shape;
class Spline;
struct Point3d;

class EpsSubpaths {
  public:
    // Indexes every spline of `shape`.
    explicit EpsSubpaths(const Shape& shape);

    // Indexes the spline (its length cache rebuilt when stale).
    void add(Spline* spline);
    // Closes, types and keeps a subpath read into `spline` (null: nothing).
    // Fewer than two knots are discarded; a last knot equal to the first
    // (Knot::equals) is folded into it (its in handle kept) and the spline
    // closed by `close`, or discarded when fewer than two knots remain.
    // Knot types follow the handles, `onPoint` telling whether one lies on
    // its point: both a corner, one Automatic, neither Aligned when they
    // point opposite ways in line (cross product shorter than 0.001), else
    // Automatic; the handles themselves are kept. The cache is rebuilt and
    // the spline appended to `shape` and indexed unless holdsSame; a spline
    // not kept is destroyed.
    void finish(Shape& shape, std::unique_ptr<Spline> spline, void (*close)(Spline&),
                bool (*onPoint)(const Point3d& handle, const Point3d& point));

  private:
    // Knot count and the first point's cell of twice the tolerance.
    using Cell = std::tuple<int, double, double, double>;
    struct Entry {
        Spline* spline;
        double length;
    };
    // Within a cell, the entries by their length's bucket of twice the
    // tolerance: one node per entry, as most buckets hold a single spline.
    // The nodes stay on the ordinary heap between the splines: pooled in
    // blocks, they no longer keep the allocator from handing a freed
    // drawing's whole heap back to the system, to be faulted in again.
    using Buckets = std::multimap<double, Entry>;
    // Ordered so that the three neighbouring z cells of an (x, y) column are
    // one range: a subpath looks up 9 ranges rather than 27 cells.
    using Cells = std::map<Cell, Buckets>;
    // Where a spline is filed: its cell, length and bucket, and the positions
    // the duplicate search passed, so that filing it after the search walks
    // the index no further.
    struct Place {
        Cell cell;
        double length = 0.0;
        double bucket = 0.0;
        Cells::iterator cellAt;     // the cell, or the first one after it
        bool cellFound = false;     // cellAt is the cell
        Buckets::iterator entryAt;  // in a found cell: the first entry above the bucket
        bool indexable = false;     // a finite first point and length
    };

    // The place of `spline`, without positions; not indexable when its
    // first point or its length is not finite.
    void placeOf(Spline& spline, Place& place);
    // True when an indexed spline has the same knot count, a length within
    // 0.001 and every knot's world point within 0.001 of this one's, knot by
    // knot (so a mirrored subpath is no duplicate). A spline whose first point
    // is not finite matches none, as its length never compares equal, and so
    // does one whose length is not finite. The spline's length cache is
    // rebuilt when stale. Otherwise `place` receives where it is filed.
    bool findSame(Spline& spline, Place& place);
    // Indexes `spline` at its place, when indexable.
    void file(Spline* spline, const Place& place);

    Cells m_cells;
};
