// Rounding the corner between a flagged knot and its successor with a
// circular fillet tangent to the curve on both sides.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "geometry/curves/segment_geometry.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_corner_fillets.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// Everything a fillet changes, found before anything is changed.
struct Fillet {
    bool shortenEnd;  // the end knot's side gets the new knot, else the start's
    Point3d start;    // where the fillet leaves the arriving line
    Point3d end;      // where it joins the leaving line
    Point3d arrive;   // unit direction of travel arriving at the start
    Point3d back;     // unit direction against travel leaving the end
    Point3d chord;    // unit direction from start to end
    Point3d middle;   // the fillet's middle point
    double handle;    // handle length of each of its two pieces
};

// The unit direction of travel at the end (start) of a segment: along the
// handle, or where a handle lies on its point along the other handle or the
// chord; the zero vector for a segment of one point.
Point3d firstDirection(std::initializer_list<Point3d> candidates) {
    for (const Point3d& d : candidates) {
        const Point3d u = normalize(d);
        if (u.length() > 0.0) {
            return u;
        }
    }
    return Point3d();
}
Point3d endDirection(const BezierSegment& s) {
    return firstDirection({s.p1 - s.c1, s.p1 - s.c0, s.p1 - s.p0});
}
Point3d startDirection(const BezierSegment& s) {
    return firstDirection({s.c0 - s.p0, s.c1 - s.p0, s.p1 - s.p0});
}

bool crossLines(const Point3d& a, const Point3d& da, const Point3d& b, const Point3d& db,
                Point3d& point) {
    double ta = 0.0;
    double tb = 0.0;
    return intersectLines(a, a + da, b, b + db, point, ta, tb, false, false,
                          Tolerance::kLineCrossing);
}

// The fillet between knots i and j, with `arrive` the direction of travel at
// knot i and `back` the direction against travel leaving knot j. False when
// the tangent lines or the fillet's centre cannot be found.
bool planFillet(const Point3d& ki, const Point3d& kj, const Point3d& arrive, const Point3d& back,
                FilletHandle handleOf, Fillet& fillet) {
    Point3d corner;
    if (!crossLines(ki, arrive, kj, back, corner)) {
        return false;
    }
    const double f = (ki - corner).length();
    const double g = (kj - corner).length();
    fillet.shortenEnd = f < g;
    fillet.start = fillet.shortenEnd ? ki : ki + arrive * (f - g);
    fillet.end = fillet.shortenEnd ? kj + back * (g - f) : kj;
    fillet.arrive = arrive;
    fillet.back = back;
    fillet.chord = normalize(fillet.end - fillet.start);
    const Point3d normal = normalize(arrive.cross(fillet.chord));
    const Point3d e1 = normalize(arrive.cross(normal));
    const Point3d e2 = normalize(back.cross(normal));
    Point3d centre;
    if (!crossLines(fillet.start, e1, fillet.end, e2, centre)) {
        return false;
    }
    const double radius = (centre - fillet.start).length();
    const double sweep = std::acos(std::clamp(-e1.dot(e2), -1.0, 1.0));
    fillet.handle = handleOf(sweep, radius);
    fillet.middle = centre + normalize(corner - centre) * radius;
    return true;
}
}  // namespace

void filletFlaggedCorners(Spline& s, int mask, FilletHandle handleOf) {
    for (int i = 0; i < s.count(); ++i) {
        if (!s.knot(i).hasFlag(mask)) {
            continue;
        }
        s.knot(i).clearFlags(Flag::Selected);
        const int n = s.count();
        if (n < 2 || (!s.Closed && i == n - 1)) {
            continue;
        }
        int j = (i + 1) % n;
        const Point3d ki = s.knot(i).point;
        const Point3d kj = s.knot(j).point;
        // The curve's own tangents at the two knots; an open spline's end
        // knots only have one side, which stands in for the missing one.
        const Point3d arrive = i > 0 || s.Closed
                                   ? endDirection(s.segmentBetween((i + n - 1) % n, i))
                                   : startDirection(s.segment(i));
        const Point3d back = j < n - 1 || s.Closed
                                 ? startDirection(s.segment(j)) * -1.0
                                 : endDirection(s.segmentBetween(j - 1, j)) * -1.0;
        Fillet fillet;
        if (!planFillet(ki, kj, arrive, back, handleOf, fillet)) {
            continue;
        }
        // New knots go right after knot i: between it and its successor, also
        // when that successor is a Closed spline's knot 0.
        if (fillet.shortenEnd) {
            s.knot(j).inVec = kj;
            s.insertKnotPointer(std::make_unique<Knot>(fillet.end, fillet.end, fillet.end,
                                                       static_cast<int>(Knot::Aligned)),
                                i + 1);
            j = i + 1;
        } else {
            s.knot(i).outVec = ki;
            s.insertKnotPointer(std::make_unique<Knot>(fillet.start, fillet.start, fillet.start,
                                                       static_cast<int>(Knot::Aligned)),
                                i + 1);
            i = i + 1;
            j = (i + 1) % s.count();
        }
        const double h = fillet.handle;
        s.knot(i).type = Knot::Aligned;
        s.knot(i).outVec = fillet.start + fillet.arrive * h;
        s.knot(j).type = Knot::Aligned;
        s.knot(j).inVec = fillet.end + fillet.back * h;
        const Point3d m = fillet.middle;
        s.insertKnotPointer(std::make_unique<Knot>(m, m - fillet.chord * h, m + fillet.chord * h,
                                                   static_cast<int>(Knot::Aligned)),
                            i + 1);
    }
    s.updateLengths();
}

void Spline::smoothFlaggedCorners(int mask) {
    // Handles by the linear rule, slightly short of a circle's.
    filletFlaggedCorners(*this, mask, [](double sweep, double radius) {
        return sweep * radius * kArcHandleFactor * 0.5;
    });
}
