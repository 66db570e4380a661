// Label: a text placed in the airport's local plane by a frame, painted as a
// filled outline that keeps about the same size on screen while zooming out.
// The only airport item the later builds carry; one layout in every build.
#pragma once

#include <QColor>
#include <QString>

#include "geometry/math/custom_flag.h"
#include "geometry/math/matrix3d.h"

class QDomDocument;
class QDomElement;
class QDomNode;
class QPainter;

class Label : public CustomFlag {
  public:
    QString String;
    double Size = 0.0;  // text size in the frame's units
    QColor color;
    // Row0 and Row1 give the text's x and y directions and scale, Row3 its
    // position in the document's local frame; the z parts are not used.
    Matrix3d Transform;
    double z_view = 0.0;  // a height carried with the label, not painted

    // Flags 0, z_view 0 and the values given.
    Label(const QString& text, double size, const QColor& color, const Matrix3d& transform);
    // String, Size, color, Transform and z_view. The first builds start the
    // copy with flags 0; the later builds copy the flags too.
    Label(const Label& other);
    // Flags 0, empty text, size 0, invalid colour, identity frame; then
    // readXml of the element (a node that is no element leaves it so).
    explicit Label(const QDomNode& node);
    // Not assignable: what a copy takes differs between the builds.
    Label& operator=(const Label& other) = delete;
    virtual ~Label();

    // Appends a "Label" element with its "Transform" child to `parent`;
    // nothing when Removed. The colour is written as "#rrggbb" (no alpha).
    void writeXml(QDomDocument& document, QDomNode& parent) const;
    // Reads the attributes (missing ones empty, 0 or an invalid colour; the
    // "flags" word ORed in, then Selected cleared) and every "Transform"
    // child in order, so the last one wins.
    void readXml(const QDomElement& element);
    // Paints the text through the label's frame placed before the painter's
    // transform, in a "Helvetica [Cronyx]" font of labelPointSize(Size, the
    // view's x scale) with its baseline 2 units above the frame's x axis
    // (y up), filled in `color` with no pen; nothing when Removed or
    // NotPainted. The painter's state is as it was afterwards.
    void paint(QPainter& painter) const;
};
