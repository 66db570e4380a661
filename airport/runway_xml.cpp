// Runways: the "Runway" element and the strip and lights files beside it.
#include <QDomDocument>
#include <QDomElement>

#include "airport/runway.h"
#include "geometry/formats/xml_file.h"
#include "geometry/formats/xml_number.h"

namespace {

const QString stripSuffix = QStringLiteral("_Strip.xml");
const QString lightsSuffix = QStringLiteral("_Lights.xml");

// The strip of a "Strip" element: the element itself, or the file it names
// (a path that is refused or a file that does not read is a problem).
std::unique_ptr<Shape> readStrip(const QDomElement& element, const QString& folder,
                                 QStringList* problems) {
    if (!element.hasAttribute(QStringLiteral("filename")))
        return std::make_unique<Shape>(element);
    auto strip = std::make_unique<Shape>();
    const QString filename = element.attribute(QStringLiteral("filename"));
    const QString path = resolveSubFilePath(folder, filename);
    // A path that resolves to nothing is never opened. The shape is returned even after a failure,
    // and readXml drops it if it is empty.
    if ((path.isEmpty() || !strip->loadFile(path)) && problems)
        *problems << folder + filename;
    return strip;
}

}  // namespace

void Runway::readXml(const QDomElement& element, const QString& folder, QStringList* problems) {
    Width = attributeDouble(element, QStringLiteral("Width"));
    safe_width = attributeDouble(element, QStringLiteral("safe_width"));
    Length = attributeDouble(element, QStringLiteral("Length"));
    Name = element.attribute(QStringLiteral("Name"));
    // The flags come before the profile, whose shape takes its NameShown state from them.
    addFlags(attributeFlagWord(element, QStringLiteral("flags")));
    // A missing threshold element is still read and resets that end, for example to a safe length
    // of 0, whereas a missing "RunwayProp" leaves the marking parameters alone.
    TCH_0.readXml(element.firstChildElement(QStringLiteral("TCH_0")));
    TCH_1.readXml(element.firstChildElement(QStringLiteral("TCH_1")));
    prop.readXml(element.firstChildElement(QStringLiteral("RunwayProp")));

    profile.readXml(element.firstChildElement(QStringLiteral("Profile")));
    // Needs the Width read above.
    profile.buildShape(Width);
    if (profile.shape) {
        profile.shape->setFlag(Flag::NameShown, hasFlag(Flag::NameShown));
        // The qualified call runs the base class's setFlags on the shape object itself, bypassing
        // any version Shape may have.
        profile.shape->CustomFlag::setFlags(Flag::NameShown, false);
    }
    // isOnSurface keeps a surface built from the profile, width and threshold heights, all of
    // which have just been read anew.
    resetSurface();

    // Dropped first, so an element without a "Strip" child does not leave the previous strip in
    // place.
    strip.reset();
    const QDomElement stripElement = element.firstChildElement(QStringLiteral("Strip"));
    if (!stripElement.isNull())
        strip = readStrip(stripElement, folder, problems);
    // A null strip is the one form of "no strip" that draw and writeXml test for, so an empty one
    // must not stay.
    if (strip && strip->isEmpty())
        strip.reset();

    // The lights file's document must outlive the walk over its element.
    QDomDocument lightsFile;
    QDomElement lightsElement = element.firstChildElement(QStringLiteral("Lights"));
    if (lightsElement.hasAttribute(QStringLiteral("filename"))) {
        const QString filename = lightsElement.attribute(QStringLiteral("filename"));
        const QString path = resolveSubFilePath(folder, filename);
        QDomElement fromFile;
        // The first "Lights" element at any depth is taken. A file without one gives a null
        // element and is reported like a file that does not load.
        if (!path.isEmpty() && loadXmlDocument(path, lightsFile))
            fromFile = lightsFile.elementsByTagName(QStringLiteral("Lights")).item(0).toElement();
        // On failure lightsElement stays the referring element, so any lights written directly
        // inside it are still read.
        if (!fromFile.isNull())
            lightsElement = fromFile;
        else if (problems)
            *problems << folder + filename;
    }
    deleteLights();
    // Only elements are lights: a comment would otherwise be a light at the origin.
    for (QDomElement child = lightsElement.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // The vector owns the light through a pointer, so the object handed to addLight keeps its
        // address when the vector grows.
        lights.push_back(std::make_unique<Light>(child));
        addLight(*lights.back());
    }
}

bool Runway::writeXml(QDomDocument& document, QDomNode& parent, RunwaySubFiles* files,
                      QStringList* problems) const {
    // Leaving out a removed runway counts as success.
    if (hasFlag(Flag::Removed))
        return true;
    QDomElement element = document.createElement(QStringLiteral("Runway"));
    setAttributeDouble(element, QStringLiteral("Width"), Width);
    setAttributeDouble(element, QStringLiteral("Length"), Length);
    setAttributeDouble(element, QStringLiteral("safe_width"), safe_width);
    element.setAttribute(QStringLiteral("Name"), Name);
    element.setAttribute(QStringLiteral("flags"), flags);
    // QDom elements are shared handles, so children added to the element after this still end up
    // in the document.
    parent.appendChild(element);
    TCH_0.writeXml(document, element, QStringLiteral("TCH_0"));
    TCH_1.writeXml(document, element, QStringLiteral("TCH_1"));
    prop.writeXml(document, element);
    profile.writeXml(document, element);

    QString stem;
    // One stem serves both files and is checked with both suffixes, so the pair stays
    // recognisable: a stem "R1" gives "R1_Strip.xml" and "R1_Lights.xml" after the prefix.
    if (files && (strip || !lights.empty()))
        stem = uniqueFileStem(plainFileName(Name, QStringLiteral("Runway")),
                              {stripSuffix, lightsSuffix}, *files);
    bool written = true;
    // Names the file in a `tag` element when it could be saved; false after
    // reporting it otherwise, so the caller writes the content inline.
    auto referToFile = [&](const QString& tag, const QString& suffix, auto save) {
        // Without sub-files, inline content is the normal form, so written stays true.
        if (!files)
            return false;
        // The stored name leaves out the folder, which the reader joins on again from its own
        // argument.
        const QString filename = files->prefix + stem + suffix;
        // Saving comes before the reference is created, so the element never names a file that
        // failed to save. The content then goes inline, yet the method still returns false to tell
        // the caller.
        if (!save(files->folder + filename)) {
            written = false;
            if (problems)
                *problems << files->folder + filename;
            return false;
        }
        QDomElement reference = document.createElement(tag);
        reference.setAttribute(QStringLiteral("filename"), filename);
        element.appendChild(reference);
        return true;
    };

    if (strip && !referToFile(QStringLiteral("Strip"), stripSuffix,
                              [this](const QString& path) { return strip->saveXml(path); }))
        strip->writeXml(document, element, QStringLiteral("Strip"));

    if (!lights.empty()) {
        auto saveLights = [this](const QString& path) {
            QDomDocument file = newXmlDocument(QStringLiteral("ORLA"));
            // The root must be called "Lights", the tag readXml searches the file for.
            QDomElement root = file.createElement(QStringLiteral("Lights"));
            file.appendChild(root);
            for (const auto& light : lights)
                light->writeXml(file, root);
            return saveXmlDocument(file, path);
        };
        // The inline form puts the same light elements under the same tag but without a "filename"
        // attribute, which is how the reader tells the two apart.
        if (!referToFile(QStringLiteral("Lights"), lightsSuffix, saveLights)) {
            QDomElement inlineLights = document.createElement(QStringLiteral("Lights"));
            element.appendChild(inlineLights);
            for (const auto& light : lights)
                light->writeXml(document, inlineLights);
        }
    }
    return written;
}
