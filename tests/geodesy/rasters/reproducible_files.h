// A shape file and an airport-like file of "BPW" images, written the same way
// by the test and by the writer process it starts.
#pragma once

#include <QColor>
#include <QDir>
#include <QDomDocument>
#include <memory>

#include "geodesy/rasters/geo_image.h"
#include "geometry/formats/xml_file.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace reproducible {

// A closed triangle 0.001 wide and 0.002 high, built from fixed values: output compared byte for
// byte across processes must not depend on time, place or chance. The caller owns the result and
// hands it to a shape or, as a clip, to a shared pointer.
inline std::unique_ptr<Spline> outline(const QString& name, double x, double y) {
    auto spline = std::make_unique<Spline>(name, 2.5, QColor(10, 20, 30, 40), QColor(Qt::gray));
    spline->addPoint(x, y, 0);
    spline->addPoint(x + 0.001, y, 1);
    spline->addPoint(x + 0.001, y + 0.002, 2);
    spline->setClosed(true);
    spline->filled = true;
    spline->flags = Flag::KmlParking;
    return spline;
}

// Writes "shape.xml" and "images.xml" into `folder`; false when a save fails.
inline bool writeFiles(const QString& folder) {
    Shape shape;
    shape.Name = QStringLiteral("Apron");
    shape.flags = Flag::NameShown;
    shape.z_view = 12.5;
    shape.addSpline(outline(QStringLiteral("Stand 1"), 37.41, 55.97));
    shape.addSpline(outline(QStringLiteral("Stand 2"), 37.42, 55.98));

    QDomDocument document = newXmlDocument();
    QDomElement airport = document.createElement(QStringLiteral("Airport"));
    document.appendChild(airport);
    for (int i = 0; i < 2; ++i) {
        GeoImage image;
        image.name = QStringLiteral("tile%1").arg(i);
        image.imageFile = QStringLiteral("maps/tile%1.jpg").arg(i);
        image.ulx = 37.4 + i * 0.01;
        image.uly = 55.99;
        // One arc second in degrees, a fraction with no finite decimal form, so the files also
        // show how numbers are rounded to text.
        image.dx = 1.0 / 3600;
        image.dy = -1.0 / 3600;
        image.width = 512;
        image.height = 256;
        image.overlap = 1;
        image.flags = 8;
        // Only the second image has a clip, so the document covers an image with one and an image
        // without.
        if (i == 1) {
            image.clip =
                std::shared_ptr<const Spline>(outline(QStringLiteral("clip"), 37.41, 55.98));
        }
        image.writeXml(document, airport);
    }
    const QDir dir(folder);
    // When the shape fails to save, images.xml is not written at all.
    return shape.saveXml(dir.filePath(QStringLiteral("shape.xml"))) &&
           saveXmlDocument(document, dir.filePath(QStringLiteral("images.xml")));
}

}  // namespace reproducible
