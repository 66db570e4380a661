/*
 * Builds the DOM pieces of a KML file: the root with its Document element, text elements, and
 * styles with a line and a fill colour. Elements come from the document passed in, and apart from
 * the root they are returned for the caller to attach.
 */
#include "geometry/formats/kml_elements.h"

#include <QDomDocument>
#include <QDomElement>

namespace {
// The zero padding keeps each channel two digits wide: 10 gives "0a", where a lone "a" would shift
// the digits after it.
QString hexByte(int value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
}

QDomElement colorStyle(QDomDocument& document, const QString& name, const QColor& color) {
    QDomElement style = document.createElement(name);
    style.appendChild(createTextElement(document, QStringLiteral("color"), kmlColor(color)));
    return style;
}
}  // namespace

// KML orders the channels alpha, blue, green, red, so opaque (255, 128, 0) becomes "ff0080ff".
QString kmlColor(const QColor& color) {
    return hexByte(color.alpha()) + hexByte(color.blue()) + hexByte(color.green()) +
           hexByte(color.red());
}

QDomElement appendKmlDocument(QDomDocument& document, const QString& name) {
    QDomElement kml = document.createElement(QStringLiteral("kml"));
    kml.setAttribute(QStringLiteral("xmlns"), QStringLiteral("http://www.opengis.net/kml/2.2"));
    document.appendChild(kml);
    QDomElement body = document.createElement(QStringLiteral("Document"));
    kml.appendChild(body);
    body.appendChild(createTextElement(document, QStringLiteral("name"), name));
    return body;
}

QDomElement createTextElement(QDomDocument& document, const QString& name, const QString& text) {
    QDomElement element = document.createElement(name);
    // As a text node, characters such as & and < are escaped on saving.
    element.appendChild(document.createTextNode(text));
    return element;
}

QDomElement createKmlStyle(QDomDocument& document, const QString& id, const QColor& line,
                           const QColor& poly) {
    QDomElement style = document.createElement(QStringLiteral("Style"));
    style.setAttribute(QStringLiteral("id"), id);
    style.appendChild(colorStyle(document, QStringLiteral("LineStyle"), line));
    style.appendChild(colorStyle(document, QStringLiteral("PolyStyle"), poly));
    return style;
}
