// Small pieces of the KML documents the library writes (shapes, image
// overlays, airports): colour text, text elements and line/poly styles.
#pragma once

#include <QColor>
#include <QString>

class QDomDocument;
class QDomElement;

// KML's colour text "aabbggrr": alpha, blue, green, red as two lower-case
// hexadecimal digits each.
QString kmlColor(const QColor& color);
// Makes `document`'s root "kml" (KML 2.2 namespace) holding a "Document"
// element with the text element "name"; returns that "Document".
QDomElement appendKmlDocument(QDomDocument& document, const QString& name);
// A new element `name` holding one text node with `text`; not yet attached.
QDomElement createTextElement(QDomDocument& document, const QString& name, const QString& text);
// A "Style" element with the attribute "id", holding "LineStyle" and then
// "PolyStyle", each with a "color" text element; not yet attached.
QDomElement createKmlStyle(QDomDocument& document, const QString& id, const QColor& line,
                           const QColor& poly);
