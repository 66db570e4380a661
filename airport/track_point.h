// TrackPoint: a port point placed on a track's spline at a curve parameter.
// Its frame is not stored: it follows from the owner's spline at Param and is
// refreshed by the track, or by updateFrame.
#pragma once

#include "airport/port_point.h"

class Track;

class TrackPoint : public PortPoint {
  public:
    Track* owner = nullptr;  // the track holding this point; not owned
    // Curve parameter along the owner's spline; negative: not placed.
    double Param = 0.0;

    // Named "Point", Size -10 (screen units), yellow, identity frame, flags 0,
    // no owner, Param 0; then readXml of the element (a node that is no
    // element leaves it so).
    explicit TrackPoint(const QDomNode& node);
    // Those defaults, then the other's Name, Param, Size, owner, colour and
    // flags; the frame stays the identity until the track places the copy.
    TrackPoint(const TrackPoint& other);
    // A track owns its points and keeps them in step with its curve; a point
    // is not assigned over another.
    TrackPoint& operator=(const TrackPoint&) = delete;
    // Named "Point", identity frame, flags 0.
    TrackPoint(Track* owner, double param, double size, const QColor& color);
    // Identity frame.
    TrackPoint(const QString& name, Track* owner, double param, double size, const QColor& color,
               int flags);
    // A copy of the port point (its frame and flags included) at `param` of
    // `owner`.
    TrackPoint(const PortPoint& point, double param, Track* owner);

    void setOwner(Track* track) { owner = track; }

    // Appends a "TrackPoint" element ("Name", "Param", "Size", "color",
    // "flags"; no children) to `parent`; nothing when Removed.
    void writeXml(QDomDocument& document, QDomNode& parent) const;
    // The port point's attributes (missing "Name" and "Size" read as empty
    // and 0) and "Param" (missing: 0); the owner is cleared.
    void readXml(const QDomElement& element);

    // The frame the owner's knots lie in; the identity without an owner.
    Matrix3d ownerTransform() const;
    // Without an owner: false, nothing changed. Otherwise `m` becomes the
    // owner's frame at Param when Param is not negative (it stays as given
    // when that frame cannot be taken or Param is negative), and Transform
    // takes `m`; true.
    bool updateFrame(Matrix3d& m);

    // Draws the marker at the origin of the painter's current frame, a
    // negative Size in that frame's screen units; nothing when Removed or
    // NotPainted. The painter's state is as it was afterwards.
    void paint(QPainter& painter) const;
};
