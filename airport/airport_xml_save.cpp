// Writing the airport's main XML file and, in separate mode, the files in
// "AirData" beside it.
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QSaveFile>

#include "airport/airport.h"
#include "airport/position_xml.h"
#include "airport/runway_files.h"
#include "geometry/formats/xml_file.h"

namespace {

const QString kFileType = QStringLiteral("ORLA");
const QString kFilenameAttribute = QStringLiteral("filename");
const QString kXmlSuffix = QStringLiteral(".xml");

// One save: the main document, where its sub-files go and the files that
// could not be written.
struct AirportWriter {
    QDomDocument& document;
    QDomElement& root;
    bool separate;
    RunwaySubFiles& files;
    QStringList& problems;

    // A group element under the root holding what `writeItems(document,
    // parent)` appends: in separate mode in the file named after the group,
    // the element left empty but for its name; inline otherwise, and when
    // that file cannot be written.
    template <class WriteItems>
    void group(const QString& tag, WriteItems writeItems) {
        QDomElement element = document.createElement(tag);
        root.appendChild(element);
        if (separate) {
            const QString filename = files.prefix + tag + kXmlSuffix;
            QDomDocument file = newXmlDocument(kFileType);
            QDomElement fileRoot = file.createElement(tag);
            file.appendChild(fileRoot);
            writeItems(file, fileRoot);
            if (saveXmlDocument(file, files.folder + filename)) {
                element.setAttribute(kFilenameAttribute, filename);
                return;
            }
            problems << files.folder + filename;
        }
        writeItems(document, element);
    }

    // The shape as an element `tag` under `parent`: in separate mode an
    // element naming the shape file stem + ".xml", inline otherwise and when
    // that file cannot be written.
    void shape(const Shape& shape, QDomElement& parent, const QString& tag, const QString& stem) {
        if (separate) {
            const QString filename = files.prefix + stem + kXmlSuffix;
            if (shape.saveXml(files.folder + filename)) {
                QDomElement element = document.createElement(tag);
                element.setAttribute(kFilenameAttribute, filename);
                parent.appendChild(element);
                return;
            }
            problems << files.folder + filename;
        }
        shape.writeXml(document, parent, tag);
    }
};

// Shapes flagged Removed or without splines get neither an element nor a
// file.
bool isWritten(const Shape* shape) {
    return shape && !shape->hasFlag(Flag::Removed) && !shape->isEmpty();
}

// Appends every item of `items` to `parent` by its element writer (which
// leaves out Removed ones).
template <class Items>
auto itemWriter(Items& items) {
    return [&items](QDomDocument& document, QDomElement& parent) {
        for (const auto& item : items)
            item->writeXml(document, parent);
    };
}

}  // namespace

bool Airport::saveXml(const QString& path, bool separate) {
    m_fileProblems.clear();
    filePath = path;
    // Nothing is written, not even a sub-file, when the main file cannot be.
    {
        QSaveFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) {
            m_fileProblems << path;
            return false;
        }
        probe.cancelWriting();
    }
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    RunwaySubFiles files{folder, QStringLiteral("AirData/"), {}};
    if (separate) {
        // A folder that cannot be made shows as each file that cannot be
        // written into it.
        QDir(folder).mkpath(QStringLiteral("AirData"));
        // Group and route files first: no object or runway may take one of
        // their names.
        for (const char* group : {"Parkings", "Airplane_rout", "Car_rout", "Lights", "Tracks",
                                  "PortPoints", "Labels", "Airfields", "BPWs"})
            uniqueFileStem(QString::fromLatin1(group), {kXmlSuffix}, files);
    }

    QDomDocument document = newXmlDocument(kFileType);
    QDomElement root = document.createElement(QStringLiteral("Airport"));
    root.setAttribute(QStringLiteral("Country"), country.toUpper());
    root.setAttribute(QStringLiteral("Category"), category.toUpper());
    root.setAttribute(QStringLiteral("Name"), name.toUpper());
    root.setAttribute(QStringLiteral("AIP"), aip.toUpper());
    origin.writeAttributes(root);
    document.appendChild(root);
    QDomElement ktaElement = document.createElement(QStringLiteral("KTA"));
    writePossiblyUnsetPosition(ktaElement, kta);
    root.appendChild(ktaElement);

    AirportWriter writer{document, root, separate, files, m_fileProblems};
    if (!runways.empty()) {
        QDomElement element = document.createElement(QStringLiteral("Runways"));
        root.appendChild(element);
        for (const auto& runway : runways)
            runway->writeXml(document, element, separate ? &files : nullptr, &m_fileProblems);
    }
    if (!parkings.empty())
        writer.group(QStringLiteral("Parkings"), itemWriter(parkings));
    if (isWritten(airplaneRoute.get()))
        writer.shape(*airplaneRoute, root, QStringLiteral("Airplane_rout"),
                     QStringLiteral("Airplane_rout"));
    if (isWritten(carRoute.get()))
        writer.shape(*carRoute, root, QStringLiteral("Car_rout"), QStringLiteral("Car_rout"));
    if (!lights.empty())
        writer.group(QStringLiteral("Lights"), itemWriter(lights));
    if (!tracks.empty())
        writer.group(QStringLiteral("Tracks"), itemWriter(tracks));
    if (!portPoints.empty())
        writer.group(QStringLiteral("PortPoints"), itemWriter(portPoints));
    if (!labels.empty())
        writer.group(QStringLiteral("Labels"), itemWriter(labels));
    if (!objects.empty()) {
        QDomElement element = document.createElement(QStringLiteral("Objects"));
        root.appendChild(element);
        for (const auto& object : objects) {
            if (!isWritten(object.get()))
                continue;
            const QString stem =
                separate ? uniqueFileStem(plainFileName(object->Name, QStringLiteral("Shape")),
                                          {kXmlSuffix}, files)
                         : QString();
            writer.shape(*object, element, QStringLiteral("Shape"), stem);
        }
    }
    if (!airfields.empty())
        writer.group(QStringLiteral("Airfields"), itemWriter(airfields));
    if (!images.empty()) {
        writer.group(QStringLiteral("BPWs"), [this](QDomDocument& file, QDomElement& parent) {
            for (const auto& image : images) {
                if (!image->hasFlag(Flag::Removed))
                    image->writeXml(file, parent);
            }
        });
    }

    if (!saveXmlDocument(document, path, 1))
        m_fileProblems << path;
    else if (!saveLightTypes(folder + QStringLiteral("lights")))
        m_fileProblems << folder + QStringLiteral("lights");
    return m_fileProblems.isEmpty();
}
