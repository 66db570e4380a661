// The KML ground overlay of a georeferenced image and the JPEG it shows.
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QSaveFile>

#include "geodesy/rasters/geo_image.h"
#include "geometry/formats/kml_elements.h"

namespace {

// The image name as a plain file name: names come from files, so folders
// (of either separator) are dropped and nothing can point outside the folder.
QString plainFileName(const QString& name) {
    QString plain = name.mid(
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (plain.isEmpty() || plain == QLatin1String(".") || plain == QLatin1String("..")) {
        plain = QStringLiteral("overlay");
    }
    return plain;
}

// A JPEG name in `folder` that no "href" of the document uses yet (overlays of
// one document never share a file) and that is not the source image itself.
QString unusedJpegName(const QDomDocument& document, const QDir& folder, const QString& base,
                       const QString& sourceImage) {
    QStringList used;
    const QDomNodeList hrefs = document.elementsByTagName(QStringLiteral("href"));
    for (int i = 0; i < hrefs.size(); ++i) {
        used << hrefs.at(i).toElement().text();
    }
    const QString source = QFileInfo(sourceImage).absoluteFilePath();
    // Among used.size() + 2 candidates at least one is free.
    for (int n = 1; n <= used.size() + 2; ++n) {
        const QString candidate =
            base + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + QStringLiteral(".jpg");
        if (!used.contains(candidate, Qt::CaseInsensitive) &&
            QFileInfo(folder.filePath(candidate)).absoluteFilePath() != source) {
            return candidate;
        }
    }
    return QString();
}

QString degreesText(double value) {
    return QString::number(value, 'f', 12);
}

}  // namespace

QDomElement GeoImage::toKmlGroundOverlay(QDomDocument& document, const QString& kmlFolder) const {
    const QImage image = loadImage();
    const QDir folder(kmlFolder);
    const QString jpegName = unusedJpegName(document, folder, plainFileName(name), imageFile);
    if (image.isNull() || jpegName.isEmpty()) {
        return QDomElement();
    }
    QSaveFile jpeg(folder.filePath(jpegName));
    if (!jpeg.open(QIODevice::WriteOnly) || !image.mirrored().save(&jpeg, "JPG") ||
        !jpeg.commit()) {
        return QDomElement();
    }

    QDomElement overlay = document.createElement(QStringLiteral("GroundOverlay"));
    overlay.appendChild(createTextElement(document, QStringLiteral("name"), name));
    overlay.appendChild(
        createTextElement(document, QStringLiteral("drawOrder"), QStringLiteral("1000")));
    QDomElement icon = document.createElement(QStringLiteral("Icon"));
    icon.appendChild(createTextElement(document, QStringLiteral("href"), jpegName));
    overlay.appendChild(icon);
    QDomElement box = document.createElement(QStringLiteral("LatLonBox"));
    // The pixel edges: outside corners of the first and the last pixel.
    const GeoPosition northWest = pixelToGeo(0, 0, -1, -1);
    const GeoPosition southEast = pixelToGeo(double(width) - 1, double(height) - 1, 1, 1);
    const double north = northWest.latitude;
    const double south = southEast.latitude;
    const double east = southEast.longitude;
    const double west = northWest.longitude;
    box.appendChild(createTextElement(document, QStringLiteral("north"), degreesText(north)));
    box.appendChild(createTextElement(document, QStringLiteral("south"), degreesText(south)));
    box.appendChild(createTextElement(document, QStringLiteral("east"), degreesText(east)));
    box.appendChild(createTextElement(document, QStringLiteral("west"), degreesText(west)));
    overlay.appendChild(box);
    return overlay;
}
