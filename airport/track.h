// Track: a route on the airport along which a vehicle moves: a spline with a
// type text and the track points marking places along it by curve parameter
// (start, end, turning-back places, port points lying on it).
//
// A track is owned only as std::unique_ptr<Track>: it is never handed to a
// Shape nor deleted through a Spline pointer, and is not assignable.
// Spline(track) copies the curve without points. The spline members know
// nothing of the points; the Track operations keep them in step.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "airport/track_point.h"
#include "geometry/spline/spline.h"

// Flag bits of track points and of a track's knots.
namespace TrackFlag {
constexpr int Start = 0x200000;          // the point at the start
constexpr int End = Flag::SpeedStop;     // the point at the end: a stop
constexpr int Reverse = End | 0x100000;  // the route turns back: a stop
constexpr int PointKnot = 0x4000000;     // a knot stamped by a point or a turn
constexpr int TrackKnot = 0x8000000;     // a knot of a track
constexpr int KnotMarks = PointKnot | TrackKnot;
}  // namespace TrackFlag

class Track : public Spline {
  public:
    bool reversible = false;  // join may reverse the track itself
    QString Type;
    std::vector<std::unique_ptr<TrackPoint>> points;  // by Param ascending

    // A copy of the spline as a track (thickness -3, green line) with the
    // points "Start" at 0, "Reverse" where the route turns back on itself at
    // an inner knot and "End" at 1, each placed; every knot gets KnotMarks.
    explicit Track(const Spline& spline);
    // The spline part, reversible, Type and a copy of every point, owned and
    // placed here.
    Track(const Track& other);
    Track& operator=(const Track&) = delete;
    // Named "Spline", thickness -1, black line, gray fill, then readXml.
    explicit Track(const QDomNode& node);

    // Appends a "Track" element ("Name", "Type", "flags"; a "Spline" child
    // when there are knots, a "TrackPoints" child when there are points);
    // nothing when Removed. Sets KnotMarks on the knots, as files expect.
    void writeXml(QDomDocument& document, QDomNode& parent);
    // Name, Type, flags ORed in, the first "Spline" child (whose name then
    // holds) and every element child of the first "TrackPoints", placed.
    void readXml(const QDomElement& element);

    // Orders the points by Param, keeping the order of equal ones.
    void sortPoints();
    // Takes the point over: owner this track, placed when Param >= 0, sorted in.
    TrackPoint* addPoint(std::unique_ptr<TrackPoint> point);
    // A placed point "Point" (Size 7, yellow) where the position projects onto
    // the curve; null when it projects beyond an open end or there is no curve.
    TrackPoint* addPointAt(const Point3d& position);
    // Removes and deletes the point; false when it is not one of this track's.
    bool removePoint(const TrackPoint* point);
    // The first point, in list order, with Param >= x (previousPoint: the
    // last one with Param <= x) sharing a bit with `mask` (any point for a
    // mask 0); null when none.
    TrackPoint* nextPoint(double x, int mask) const;
    TrackPoint* previousPoint(double x, int mask) const;

    // The curve parameter of the port point's position (Row3 of its frame)
    // in `param`; true when it projects onto the curve, not beyond an open
    // end, within `tolerance`.
    bool projectPortPoint(const PortPoint& point, double tolerance, double& param);
    // Adds a placed copy of every port point lying on the curve within
    // `tolerance`, then stamps each placed point's flags and PointKnot on a
    // knot at its place (a knot within `tolerance` is taken, else one is
    // inserted).
    void addPortPoints(const std::vector<const PortPoint*>& ports, double tolerance);

    // Joins the spline, taken into this track's frame, at the nearer pair of
    // ends: appended after the last point, or, when the track may not be
    // reversed and the pair is at its first point, put in front; the other
    // spline is reversed as the ends need, and the track when reversible and
    // that makes the pair meet at its end. Ends within `tolerance` per
    // coordinate share one knot. An empty track takes the spline whole; an
    // empty spline changes nothing. Points keep their places on the curve;
    // reversible is cleared. True when the ends met.
    bool join(const Spline& other, double tolerance);
    // Ends the route with a loop of radius r that brings it back the way it
    // came: from the last point straight on to `target` (which becomes a
    // corner knot), or, with the target at the last point, on along the
    // curve's end direction; then six arcs of a sixth turn. Points keep their
    // places. False, nothing changed, for an empty track, a target or radius
    // not finite, or no direction to go on in.
    bool addTurnaround(const Point3d& target, double r);
    // Gives every placed point the frame at its Param; for callers that move
    // the knots themselves (the document's change of origin).
    void placePoints();

  private:
    // Projects p onto the curve: true with t in [0, 1] and the distance
    // unless the curve is missing or p lies more than 0.001 past an open end
    // along its outward tangent.
    bool projectOnCurve(const Point3d& p, double& t, double& distance);
    // Moves every placed point's Param to the same place on the curve after
    // `before` metres were put in front of it and the total length went from
    // `oldLength` to the current one; frames refreshed.
    void keepPointPlaces(double oldLength, double before);
    // Reverses the curve with its points (Param to 1 - Param).
    void reverseWithPoints();
    // Replaces the knots by copies of the other's; attributes stay.
    void replaceKnots(const Spline& other);
};

// Orders two track points by Param.
bool trackPointLess(const TrackPoint& a, const TrackPoint& b);
