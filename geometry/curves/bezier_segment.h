// BezierSegment: one cubic piece of a spline between two knots, as a value:
// start point p0, start handle c0, end handle c1, end point p1. The parameter
// t runs from 0 at p0 to 1 at p1. Lengths are in the points' own units. "The
// later builds" here are G2-G4, except for matchesArc (G3-G4).
#pragma once

#include <QVector>

#include "geometry/curves/intersection.h"
#include "geometry/math/point3d.h"

class Arc3d;
class Knot;
class Matrix3d;
class PLine;
struct Ray3d;

struct BezierSegment {
    Point3d p0, c0, c1, p1;

    // Halvings at most in the recursive length, projection and flattening.
    // Airport-scale curves turn straight after about 15; pieces 20 halvings
    // deep turn by under 3e-6 rad, so their chords are exact to 1e-12, and
    // the bound keeps non-finite or enormous coordinates (whose absolute
    // straightness test never passes) to about a million pieces.
    static constexpr int maxSubdivisionDepth = 20;

    // All four points at the origin.
    BezierSegment() = default;
    BezierSegment(const Point3d& p0, const Point3d& c0, const Point3d& c1, const Point3d& p1)
        : p0(p0), c0(c0), c1(c1), p1(p1) {}
    // (a.point, a.outVec, b.inVec, b.point).
    BezierSegment(const Knot& a, const Knot& b);

    // The point at t: exactly p0 within 1e-10 of 0 and exactly p1 within 1e-10
    // of 1; on a straight segment the chord point, handles ignored. Parameters
    // outside [0, 1] extrapolate.
    Point3d pointAt(double t) const;
    // The Bernstein point at t whether or not the segment is straight, with
    // the same end snapping as pointAt.
    Point3d curvePointAt(double t) const;
    // De Casteljau split at t into `left` (p0 to the point at t) and `right`.
    // A straight segment gives straight parts with handles a third of their
    // own length from their ends (the later builds: 0.3 of the part from each
    // end towards the other). The split point is pointAt(t).
    void split(double t, BezierSegment& left, BezierSegment& right) const;
    // The de Casteljau split whether or not the segment is straight; the
    // split point is curvePointAt(t).
    void splitCurve(double t, BezierSegment& left, BezierSegment& right) const;
    // Both handles exactly on their points (a corner knot's handles): the
    // segment is its chord, which outlines of corner knots let most work skip
    // straight to.
    bool hasHandlesOnEnds() const {
        return c0.x == p0.x && c0.y == p0.y && c0.z == p0.z && c1.x == p1.x && c1.y == p1.y &&
               c1.z == p1.z;
    }
    // Both handles within 0.001 of their points, or a chord below 0.001, or
    // both handle vectors' cross products with the chord below 0.001 (an
    // absolute test that tightens as the segment shrinks).
    bool isStraight() const;
    // True when the direction of travel turns by more than `angle` radians
    // (within [0, pi]) from the start to the end, from the start to the chord
    // or from the chord to the end; the start and end directions are the
    // handles, or the chord where a handle is shorter than 0.001. So a
    // segment that turns back (an arch) or changes direction (an S) is
    // curved. Not curved: both handles on their points, or both handles on
    // the chord's line.
    bool isCurved(double angle) const;

    // Arc length, as the chord sum of halvings down to straight pieces (at most
    // maxSubdivisionDepth deep); with `flat` only x and y count. Non-finite
    // points give the (non-finite) chord at once. A segment whose control
    // polygon exceeds 1e6 is measured in units of its own size to within
    // about 1e-10 of it (relativeArcLength), so enormous handles cost no
    // more than an ordinary segment.
    double length(bool flat = false) const;
    // 3-D arc length from p0 to the point at t (0 within 1e-10 of 0, the whole
    // length within 1e-10 of 1).
    double lengthTo(double t) const;
    // Length of the polyline through pointAt(i/n), i = 0..n; 0 for n < 1.
    double lengthByChords(int n) const;
    // The parameter in [0, 1] at arc length `s` from p0, found by a halving
    // search until the step falls below `tolerance` (at most 200 steps). 0 for
    // s below the tolerance, a zero chord or a non-finite result; 1 beyond the
    // end.
    double parameterAtLength(double s, double tolerance) const;
    // Parameter in [0, 1] of the point of the curve nearest `p`: the first
    // piece along the curve whose chord has a perpendicular foot, t by arc
    // length. `distance` gets the distance to that foot. Without any foot, or
    // for non-finite input, the nearer end (t 0 or 1) and its distance. When
    // `frame` is given and a foot was found, frameAt(t) is written into it.
    double projectPoint(const Point3d& p, double& distance, Matrix3d* frame = nullptr) const;

    // Frame at t: Row0 the forward tangent, Row3 the curve point; on a straight
    // segment or at either end Row2 (the up hint given in `frame`) decides the
    // other axes, elsewhere the plane through p0, the point and p1 does. At
    // the ends the first builds take the tangent from the handles, the later
    // builds from the curve points at 0.001 and 0.999 (a handle on its point
    // has no direction).
    void frameAt(double t, Matrix3d& frame) const;
    // frameAt with the given directions of travel at p0 and p1 (any lengths).
    void frameWithEndTangents(double t, const Point3d& startTangent, const Point3d& endTangent,
                              Matrix3d& frame) const;
    // Point at t and unit direction: forward along the curve, except at t = 1
    // (within 1e-10) on a curved segment, where it points back along c1 - p1.
    void tangentRay(double t, Ray3d& ray) const;
    // The in handle (left part's c1) and out handle (right part's c0) that a
    // knot inserted at t would get. The later builds' out handle takes t
    // within [0, 1] and gives c0 at 0 and, at 1, p1 + 0.3 * (p1 - p0) on a
    // straight segment and c1 mirrored through p1 on a curved one.
    Point3d inVecAt(double t) const;
    Point3d outVecAt(double t) const;
    // The point `distance` from p0 towards c0, and from p1 towards c1.
    Point3d startDirectionPoint(double distance) const;
    Point3d endDirectionPoint(double distance) const;
    // All four points multiplied by `m`.
    void transform(const Matrix3d& m);
    // True when the curve's midpoint lies within 0.001 of p0 or p1.
    bool midpointAtEnd() const;

    // Appends the polyline approximation to `points`: p0 when `points` is
    // empty, then the end of every piece that turns by at most `angle`
    // radians (halving at most maxSubdivisionDepth times, so a non-positive
    // angle gives at most 2^20 pieces).
    void flatten(QVector<Point3d>& points, double angle) const;
    // One segment from first.p0 to second.p1 whose handles keep the outer
    // directions (chords where a handle is shorter than `tolerance`) with
    // lengths 0.5517861843 times each part's arc length.
    static BezierSegment merge(const BezierSegment& first, const BezierSegment& second,
                               double tolerance);

    // Length of the curve offset sideways by `distance`. `before` and
    // `after` are the unit tangents of the neighbouring segments (pointing
    // back along the previous and on along the next), `up` the plane normal;
    // with up (0, 0, 1) a positive distance lies to the left. The first
    // builds sample six pieces (sixPieceOffsetLength); the later builds
    // (G3-G4) offset the corners of the chords between seven points by
    // offsetCorner, taking `before` and `after` at the ends.
    double offsetLength(double distance, const Point3d& before, const Point3d& after,
                        const Point3d& up) const;
    // The first builds' sampling: six pieces, each offset at its own ends
    // from tangents taken 0.001 into it. The built offset below keeps it in
    // every generation.
    double sixPieceOffsetLength(double distance, const Point3d& before, const Point3d& after,
                                const Point3d& up) const;
    // The segment offset sideways by `distance` (see sixPieceOffsetLength):
    // ends at the offset corners, handles in their old directions scaled by
    // each half's offset-to-source length ratio (1 for a half shorter than
    // 0.001).
    void offset(double distance, BezierSegment& out, const Point3d& before, const Point3d& after,
                const Point3d& up) const;

    // The arc through p0, pointAt(0.5) and p1 (invalid when they give none).
    Arc3d fitArc() const;
    // True when `arc` is valid and this segment's length differs from the
    // arc's (radius * sweep) by less than `tolerance` relative to it (the
    // later builds: by less than `tolerance` in length, against |radius * sweep|).
    bool matchesArc(const Arc3d& arc, double tolerance) const;

    // Intersections with `other` appended to `list` (knot indices -1, t and
    // length on each segment by arc length). Two segments that both match
    // their fitted arcs within `tolerance` are intersected as arcs; others as
    // polylines flattened at 1 degree. True when the list grew, or for two
    // arcs when the list is not empty afterwards.
    bool intersect(const BezierSegment& other, IntersectionList& list, double tolerance) const;
    // Crossings of the two segments flattened at `angle` radians (1 degree
    // when the angle is not positive), every chord pair tested with
    // `tolerance`; each hit is appended. True when records were added. Two
    // segments whose control points agree within `tolerance`, in order or
    // reversed, give only their two ends (p0 then p1 of this one). The
    // later builds (G3-G4) flatten by appendToPLine and first look at the
    // ends: the first of other.p0, other.p1, p0, p1 that lies on the other
    // flattening within `tolerance` gives the only record.
    bool intersectPolylines(const BezierSegment& other, IntersectionList& list, double angle,
                            double tolerance) const;
    // Crossings of the two segments sampled at n + 1 points each; a hit within
    // 0.001 (x and y) of a record already listed is not added again. True
    // when records were added; nothing for n < 1.
    bool intersectSampled(const BezierSegment& other, IntersectionList& list, int n,
                          double tolerance) const;
    // Crossings with the plane through plane.origin with normal
    // plane.direction, on the segment flattened at `angle` (1 degree when not
    // positive): t1 and length1 by arc length, t2 = 1 - t1, length2 0. True
    // when the list is not empty afterwards (the first builds).
    // The later builds (G3-G4): the segment is flattened by appendToPLine
    // at `angle`, and the result says whether the list grew; a flattening of
    // length 0 adds nothing.
    bool intersectPlane(const Ray3d& plane, IntersectionList& list, double angle) const;

    // The later builds' operations (G3-G4 only).
    // (p1, c1, c0, p0): the same curve run the other way.
    BezierSegment reversed() const;
    // A segment for `arc`: from its start to its end point, handles along the
    // end tangents fitted by fitHandlesToArc from 4/3 r tan(sweep/4) in 50
    // steps, or of that length when the fit fails.
    static BezierSegment fromArc(const Arc3d& arc);
    // Sets c0 = p0 + h T0 and c1 = p1 - h T1 (T0, T1 the arc's unit tangents
    // at its ends) and adjusts h by the miss of the curve's midpoint from the
    // arc's, up to `steps` times, until the midpoint lies within 1e-10 of it
    // (true) or h falls below 0.001 (true, last handles kept). False, with
    // the handles of the given h, when the steps run out or the midpoint is
    // not finite. p0 and p1 are expected on the arc's ends.
    bool fitHandlesToArc(const Arc3d& arc, double h, int steps);
    // True when the segment turns by more than `angle` radians. By arcs: the
    // sweeps of the arcs fitted to the two halves add up to more than the
    // angle. Otherwise: the midpoint's direction from p0 leaves the chord by
    // more than the angle, or the handles turn it back or make it change
    // direction by more than the angle (isCurved(angle)); never for handles
    // on their points or a chord shorter than 0.001.
    bool isCurved(double angle, bool byArcs) const;
    // The points at t = i/n, i = 0 ... n (n below 1 counts as 1).
    PLine toPLine(int n) const;
    // Appends the flattening to `line`: p0 when it is empty, then the end of
    // every piece not curved by more than `angle` by arcs, halving at most
    // maxSubdivisionDepth times; an angle not above 1e-10 gives the chord.
    void appendToPLine(PLine& line, double angle) const;
    // One segment from a.p0 to b.p1 whose handles keep the outer directions
    // with lengths 0.551915024494 times each part's arc length.
    static BezierSegment merged(const BezierSegment& a, const BezierSegment& b);
    // The smallest distance from `p` to the curve found by a walk over t
    // that halves its step and turns where the distance rises; `t` gets its
    // parameter. The walk ends after a bounded number of evaluations, so a
    // collapsed or non-finite segment returns promptly.
    double nearestParameter(const Point3d& p, double& t) const;
    // The parameter of nearestParameter's point, its distance in `distance`;
    // with `frame`, frameAt that parameter is written into it. (projectPoint
    // gives an arc-length fraction instead.)
    double projectParameter(const Point3d& p, double& distance, Matrix3d* frame = nullptr) const;
    // The segment offset sideways by `distance`: `before` points back along
    // the path into p0, `after` on along the path out of p1, `normal` is the
    // plane's normal (with (0, 0, 1) a positive distance lies to the left).
    // Ends at the offset corners, handles in their old directions scaled by
    // each half's offset-to-source length ratio; a copy of the segment when
    // a half is shorter than 1e-10.
    BezierSegment offset(double distance, const Point3d& before, const Point3d& after,
                         const Point3d& normal) const;
};
