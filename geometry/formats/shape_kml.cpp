// The first builds' KML export of shapes.
#include <QDomDocument>
#include <QDomElement>

#include "geometry/formats/finite_geometry.h"
#include "geometry/formats/kml_elements.h"
#include "geometry/formats/xml_file.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// The id stands here bare; the URLs in kStyleBits name the same ids behind a '#', so renaming one
// means renaming both.
struct KmlStyle {
    const char* id;
    QColor line;
    QColor poly;
};

// Every document carries all six, so that the style URLs of airport exports
// resolve in any of them.
const KmlStyle kStyles[] = {
    {"runway", QColor(0, 0, 0, 0), QColor(0, 0, 255, 128)},
    {"rout", QColor(255, 255, 0, 255), QColor(0, 0, 0, 0)},
    {"object", QColor(0, 0, 255, 255), QColor(0, 0, 255, 128)},
    {"parking", QColor(255, 0, 0, 255), QColor(0, 255, 0, 128)},
    {"white_fill", QColor(255, 255, 255, 255), QColor(255, 255, 255, 128)},
    {"TCH", QColor(255, 0, 255, 255), QColor(0, 255, 255, 128)},
};

// The style of the first set bit, in this order.
const struct {
    int bit;
    const char* url;
} kStyleBits[] = {
    {Flag::KmlRunway, "#runway"},
    {Flag::KmlRout, "#rout"},
    {Flag::KmlObject, "#object"},
    {Flag::KmlParking, "#parking"},
};

// Fixed notation with eight decimals, so 12.5 gives 12.50000000 and no exponent appears.
// QString::number ignores the locale: a decimal comma would collide with the comma between
// coordinates.
QString coordinate(double value) {
    return QString::number(value, 'f', 8);
}

// The index wraps round to write the first knot again: with three knots and repeatFirst, i runs
// from 0 to 3 and 3 % 3 is 0. The spline must have a knot, since with none the wrap would divide
// by zero.
QDomElement coordinates(QDomDocument& document, const Spline& spline, bool repeatFirst) {
    QString text;
    const int n = spline.count();
    for (int i = 0; i < n + (repeatFirst ? 1 : 0); ++i) {
        const Point3d& p = spline.knotPoint(i % n);
        text += coordinate(p.x) + QLatin1Char(',') + coordinate(p.y) + QLatin1Char(',') +
                coordinate(p.z) + QLatin1Char(' ');
    }
    return createTextElement(document, QStringLiteral("coordinates"), text);
}

// Lets geometry be built from the inside out, the innermost element first.
QDomElement nested(QDomDocument& document, QDomElement inner, const char* name) {
    QDomElement outer = document.createElement(QLatin1String(name));
    outer.appendChild(inner);
    return outer;
}
}  // namespace

QDomElement Spline::toKmlPlacemark(QDomDocument& document) const {
    QDomElement placemark = document.createElement(QStringLiteral("Placemark"));
    placemark.appendChild(createTextElement(document, QStringLiteral("name"), Name));
    for (const auto& style : kStyleBits) {
        if (hasFlag(style.bit)) {
            placemark.appendChild(
                createTextElement(document, QStringLiteral("styleUrl"), QLatin1String(style.url)));
            // A placemark gets one style at the most: with KmlRout and KmlParking both set it is
            // #rout.
            break;
        }
    }
    // Stops before coordinates(), which needs a knot; name and style are already in place.
    if (isEmpty()) {
        return placemark;
    }
    if (Closed && filled) {
        // A LinearRing ends where it starts: readers reject an unclosed ring.
        QDomElement ring = nested(document, coordinates(document, *this, true), "LinearRing");
        placemark.appendChild(
            nested(document, nested(document, ring, "outerBoundaryIs"), "Polygon"));
    } else {
        // A Closed spline without fill comes here too and runs back to its first point as a line.
        placemark.appendChild(nested(document, coordinates(document, *this, Closed), "LineString"));
    }
    return placemark;
}

bool Shape::saveKml(const QString& path) const {
    // Knot points that are not finite are refused before the file at the path is touched.
    if (!hasFiniteKnotPoints(*this)) {
        return false;
    }
    QDomDocument document = newXmlDocument();
    QDomElement body = appendKmlDocument(document, Name);
    for (const KmlStyle& style : kStyles) {
        body.appendChild(createKmlStyle(document, QLatin1String(style.id), style.line, style.poly));
    }
    for (const Spline* s : m_splines) {
        if (!s->isEmpty() && !s->hasFlag(Flag::Removed)) {
            body.appendChild(s->toKmlPlacemark(document));
        }
    }
    return saveXmlDocument(document, path);
}
