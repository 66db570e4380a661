// Reading the airport's main XML file and the files it names, and readying
// what was read for use.
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QTextCodec>

#include "airport/airport.h"
#include "airport/runway_files.h"
#include "geometry/curves/knot.h"
#include "geometry/formats/xml_file.h"
#include "geometry/spline/spline.h"

namespace {

const QString kFilename = QStringLiteral("filename");

// One read: the main file, its folder and the files that could not be read
// or were refused.
struct AirportReader {
    QString path;
    QString folder;  // ending in a separator
    QStringList& problems;

    // The node a group's items are read from: the first element `tag` in the
    // file its element names, else (no name, or a file refused, unreadable or
    // without that element, which is then listed) the element itself.
    // `file` keeps the named file's document alive; `source` becomes the path
    // of the file the node lies in.
    QDomElement group(const QDomElement& airport, const QString& tag, QDomDocument& file,
                      QString& source) {
        source = path;
        const QDomElement element = airport.firstChildElement(tag);
        if (!element.hasAttribute(kFilename))
            return element;
        const QString filename = element.attribute(kFilename);
        const QString filePath = resolveSubFilePath(folder, filename);
        if (!filePath.isEmpty() && loadXmlDocument(filePath, file)) {
            const QDomElement fromFile = file.elementsByTagName(tag).item(0).toElement();
            if (!fromFile.isNull()) {
                source = filePath;
                return fromFile;
            }
        }
        problems << folder + filename;
        return element;
    }

    // Hands each element child of a group to `add` (a comment is no item);
    // returns the path of the file they were read from.
    template <class Add>
    QString items(const QDomElement& airport, const QString& tag, Add add) {
        QDomDocument file;
        QString source;
        const QDomElement node = group(airport, tag, file, source);
        for (QDomElement child = node.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            add(child);
        return source;
    }

    // The shape of an element: read from the file its "filename" names (a
    // shape XML file or a shapefile, by suffix), else from the element itself
    // (also when that file is refused or cannot be read, which is listed).
    std::unique_ptr<Shape> shape(const QDomElement& element) {
        if (element.hasAttribute(kFilename)) {
            const QString filename = element.attribute(kFilename);
            const QString path = resolveSubFilePath(folder, filename);
            auto shape = std::make_unique<Shape>();
            if (!path.isEmpty() && shape->loadFile(path))
                return shape;
            problems << folder + filename;
        }
        return std::make_unique<Shape>(element);
    }
};

// The route as a ground network: every spline open, at z = 0, with automatic
// end knots whose outer handles sit on them.
void flattenRoute(Shape& route) {
    for (Spline* spline : route) {
        if (spline->isEmpty())
            continue;
        Knot& first = spline->knot(0);
        Knot& last = spline->knot(spline->count() - 1);
        first.resetInHandle();
        last.resetOutHandle();
        // Set as stored, handles kept: setClosed and setType would merge end
        // knots and recompute handles the network was drawn with.
        spline->Closed = false;
        first.type = Knot::Automatic;
        last.type = Knot::Automatic;
        for (int i = 0; i < spline->count(); ++i) {
            Knot& knot = spline->knot(i);
            knot.point.z = knot.inVec.z = knot.outVec.z = 0.0;
        }
        spline->updateLengths();
    }
}

// The runway frame through two threshold positions: X the horizontal unit
// vector from the first to the second (zero when they coincide in the plane),
// Z up, Y = Z x X, origin at the first.
Matrix3d thresholdFrame(const Point3d& from, const Point3d& to) {
    const Point3d x = Point3d(to.x - from.x, to.y - from.y, 0.0).normalized();
    const Point3d z(0.0, 0.0, 1.0);
    return Matrix3d(x, z.cross(x).normalized(), z, from);
}

}  // namespace

Airport::Airport(const QString& path) : name() {
    load(path);
}

bool Airport::readMainFile(const QString& path) {
    m_fileProblems.clear();
    QDomDocument document;
    // Main files once came in the machine's Cyrillic code page, undeclared.
    if (!loadXmlDocument(path, document, QTextCodec::codecForName("Windows-1251"))) {
        m_fileProblems << path;
        return false;
    }
    const QDomElement airport =
        document.elementsByTagName(QStringLiteral("Airport")).item(0).toElement();
    GeoPosition readOrigin(airport);
    if (!readOrigin.valid) {
        m_fileProblems << path;
        return false;
    }

    clear();
    filePath = path;
    name = airport.attribute(QStringLiteral("Name"));
    aip = airport.attribute(QStringLiteral("AIP"));
    category = airport.attribute(QStringLiteral("Category"));
    country = airport.attribute(QStringLiteral("Country"));
    readOrigin.locked = true;
    origin = readOrigin;
    kta = GeoPosition(airport.firstChildElement(QStringLiteral("KTA")));
    if (!kta.valid)
        kta = origin;

    AirportReader reader{path, QFileInfo(path).absolutePath() + QLatin1Char('/'), m_fileProblems};
    const QDomElement runwaysElement = airport.firstChildElement(QStringLiteral("Runways"));
    for (QDomElement child = runwaysElement.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        runways.push_back(std::make_unique<Runway>(child, reader.folder, &m_fileProblems));

    reader.items(airport, QStringLiteral("Airfields"), [this](const QDomElement& child) {
        airfields.push_back(std::make_unique<Airfield>(child));
    });
    reader.items(airport, QStringLiteral("Lights"), [this](const QDomElement& child) {
        lights.push_back(std::make_unique<Light>(child));
        Light& light = *lights.back();
        light.lightType = &lightTypeNamed(light.type);
        addLightToTree(light);
    });
    reader.items(airport, QStringLiteral("Parkings"), [this](const QDomElement& child) {
        parkings.push_back(std::make_unique<Parking>(child));
    });
    for (auto route : {std::make_pair(QStringLiteral("Airplane_rout"), &airplaneRoute),
                       std::make_pair(QStringLiteral("Car_rout"), &carRoute)}) {
        const QDomElement element = airport.firstChildElement(route.first);
        if (element.isNull())
            continue;
        std::unique_ptr<Shape> shape = reader.shape(element);
        if (!shape->isEmpty())
            *route.second = std::move(shape);
    }
    reader.items(airport, QStringLiteral("Tracks"), [this](const QDomElement& child) {
        tracks.push_back(std::make_unique<Track>(child));
    });
    const QDomElement objectsElement = airport.firstChildElement(QStringLiteral("Objects"));
    for (QDomElement child = objectsElement.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        std::unique_ptr<Shape> shape = reader.shape(child);
        if (!shape->isEmpty())
            objects.push_back(std::move(shape));
    }
    const QDomElement contour = airport.firstChildElement(QStringLiteral("Contour"));
    if (!contour.isNull())
        objects.push_back(std::make_unique<Shape>(contour));
    reader.items(airport, QStringLiteral("PortPoints"), [this](const QDomElement& child) {
        portPoints.push_back(std::make_unique<PortPoint>(child));
    });
    reader.items(airport, QStringLiteral("Labels"), [this](const QDomElement& child) {
        labels.push_back(std::make_unique<Label>(child));
    });
    // An image of unsound size is left out, and its file listed.
    bool imageRefused = false;
    const QString imagesFile = reader.items(airport, QStringLiteral("BPWs"),
                                            [this, &imageRefused](const QDomElement& child) {
                                                auto image = std::make_unique<GeoImage>();
                                                if (image->readXml(child))
                                                    images.push_back(std::move(image));
                                                else
                                                    imageRefused = true;
                                            });
    if (imageRefused)
        m_fileProblems << imagesFile;
    valid = true;
    return true;
}

bool Airport::loadXml(const QString& path) {
    return readMainFile(path) && m_fileProblems.isEmpty();
}

void Airport::prepareLoaded() {
    ktaLocal = geoToLocal(kta);
    for (const auto& runway : runways) {
        runway->TCH_0.local = geoToLocal(runway->TCH_0.position);
        runway->TCH_1.local = geoToLocal(runway->TCH_1.position);
        // Not frameFromThresholds: the stored Length stays as it was read.
        runway->setFrame(thresholdFrame(runway->TCH_0.local, runway->TCH_1.local));
    }
    if (airplaneRoute)
        flattenRoute(*airplaneRoute);
    for (const auto& airfield : airfields) {
        if (!airfield->reference.valid)
            airfield->reference = kta;
        airfield->referenceLocal = geoToLocal(airfield->reference);
    }
    loadLightTypes(QFileInfo(filePath).absolutePath() + QStringLiteral("/lights"));
}

bool Airport::load(const QString& path) {
    if (!readMainFile(path))
        return false;
    prepareLoaded();
    return m_fileProblems.isEmpty();
}
