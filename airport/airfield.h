// Airfield: an area of the airport given by a closed boundary of geographic
// positions and one reference position. It is edited as a closed, filled
// spline that the document's georeference places in local metres.
#pragma once

#include <QList>
#include <QString>

#include "geodesy/coordinates/geo_position.h"
#include "geometry/math/custom_flag.h"
#include "geometry/math/point3d.h"

class Airport;
class QDomDocument;
class QDomElement;
class QDomNode;
class Spline;

class Airfield : public CustomFlag {
  public:
    QString name;
    GeoPosition reference;  // not valid, no altitude, locked at (0, 0, 0) by default
    // The reference in the document's local metres, as the last toSpline with
    // a document (or the document's loading) worked it out.
    Point3d referenceLocal;
    QList<GeoPosition> boundary;  // corners in order

    // Defaults, then readXml of the element (a node that is no element
    // leaves them).
    explicit Airfield(const QDomNode& node);
    // Name, reference, referenceLocal and boundary; flags start at 0.
    Airfield(const Airfield& other);
    // Not assignable: a copy starts with its flags cleared, which a
    // member-wise assignment would not do.
    Airfield& operator=(const Airfield& other) = delete;

    // Appends an "Airfield" element (the reference's attributes, "name" when
    // not empty, one "Coord" child per corner) to `parent`; nothing when
    // Removed. The flags are not written; an unset reference or corner is
    // written without Longitude and Latitude.
    void writeXml(QDomDocument& document, QDomNode& parent) const;
    // Reads "name", the reference from the element's attributes and the
    // boundary from its element children in order, whatever their names. The
    // boundary read replaces the one held.
    void readXml(const QDomElement& element);

    // Fills `s` with the boundary and returns it: a closed, filled spline named
    // after the airfield, thickness -1, one corner knot flagged ComparedFlat
    // per corner. Without a document the knots are (longitude, latitude,
    // altitude) with an identity Transform. With one, referenceLocal is set
    // from the reference, and the knots are local metres relative to it, the
    // Transform placing them in the document. `s` keeps its owner.
    Spline& toSpline(Spline& s, const Airport* airport);
    // Replaces the boundary by the knots of `s`, each a valid position with
    // altitude, locked. With a document the knots are taken through the
    // spline's Transform and converted from local metres to degrees; without
    // one they are (longitude, latitude, altitude) as they stand. The
    // reference and referenceLocal stay.
    void setBoundary(Spline s, const Airport* airport);
};
