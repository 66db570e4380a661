/*
 * Ties a port point's marker to a curve parameter on a track. Only the marker attributes and Param
 * go to XML; the frame is worked out again from the owner's spline. A point read from XML has no
 * owner, so it must be handed to a track before updateFrame can place it.
 */
#include "airport/track_point.h"

#include <QDomDocument>
#include <QDomElement>
#include <QPainter>

#include "airport/track.h"
#include "geometry/formats/xml_number.h"

TrackPoint::TrackPoint(const QDomNode& node)
    : PortPoint(Matrix3d(), QStringLiteral("Point"), -10.0, QColor(Qt::yellow)) {
    readXml(node.toElement());
}

TrackPoint::TrackPoint(const TrackPoint& other)
    : PortPoint(Matrix3d(), other.Name, other.Size, other.color),
      owner(other.owner),
      Param(other.Param) {
    flags = other.flags;
}

TrackPoint::TrackPoint(Track* owner, double param, double size, const QColor& color)
    : PortPoint(Matrix3d(), QStringLiteral("Point"), size, color), owner(owner), Param(param) {}

TrackPoint::TrackPoint(const QString& name, Track* owner, double param, double size,
                       const QColor& color, int flags)
    : PortPoint(Matrix3d(), name, size, color), owner(owner), Param(param) {
    // The parameter hides the member of the same name, hence `this->`.
    this->flags = flags;
}

TrackPoint::TrackPoint(const PortPoint& point, double param, Track* owner)
    : PortPoint(point), owner(owner), Param(param) {}

void TrackPoint::writeXml(QDomDocument& document, QDomNode& parent) const {
    if (hasFlag(Flag::Removed))
        return;
    QDomElement element = document.createElement(QStringLiteral("TrackPoint"));
    writeMarkerAttributes(element);
    setAttributeDouble(element, QStringLiteral("Param"), Param);
    parent.appendChild(element);
}

void TrackPoint::readXml(const QDomElement& element) {
    if (element.isNull())
        return;
    readMarkerAttributes(element);
    Param = attributeDouble(element, QStringLiteral("Param"));
    // An owner held before reading is dropped; Track::addPoint sets the new one when it takes the
    // point over.
    owner = nullptr;
}

Matrix3d TrackPoint::ownerTransform() const {
    return owner ? owner->Transform : Matrix3d();
}

bool TrackPoint::updateFrame(Matrix3d& m) {
    if (!owner)
        return false;
    if (Param >= 0.0) {
        Matrix3d frame;
        if (owner->frameAt(Param, frame))
            m = frame;
    }
    // Reached with the caller's `m` unchanged when Param is negative or frameAt fails, so an
    // unplaced point can be positioned freely through `m`.
    Transform = m;
    return true;
}

void TrackPoint::paint(QPainter& painter) const {
    if (hasFlag(Flag::Hidden))
        return;
    painter.save();
    drawMarker(painter, painter.transform());
    painter.restore();
}
