// The "BPW" element of a georeferenced image.
#include <QColor>
#include <QDomDocument>
#include <QDomElement>

#include "geodesy/rasters/geo_image.h"
#include "geometry/formats/xml_number.h"

// The attribute names are the same ones readXml looks up, so a name changed here has to change
// there too. worldFile and valid are not stored.
void GeoImage::writeXml(QDomDocument& document, QDomNode& parent) const {
    QDomElement element = document.createElement(QStringLiteral("BPW"));
    element.setAttribute(QStringLiteral("name"), name);
    element.setAttribute(QStringLiteral("filename"), imageFile);
    setAttributeDouble(element, QStringLiteral("Longitude"), ulx);
    setAttributeDouble(element, QStringLiteral("Latitude"), uly);
    setAttributeDouble(element, QStringLiteral("dx"), dx);
    setAttributeDouble(element, QStringLiteral("dy"), dy);
    setAttributeDouble(element, QStringLiteral("rx"), rx);
    setAttributeDouble(element, QStringLiteral("ry"), ry);
    element.setAttribute(QStringLiteral("px"), width);
    element.setAttribute(QStringLiteral("py"), height);
    element.setAttribute(QStringLiteral("overlap"), overlap);
    element.setAttribute(QStringLiteral("flags"), flags);
    // A clip without knots is left out, and readXml then finds no Spline child and keeps whatever
    // clip it had.
    if (clip && clip->count() > 0) {
        clip->writeXml(document, element);
    }
    parent.appendChild(element);
}

// The fields are overwritten before the size is judged, so a false return leaves the object
// already changed. A missing px, py or overlap becomes 0, which is what toInt gives for empty
// text.
bool GeoImage::readXml(const QDomNode& node) {
    const QDomElement element = node.toElement();
    imageFile = element.attribute(QStringLiteral("filename"));
    name = element.attribute(QStringLiteral("name"));
    ulx = attributeDouble(element, QStringLiteral("Longitude"));
    uly = attributeDouble(element, QStringLiteral("Latitude"));
    dx = attributeDouble(element, QStringLiteral("dx"));
    dy = attributeDouble(element, QStringLiteral("dy"));
    rx = attributeDouble(element, QStringLiteral("rx"));
    ry = attributeDouble(element, QStringLiteral("ry"));
    width = element.attribute(QStringLiteral("px")).toInt();
    height = element.attribute(QStringLiteral("py")).toInt();
    overlap = element.attribute(QStringLiteral("overlap")).toInt();
    // Stored bits are added to those already set, never cleared: flags of 4 with a stored 1 become
    // 5.
    flags |= element.attribute(QStringLiteral("flags")).toInt();
    const QDomElement outline = element.firstChildElement(QStringLiteral("Spline"));
    if (!outline.isNull()) {
        auto spline = std::make_shared<Spline>(QStringLiteral("Spline"), -1.0, QColor(Qt::black),
                                               QColor(Qt::gray));
        spline->readXml(outline);
        // The new spline is filled before it replaces clip, so the old one is not edited in place.
        clip = std::move(spline);
    }
    return hasSoundSize();
}
