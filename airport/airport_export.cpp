// The document's exports: its outlines gathered into one shape and written
// as KML (with a second KML of its images as ground overlays) or as
// shapefiles.
#include <QColor>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>

#include "airport/airport.h"
#include "geometry/formats/kml_elements.h"
#include "geometry/formats/xml_file.h"
#include "geometry/math/finite_point.h"
#include "geometry/spline/spline.h"

namespace {

bool isRemoved(const CustomFlag& item) {
    return item.hasFlag(Flag::Removed);
}

// Where the designator glyphs of a document are looked for: the "images"
// folder that travels with the document, else the one of the working folder.
QString glyphFolder(const QString& documentPath) {
    if (!documentPath.isEmpty()) {
        const QString images = QFileInfo(documentPath).dir().filePath(QStringLiteral("images"));
        if (QFileInfo(images).isDir())
            return images;
    }
    return QStringLiteral("./images");
}

// Moves the polyline copy of `item`, whose coordinates `frame` places in the
// document's, into `gathered`. The length caches are rebuilt first: the copy
// leaves out splines with a stale one, and a built parking region is closed
// after its cache was made.
void absorbPlaced(Shape& gathered, Shape& item, const Matrix3d& frame) {
    item.length();
    std::unique_ptr<Shape> copy = item.polylineCopy();
    for (Spline* s : *copy)
        s->Transform = s->Transform * frame;
    gathered.absorb(std::move(copy));
}

// The route, object or region shape with its style bits set on it, its
// splines and knots, moved in as a polyline copy placed by `frame`.
void absorbStyled(Shape& gathered, Shape* item, int style, const Matrix3d& frame = Matrix3d()) {
    if (!item || isRemoved(*item))
        return;
    if (style != 0)
        item->setFlag(style, true);
    absorbPlaced(gathered, *item, frame);
}

void addRunwayOutline(Shape& gathered, const Runway& runway) {
    Spline outline;
    if (runway.profile.shape) {
        runway.profile.outline(outline, runway.Width);
        // The pickets carry the heights, so the frame lends its plane only.
        Matrix3d level = runway.frame;
        level.Row3.z = 0.0;
        outline.Transform = level;
        // Closing the outline leaves its length cache stale.
        outline.updateLengths();
    } else {
        runway.rectSpline(outline, false, true);
    }
    outline.addFlags(Flag::KmlRunway);
    if (!outline.isLengthValid())
        return;
    if (std::unique_ptr<Spline> copy = outline.polylineCopy())
        gathered.addSpline(copy);
}

void addRunwayMarkings(Shape& gathered, Runway& runway, const QString& glyphs) {
    if (runway.strip) {
        absorbPlaced(gathered, *runway.strip, runway.frame);
        return;
    }
    Shape markings;
    runway.prop.buildMarkings(markings, runway.Length, runway.Width);
    runway.TCH_0.addDesignatorGlyphs(markings, runway.frame, glyphs);
    runway.TCH_1.addDesignatorGlyphs(markings, runway.frame, glyphs);
    absorbPlaced(gathered, markings, runway.frame);
}

bool hasFinitePoints(const Spline& spline) {
    for (int i = 0; i < spline.count(); ++i) {
        if (!isFinite(spline.knotPoint(i)))
            return false;
    }
    return true;
}

// Converts every spline to degrees and drops those a conversion left with a
// coordinate that is not finite, which readers cannot take. False when one
// was dropped.
bool convertToGeo(const Airport& airport, Shape& gathered) {
    bool all = true;
    for (int i = gathered.count() - 1; i >= 0; --i) {
        Spline& spline = *gathered.spline(i);
        airport.splineLocalToGeo(spline);
        if (!hasFinitePoints(spline)) {
            gathered.deleteSplineAt(i);
            all = false;
        }
    }
    return all;
}

// The 1 m circle that marks a threshold, in the document's coordinates.
void addThresholdMarker(Shape& gathered, RunwayThreshold& threshold, const Airport& airport) {
    Spline marker(QStringLiteral("Spline"), -1.0, Qt::black, Qt::gray);
    marker.makeCircle(1.0);
    marker.transform(threshold.frame(&airport));
    addSplineCopy(gathered, marker);
}

// The images file of the KML at `kmlPath`: beside it, named after its base
// name up to the first dot.
QString imagesKmlPath(const QString& kmlPath) {
    const QFileInfo kml(kmlPath);
    return kml.dir().filePath(kml.baseName() + QStringLiteral("_images.kml"));
}

// Writes the ground overlays of the images not Removed, each with its JPEG
// beside the file. Nothing, and true, when there are none.
bool saveImagesKml(const Airport& airport, const QString& kmlPath) {
    QDomDocument document = newXmlDocument();
    QDomElement body = appendKmlDocument(document, airport.name + QStringLiteral("_IMAGES"));

    const QString folder = QFileInfo(kmlPath).path();
    bool any = false;
    bool all = true;
    for (const auto& image : airport.images) {
        if (isRemoved(*image))
            continue;
        any = true;
        // Appended at once: the next overlay's JPEG name is made unique
        // against the overlays already in the document.
        const QDomElement overlay = image->toKmlGroundOverlay(document, folder);
        if (overlay.isNull())
            all = false;
        else
            body.appendChild(overlay);
    }
    if (!any)
        return true;
    return saveXmlDocument(document, imagesKmlPath(kmlPath)) && all;
}

}  // namespace

QStringList Airport::markingProblems() const {
    QStringList problems;
    for (const auto& runway : runways) {
        for (const QString& group : runway->prop.groupsLeftOut())
            problems << runway->Name + QStringLiteral(": ") + group;
    }
    return problems;
}

void Airport::toShape(Shape& shape) {
    shape.Name = name;
    const QString glyphs = glyphFolder(filePath);
    for (const auto& runway : runways) {
        if (isRemoved(*runway))
            continue;
        addRunwayOutline(shape, *runway);
        addRunwayMarkings(shape, *runway, glyphs);
    }
    absorbStyled(shape, airplaneRoute.get(), Flag::KmlRout);
    absorbStyled(shape, carRoute.get(), 0);
    for (const auto& object : objects)
        absorbStyled(shape, object.get(), Flag::KmlObject);
    for (const auto& parking : parkings) {
        if (!isRemoved(*parking))
            absorbStyled(shape, parking->Region.get(), Flag::KmlParking, parking->frame());
    }
    shape.setTransform(Matrix3d(), true);
    // A closed spline's polyline copy ends with its first point again; the
    // writers close rings themselves, so that knot would give every ring a
    // doubled corner.
    for (Spline* s : shape) {
        if (s->Closed)
            s->setClosed(true);
    }
}

bool Airport::saveKml(const QString& path) {
    Shape gathered;
    toShape(gathered);
    for (const auto& runway : runways) {
        if (isRemoved(*runway))
            continue;
        addThresholdMarker(gathered, runway->TCH_0, *this);
        addThresholdMarker(gathered, runway->TCH_1, *this);
    }
    const bool converted = convertToGeo(*this, gathered);
    if (!gathered.saveKml(path))
        return false;
    return saveImagesKml(*this, path) && converted;
}

bool Airport::saveShapefiles(const QString& path) {
    Shape gathered;
    toShape(gathered);
    const bool converted = convertToGeo(*this, gathered);
    return gathered.saveShapefiles(path) && converted;
}
