// Arc3d: a circular arc in space fitted through three points, with the knot
// indices of the spline it stands for. Angles are radians about the frame's
// Z axis from its X axis (the direction from the centre to the start point).
#pragma once

#include <memory>

#include "geometry/curves/intersection.h"
#include "geometry/math/matrix3d.h"

class Knot;

class Arc3d {
  public:
    // Not valid, knot indices -1, sweep 0, radius 0, identity frame.
    Arc3d() = default;
    // The arc from a through b to c, turning the way a, b, c turn. The first
    // builds meet the bisectors in the XY plane, so arcs in vertical planes
    // are invalid there; the later builds (G3-G4) meet them in 3-D. Collinear
    // points and a middle point on an end give an invalid arc (radius
    // 10000000, identity frame, sweep 0). Knot indices are -1.
    Arc3d(const Point3d& a, const Point3d& b, const Point3d& c);
    // A valid arc of `radius` and `sweep` (radians) in `frame` (Row0 towards
    // the start point, Row1 along growing angles, Row3 the centre); knot
    // indices -1. Nothing is checked or normalized.
    Arc3d(const Matrix3d& frame, double radius, double sweep);

    bool isValid() const { return valid_; }
    // Marks the arc invalid and resets its frame; radius and sweep stay.
    void invalidate();
    void setKnots(int start, int middle, int end);
    int startKnot() const { return start_; }
    int middleKnot() const { return middle_; }
    int endKnot() const { return end_; }
    // Angle from the start to the end point, in [0, 2*pi).
    double sweep() const { return sweep_; }
    double radius() const { return radius_; }
    // Row0 towards the start point, Row1 along growing angles, Row2 the
    // plane's normal, Row3 the centre.
    const Matrix3d& frame() const { return frame_; }
    Point3d center() const { return frame_.Row3; }

    // Angle of `p` (taken into the frame) in [0, 2*pi).
    double angleOf(const Point3d& p) const;
    // True when 0 <= angleOf(p) <= sweep.
    bool containsAngleOf(const Point3d& p) const;
    // The point at `angle`; `tangent`, when given, gets the unit direction of
    // growing angle there.
    Point3d pointAt(double angle, Point3d* tangent = nullptr) const;
    Point3d startPoint() const;
    Point3d endPoint() const;
    // radius * min(angle, sweep): the arc length up to `angle`. The later
    // builds count an angle below 0 as the sweep too.
    double lengthAt(double angle) const;
    // Distance of `p` from the arc. Within the sweep: from the circle, with
    // `angle` = angleOf(p); otherwise from the nearer end point, with `angle`
    // 0 (start) or sweep (end).
    double distanceTo(const Point3d& p, double& angle) const;

    // Crossings of the segment a-b with the arc, appended to `list`: t1 and
    // length1 on the arc (t1 the fraction of the sweep in the first builds,
    // G1-G2, an arc length in the later ones; see segmentCrossingT1), t2 the
    // position on the segment and length2 = |P - a|; knot indices -1.
    // Tangent contact gives the point twice. True when the list grew; false
    // also when the segment has no direction in XY.
    bool intersectSegment(const Point3d& a, const Point3d& b, IntersectionList& list) const;
    // Crossings with `other`, for arcs in one plane parallel to XY: t and
    // length on each arc, knot indices -1; touching circles give the point
    // twice, concentric ones nothing. True when the list is not empty
    // afterwards, whether or not records were added.
    bool intersectArc(const Arc3d& other, IntersectionList& list) const;

    // True when `knot` is one of the arc's three knot indices.
    bool hasKnot(int knot) const;
    // True when the two arcs have a knot index in common.
    bool sharesKnot(const Arc3d& other) const;
    // True when `knot` lies in the ring range from the start knot (included)
    // to the end knot (excluded) of a spline of `count` knots; false when
    // start equals end or count < 1. At most `count` knots are visited, so an
    // end index outside the ring covers the whole ring from the start.
    bool containsKnot(int knot, int count) const;
    // True when any of `other`'s knot indices lies in this arc's range.
    bool sharesKnotRange(const Arc3d& other, int count) const;

    // The later builds' operations (G3-G4 only).
    // pointAt(f * sweep): f = 0 at the start, 1 at the end.
    Point3d pointAtFraction(double f, Point3d* tangent = nullptr) const;
    // The part from fraction a to fraction b, with the same knot indices. An
    // invalid arc when b < a or either is not finite.
    Arc3d subArc(double a, double b) const;
    // One arc for this arc and `other` on the same circle (centres and radii
    // within `tolerance`) when one starts within `tolerance` of where the
    // other ends: it starts where the first of the two starts, runs over
    // both, keeps the first's start index, takes the first's end index as
    // its middle and the second's as its end. An invalid arc when either is
    // invalid, they do not meet so, they turn opposite ways or together run
    // past a full turn.
    Arc3d merge(const Arc3d& other, double tolerance) const;
    // When the arc's normal points away from `reference`'s Z axis (negative
    // dot product), the arc is described the other way round the circle:
    // same start and end points, normal reversed, sweep 2*pi - sweep.
    void alignNormal(const Matrix3d& reference);
    // A new Aligned knot at fraction f with handles `handle` back and on
    // along the tangent; its reference positions are those made.
    std::unique_ptr<Knot> knotAt(double f, double handle) const;

  private:
    // The radius an unfit three-point arc is left with.
    static constexpr double kUnfitRadius = 10000000.0;

    // Completes a three-point fit from its centre: `in` = unit(a - b) and
    // `out` = unit(c - b) give the turn and so the direction of travel.
    void setFromCentre(const Point3d& centre, const Point3d& a, const Point3d& b, const Point3d& c,
                       const Point3d& in, const Point3d& out);
    // t1 of a segment crossing whose direction from the centre makes the
    // angle `psi` (in [0, pi]) with Row0. The first builds (G1-G2) give the
    // fraction psi / sweep, the later ones (G3-G4) the length
    // radius * min(psi, sweep); both count a psi past the sweep as the sweep.
    double segmentCrossingT1(double psi) const;

    bool valid_ = false;
    int start_ = -1;
    int middle_ = -1;
    int end_ = -1;
    double sweep_ = 0.0;
    double radius_ = 0.0;
    Matrix3d frame_;
};
