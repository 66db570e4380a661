// The airport's XML files: the main file and the "AirData" files beside it,
// written and read back, hand-written files with hostile or old contents,
// and what loading readies.
#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <chrono>
#include <cmath>

#include "airport/airport.h"
#include "geometry/curves/knot.h"
#include "geometry/spline/spline.h"
#include "tests/airport/document_fixtures.h"
#include "tests/geometry/spline_fixtures.h"
#include "tests/scratch_dir.h"

namespace {

using airport_test::addLight;
using spline_test::polyline;

// Lower case on purpose: saving turns the document's texts to upper case, so the reloaded name
// differs from this one.
const QString kCyrillicName = QStringLiteral("пулково-2");

// The shape's first knot lies at `x`, which lets a test tell apart shapes that share a name. The
// polyline has three knots because addSplineCopy() drops a spline with fewer than two.
std::unique_ptr<Shape> shapeNamed(const QString& name, double x) {
    auto shape = std::make_unique<Shape>();
    shape->Name = name;
    addSplineCopy(*shape, polyline({{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}}));
    return shape;
}

// The image file is only named, not created. The sizes are non-zero because loading refuses an
// image without a size.
std::unique_ptr<GeoImage> image(const QString& name, int width) {
    auto image = std::make_unique<GeoImage>();
    image->name = name;
    image->imageFile = name + QStringLiteral(".jpg");
    image->width = width;
    image->height = 20;
    image->dx = 0.001;
    image->dy = -0.001;
    return image;
}

// A document holding every kind of item, with Cyrillic texts, two objects
// named "Shape", one named "Lights" and one item of each list flagged
// Removed.
std::unique_ptr<Airport> fullDocument() {
    auto airport = std::make_unique<Airport>();
    // The origin must come first: the runway thresholds below are converted with localToGeo(),
    // which measures from it.
    airport->setOrigin(GeoPosition(30.0, 60.0, 10.0));
    // Kept 0.01 degrees away from the origin, so a reference point lost in the file and replaced
    // by the origin would be noticed.
    airport->kta = GeoPosition(30.01, 60.01, 12.0);
    airport->name = kCyrillicName;
    airport->aip = QStringLiteral("aip 7");
    airport->country = QStringLiteral("россия");
    // In memory this lower-case letter has category index 0. Saving writes it in upper case, so
    // the reloaded document has index 2.
    airport->category = QStringLiteral("б");

    // Two runways with one name, and with a slash in it, make the separate save find distinct file
    // names without the slash, such as "ВПП 09_27_Strip.xml" and "ВПП 09_27_2_Strip.xml".
    for (const QString& name : {QStringLiteral("ВПП 09/27"), QStringLiteral("ВПП 09/27")}) {
        Runway& runway = airport_test::addSlantedRunway(*airport);
        runway.Name = name;
        // The file stores thresholds as longitude and latitude, so the geographic positions are
        // derived from the local ones before saving.
        runway.TCH_0.position = airport->localToGeo(runway.TCH_0.local);
        runway.TCH_1.position = airport->localToGeo(runway.TCH_1.local);
        runway.strip = std::make_unique<Shape>();
        addSplineCopy(*runway.strip, polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true));
        addLight(runway, QStringLiteral("edge"), Point3d(5, 20, 0));
    }
    addLight(*airport, QStringLiteral("огни"), Point3d(1, 2, 3)).name = QStringLiteral("первый");
    addLight(*airport, QStringLiteral("edge"), Point3d(4, 5, 6)).name = QStringLiteral("second");
    // The third light is flagged Removed, so a save leaves it out and two of the three come back.
    addLight(*airport, QStringLiteral("edge"), Point3d(7, 8, 9)).setFlags(Flag::Removed, true);

    auto parking = std::make_unique<Parking>(QStringLiteral("A320"), 40.0, 36.0);
    parking->Name = QStringLiteral("Стоянка 1");
    parking->Position = Point3d(50, 60, 0);
    airport->parkings.push_back(std::move(parking));
    auto track = std::make_unique<Track>(polyline({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}}));
    track->Name = QStringLiteral("РД А");
    airport->tracks.push_back(std::move(track));
    Matrix3d at;
    // The same placement serves the port point and the label below.
    at.setTranslation(Point3d(3, 4, 0));
    airport->portPoints.push_back(
        std::make_unique<PortPoint>(at, QStringLiteral("точка"), 2.0, QColor(Qt::red)));
    airport->labels.push_back(
        std::make_unique<Label>(QStringLiteral("надпись"), 5.0, QColor(Qt::blue), at));

    // The two equal names must become Shape.xml and Shape_2.xml. The object called "Lights"
    // competes with the file of the lights group and gets Lights_2.xml.
    airport->objects.push_back(shapeNamed(QStringLiteral("Shape"), 0));
    airport->objects.push_back(shapeNamed(QStringLiteral("Shape"), 10));
    airport->objects.push_back(shapeNamed(QStringLiteral("Lights"), 20));
    airport->objects.push_back(shapeNamed(QStringLiteral("gone"), 30));
    airport->objects.back()->setFlags(Flag::Removed, true);

    QDomDocument airfieldXml;
    // The airfield is built through its XML constructor. It has its own reference position, so the
    // rule that falls back to the document's reference point does not apply.
    airfieldXml.setContent(QStringLiteral(
        "<Airfield name=\"поле\" Longitude=\"30.02\" Latitude=\"60.02\">"
        "<Coord Longitude=\"30\" Latitude=\"60\"/><Coord Longitude=\"30.1\" Latitude=\"60\"/>"
        "<Coord Longitude=\"30.1\" Latitude=\"60.1\"/></Airfield>"));
    airport->airfields.push_back(std::make_unique<Airfield>(airfieldXml.documentElement()));

    airport->images.push_back(image(QStringLiteral("снимок"), 30));
    airport->images.push_back(image(QStringLiteral("gone"), 40));
    airport->images.back()->setFlags(Flag::Removed, true);

    // The routes start at x = 0 and x = 5, so reading one in place of the other would show.
    airport->airplaneRoute = shapeNamed(QStringLiteral("air"), 0);
    airport->carRoute = shapeNamed(QStringLiteral("car"), 5);
    return airport;
}

// The names of a list's items, in order.
template <class Items, class Name>
QStringList namesOf(const Items& items, Name name) {
    // `name` picks the text to compare. The list holds pointers, which are dereferenced without a
    // check, so none may be null.
    QStringList names;
    for (const auto& item : items)
        names << name(*item);
    return names;
}

// What was written of the full document, item by item, in order.
void expectFullDocument(const Airport& back) {
    // Expects what fullDocument() becomes after a save and a load: items flagged Removed are gone,
    // the document's texts are in upper case, and the item names are unchanged. Both file layouts
    // must satisfy it.
    EXPECT_TRUE(back.valid);
    EXPECT_EQ(back.name, kCyrillicName.toUpper());
    EXPECT_EQ(back.aip, QStringLiteral("AIP 7"));
    EXPECT_EQ(back.country, QStringLiteral("РОССИЯ"));
    // The lower-case "б" was saved as "Б", the second category letter.
    EXPECT_EQ(back.categoryIndex(), 2);
    EXPECT_DOUBLE_EQ(back.origin.longitude, 30.0);
    EXPECT_DOUBLE_EQ(back.kta.latitude, 60.01);

    ASSERT_EQ(back.runways.size(), 2u);
    for (const auto& runway : back.runways) {
        EXPECT_EQ(runway->Name, QStringLiteral("ВПП 09/27"));
        ASSERT_NE(runway->strip, nullptr);
        EXPECT_EQ(runway->strip->count(), 1);
        EXPECT_EQ(runway->lights.size(), 1u);
        EXPECT_TRUE(runway->TCH_1.position.valid);
    }
    EXPECT_EQ(namesOf(back.lights, [](const Light& l) { return l.name; }),
              QStringList({QStringLiteral("первый"), QStringLiteral("second")}));
    for (const auto& light : back.lights) {
        // Loading ties each light to a type named like the light's own type text. The pointer is
        // asserted first because the next line reads through it.
        ASSERT_NE(light->lightType, nullptr);
        EXPECT_EQ(light->lightType->name, light->type);
    }
    EXPECT_EQ(back.lights[0]->position.z, 3.0);
    EXPECT_EQ(namesOf(back.parkings, [](const Parking& p) { return p.Name; }),
              QStringList(QStringLiteral("Стоянка 1")));
    EXPECT_EQ(namesOf(back.tracks, [](const Track& t) { return t.Name; }),
              QStringList(QStringLiteral("РД А")));
    EXPECT_EQ(namesOf(back.portPoints, [](const PortPoint& p) { return p.Name; }),
              QStringList(QStringLiteral("точка")));
    EXPECT_EQ(namesOf(back.labels, [](const Label& l) { return l.String; }),
              QStringList(QStringLiteral("надпись")));
    EXPECT_EQ(namesOf(back.airfields, [](const Airfield& a) { return a.name; }),
              QStringList(QStringLiteral("поле")));
    EXPECT_EQ(back.airfields[0]->boundary.size(), 3);
    EXPECT_EQ(namesOf(back.images, [](const GeoImage& i) { return i.name; }),
              QStringList(QStringLiteral("снимок")));
    // Each object keeps its own splines: two of one name did not share a file.
    EXPECT_EQ(namesOf(back.objects, [](const Shape& s) { return s.Name; }),
              QStringList({"Shape", "Shape", "Lights"}));
    // The first knots must lie at x = 0, 10 and 20. If the two objects named "Shape" had shared
    // one file, both would start at the same x.
    for (size_t i = 0; i < back.objects.size(); ++i)
        EXPECT_EQ(back.objects[i]->spline(0)->firstPoint().x, 10.0 * i);
    ASSERT_NE(back.airplaneRoute, nullptr);
    EXPECT_EQ(back.airplaneRoute->Name, QStringLiteral("air"));
    ASSERT_NE(back.carRoute, nullptr);
    EXPECT_EQ(back.carRoute->spline(0)->firstPoint().x, 5.0);
}

// The attribute `name` of the first element `tag` of the file, read apart
// from the document's reader; "<none>" without such an element.
QString attributeInFile(const QString& path, const QString& tag, const QString& name) {
    // A different text for a file that cannot be opened lets a failed comparison show whether the
    // file or the element was absent.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<no file>");
    QXmlStreamReader reader(&file);
    // readNextStartElement() also returns false at an end tag, so its result alone does not mean
    // the file is finished; atEnd() decides that. A parse error makes atEnd() true too, so
    // malformed XML ends the loop.
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (reader.isStartElement() && reader.name() == tag)
            return reader.attributes().value(name).toString();
        if (!reader.isStartElement())
            reader.readNext();
    }
    return QStringLiteral("<none>");
}

// Both layouts must give the same document back, so the same expectations run for each. Only the
// presence of the AirData folder differs.
TEST(AirportXml, EveryItemSurvivesASaveInlineAndSeparate) {
    for (const bool separate : {false, true}) {
        SCOPED_TRACE(separate ? "separate" : "inline");
        ScratchDir dir("airport-xml-XXXXXX");
        auto airport = fullDocument();
        // No file has this name, so the types take their defaults. The save below then writes them
        // to the "lights" file beside the document.
        airport->loadLightTypes(dir.path(QStringLiteral("none")));  // default types
        const QString path = dir.path(QStringLiteral("airport.xml"));
        ASSERT_TRUE(airport->saveXml(path, separate))
            << airport->fileProblems().join(' ').toStdString();
        EXPECT_EQ(airport->filePath, path);
        EXPECT_TRUE(QFile::exists(dir.path(QStringLiteral("lights"))));
        // UTF-8 under its declaration, then the document type.
        EXPECT_TRUE(ScratchDir::read(path).startsWith(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE ORLA>\n<Airport"));

        // A fresh document is used so that nothing left in memory by the first can satisfy the
        // expectations.
        Airport back;
        ASSERT_TRUE(back.loadXml(path)) << back.fileProblems().join(' ').toStdString();
        EXPECT_EQ(back.filePath, path);
        expectFullDocument(back);
        // An inline save must not even create the folder.
        EXPECT_EQ(QDir(dir.path(QStringLiteral("AirData"))).exists(), separate);
    }
}

TEST(AirportXml, SeparateFilesHaveUniqueNamesAndEmptyElementsNamingThem) {
    ScratchDir dir("airport-xml-XXXXXX");
    auto airport = fullDocument();
    const QString path = dir.path(QStringLiteral("airport.xml"));
    ASSERT_TRUE(airport->saveXml(path, true));

    QStringList files = QDir(dir.path(QStringLiteral("AirData"))).entryList(QDir::Files);
    // Sorting by character code makes the order fixed: Cyrillic names follow the Latin ones, and
    // "_2_Lights" precedes "_Lights" because '2' is lower than 'L'.
    files.sort();
    // There is no file for the object flagged Removed and none for the runways as a group: runways
    // stay in the main file, and only their strips and lights move out.
    const QStringList expected = {"Airfields.xml",
                                  "Airplane_rout.xml",
                                  "BPWs.xml",
                                  "Car_rout.xml",
                                  "Labels.xml",
                                  "Lights.xml",
                                  "Lights_2.xml",
                                  "Parkings.xml",
                                  "PortPoints.xml",
                                  "Shape.xml",
                                  "Shape_2.xml",
                                  "Tracks.xml",
                                  "ВПП 09_27_2_Lights.xml",
                                  "ВПП 09_27_2_Strip.xml",
                                  "ВПП 09_27_Lights.xml",
                                  "ВПП 09_27_Strip.xml"};
    EXPECT_EQ(files, expected);
    // The main file's groups are empty, naming their files.
    QDomDocument main;
    ASSERT_TRUE(main.setContent(ScratchDir::read(path)));
    for (const char* group : {"Lights", "Parkings", "Airfields", "BPWs", "Car_rout"}) {
        SCOPED_TRACE(group);
        const QDomElement element = main.documentElement().firstChildElement(group);
        // The name is relative to the document's folder and uses a forward slash, so the folder
        // can be moved as a whole.
        EXPECT_EQ(element.attribute("filename"), QStringLiteral("AirData/") + group + ".xml");
        EXPECT_FALSE(element.hasChildNodes());
    }
    // The group keeps the plain name and the object named "Lights" gets the numbered one. The two
    // files also differ in their attributes: a light has "name", a shape "Name".
    EXPECT_EQ(attributeInFile(dir.path("AirData/Lights.xml"), "Light", "name"),
              QStringLiteral("первый"));
    EXPECT_EQ(attributeInFile(dir.path("AirData/Lights_2.xml"), "Shape", "Name"),
              QStringLiteral("Lights"));
}

TEST(AirportXml, EmptyDocumentWritesItsRootAndKtaAlone) {
    ScratchDir dir("airport-xml-XXXXXX");
    // The origin is never set here, yet the save succeeds.
    Airport airport;
    const QString path = dir.path(QStringLiteral("empty.xml"));
    ASSERT_TRUE(airport.saveXml(path, false));
    QDomDocument written;
    ASSERT_TRUE(written.setContent(ScratchDir::read(path)));
    const QDomElement root = written.documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("Airport"));
    // This pins the exact number of root attributes, so adding one to the format means changing
    // this count.
    EXPECT_EQ(root.attributes().size(), 8);
    EXPECT_EQ(root.attribute("Name"), QStringLiteral("NEWAIRPORT"));
    // Groups without items leave no element behind. Only the reference point is written, even when
    // it is unset.
    EXPECT_EQ(root.childNodes().size(), 1);
    EXPECT_EQ(root.firstChildElement().tagName(), QStringLiteral("KTA"));
    // Without lights and without loaded light types, no light-types file appears beside the
    // document.
    EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("lights"))));
}

TEST(AirportXml, UnsetPositionsRoundTripAsUnset) {
    // A KTA, an airfield reference and a boundary corner never set: written
    // as 0, 0 they would come back as places at 0°N 0°E, thousands of
    // kilometres from the document. Without Longitude and Latitude the load
    // rules apply: the KTA takes the origin, the airfield the KTA.
    ScratchDir dir("airport-xml-XXXXXX");
    Airport airport;
    airport.setOrigin(GeoPosition(30.0, 60.0, 10.0));
    QDomDocument airfieldXml;
    // The airfield has no position of its own, and its second corner has only an altitude. That
    // gives one valid and one unset corner in the same boundary.
    airfieldXml.setContent(
        QStringLiteral("<Airfield name=\"unset\"><Coord Longitude=\"30\" Latitude=\"60\"/>"
                       "<Coord Altitude=\"4\"/></Airfield>"));
    airport.airfields.push_back(std::make_unique<Airfield>(airfieldXml.documentElement()));
    // The rest of the test means something only if these two positions really start out unset.
    ASSERT_FALSE(airport.kta.valid);
    ASSERT_FALSE(airport.airfields[0]->reference.valid);
    const QString path = dir.path(QStringLiteral("unset.xml"));
    ASSERT_TRUE(airport.saveXml(path, false));

    QDomDocument written;
    ASSERT_TRUE(written.setContent(ScratchDir::read(path)));
    const QDomElement root = written.documentElement();
    const QDomElement airfield = root.firstChildElement("Airfields").firstChildElement("Airfield");
    const QDomElement corner = airfield.firstChildElement("Coord");
    // `placed` tells whether the element should carry Longitude and Latitude. They are expected
    // together or not at all.
    struct Written {
        const char* what;
        QDomElement element;
        bool placed;
    };
    for (const Written& w :
         {Written{"root", root, true}, Written{"KTA", root.firstChildElement("KTA"), false},
          Written{"airfield", airfield, false}, Written{"first corner", corner, true},
          Written{"second corner", corner.nextSiblingElement(), false}}) {
        SCOPED_TRACE(w.what);
        ASSERT_FALSE(w.element.isNull());
        EXPECT_EQ(w.element.hasAttribute("Longitude"), w.placed);
        EXPECT_EQ(w.element.hasAttribute("Latitude"), w.placed);
        // Altitude and the lock flag are written for unset positions as well, so leaving out the
        // coordinates loses nothing else.
        EXPECT_TRUE(w.element.hasAttribute("Altitude"));
        EXPECT_TRUE(w.element.hasAttribute("locked"));
    }

    Airport back;
    ASSERT_TRUE(back.load(path));
    // The values pass down a chain: the origin (30, 60) fills the missing reference point, and
    // that in turn fills the airfield's reference.
    EXPECT_TRUE(back.kta.valid);
    EXPECT_EQ(back.kta.longitude, 30.0);
    EXPECT_EQ(back.kta.latitude, 60.0);
    ASSERT_EQ(back.airfields.size(), 1u);
    EXPECT_EQ(back.airfields[0]->reference.longitude, 30.0);
    EXPECT_EQ(back.airfields[0]->reference.latitude, 60.0);
    // The unset corner stays in its place in the boundary with its altitude of 4. It is neither
    // dropped nor filled in from another position.
    ASSERT_EQ(back.airfields[0]->boundary.size(), 2);
    EXPECT_TRUE(back.airfields[0]->boundary[0].valid);
    EXPECT_FALSE(back.airfields[0]->boundary[1].valid);
    EXPECT_EQ(back.airfields[0]->boundary[1].altitude, 4.0);
}

TEST(AirportXml, MainFileThatCannotBeWrittenWritesNothing) {
    ScratchDir dir("airport-xml-XXXXXX");
    const QString path = dir.path(QStringLiteral("taken.xml"));
    // Opening a folder for writing fails whatever the user's rights are, which makes this failure
    // dependable.
    QDir().mkpath(path);  // a folder stands where the file would go
    auto airport = fullDocument();
    airport->loadLightTypes(dir.path(QStringLiteral("none")));
    EXPECT_FALSE(airport->saveXml(path, true));
    // The path is remembered even though the save failed.
    EXPECT_EQ(airport->filePath, path);
    // Only the main file is listed, since the save stops there and the separate files are not
    // attempted.
    EXPECT_EQ(airport->fileProblems(), QStringList(path));
    // Neither AirData nor the light-types file may be left behind, although a separate save was
    // asked for and light types were loaded.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList(QStringLiteral("taken.xml")));
}

TEST(AirportXml, GroupsGoInlineWhenAirDataIsAPlainFile) {
    ScratchDir dir("airport-xml-XXXXXX");
    // A plain file with the folder's name keeps the folder from being created, so none of the
    // separate files can be written.
    dir.write(QStringLiteral("AirData"), "not a folder");
    auto airport = fullDocument();
    const QString path = dir.path(QStringLiteral("airport.xml"));
    // The result is false because the separate files failed, although the main file is written and
    // complete. Callers need fileProblems() to tell this from a lost document.
    EXPECT_FALSE(airport->saveXml(path, true));
    const QStringList problems = airport->fileProblems();
    for (const char* file : {"AirData/Lights.xml", "AirData/Shape_2.xml", "AirData/Car_rout.xml",
                             "AirData/ВПП 09_27_Strip.xml"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(problems.contains(dir.path(QString::fromUtf8(file))));
    }
    EXPECT_FALSE(problems.contains(path));

    // Groups that could not go to their own files were put into the main file, so the reload finds
    // every item.
    Airport back;
    ASSERT_TRUE(back.loadXml(path)) << back.fileProblems().join(' ').toStdString();
    expectFullDocument(back);
}

TEST(AirportXml, DeletedGroupFileIsListedAndTheRestIsRead) {
    ScratchDir dir("airport-xml-XXXXXX");
    const QString path = dir.path(QStringLiteral("airport.xml"));
    ASSERT_TRUE(fullDocument()->saveXml(path, true));
    ASSERT_TRUE(QFile::remove(dir.path(QStringLiteral("AirData/Lights.xml"))));

    Airport back;
    // False here means that some file could not be read, not that the document is unusable:
    // `valid` is still true and the other groups are filled.
    EXPECT_FALSE(back.load(path));
    EXPECT_EQ(back.fileProblems(), QStringList(dir.path(QStringLiteral("AirData/Lights.xml"))));
    EXPECT_TRUE(back.valid);
    EXPECT_TRUE(back.lights.empty());
    EXPECT_EQ(back.parkings.size(), 1u);
    EXPECT_EQ(back.objects.size(), 3u);
    // Each runway keeps its lights in a file of its own, so losing the document's Lights.xml does
    // not affect them.
    EXPECT_EQ(back.runways[1]->lights.size(), 1u);
    // Every load step still ran.
    EXPECT_FALSE(back.runways[0]->frame.row(0) == Point3d());
}

// A main file at origin (30, 60) with `body` inside "Airport".
QByteArray mainFile(const QByteArray& body) {
    // The body is inserted as it stands, so it must already be well-formed. The root has both
    // coordinates because a main file lacking either is refused.
    return "<!DOCTYPE ORLA>\n<Airport Name=\"X\" Longitude=\"30\" Latitude=\"60\">\n" + body +
           "</Airport>\n";
}

QByteArray lightsFile(const QByteArray& name) {
    // The light's name tells a test which file was actually read.
    return "<!DOCTYPE ORLA>\n<Lights><Light type=\"edge\" name=\"" + name + "\"/></Lights>\n";
}

TEST(AirportXml, NamedFilesAreFollowedOnlyInsideTheFolder) {
    ScratchDir dir("airport-xml-XXXXXX");
    // The document's folder is "doc", so this file lies one level above it and its light must not
    // be read.
    dir.write(QStringLiteral("x.xml"), lightsFile("outside"));
    dir.write(QStringLiteral("doc/AirData/Lights.xml"), lightsFile("inside"));
    // A real folder is needed so that "AirData/linked/../Lights.xml" leads somewhere and comes
    // back inside.
    QDir().mkpath(dir.path(QStringLiteral("doc/AirData/linked")));
    ASSERT_TRUE(QFile::link(dir.path(QStringLiteral("x.xml")),
                            dir.path(QStringLiteral("doc/AirData/link.xml"))));
    struct Case {
        QString filename;
        QString light;  // the light read, "" for none
    };
    // Backslashes count as separators, and ".." is accepted as long as the path ends inside the
    // folder. Refused are paths that climb out, an absolute path, and a link that lies inside but
    // points outside, so the link's target counts and not just its text.
    for (const Case& c :
         {Case{"AirData/Lights.xml", "inside"}, Case{"AirData\\Lights.xml", "inside"},
          Case{"AirData/linked/../Lights.xml", "inside"}, Case{"../x.xml", ""},
          Case{"AirData/../../x.xml", ""}, Case{dir.path(QStringLiteral("x.xml")), ""},
          Case{"AirData/link.xml", ""}}) {
        SCOPED_TRACE(c.filename.toStdString());
        const QString path =
            dir.write(QStringLiteral("doc/main.xml"),
                      mainFile("<Lights filename=\"" + c.filename.toUtf8() + "\"/>\n"));
        Airport airport;
        // A refused name makes the load return false and adds one problem, but the document itself
        // is still read, without lights.
        EXPECT_EQ(airport.loadXml(path), !c.light.isEmpty());
        EXPECT_EQ(namesOf(airport.lights, [](const Light& l) { return l.name; }),
                  c.light.isEmpty() ? QStringList() : QStringList(c.light));
        EXPECT_EQ(airport.fileProblems().size(), c.light.isEmpty() ? 1 : 0);
    }
}

TEST(AirportXml, OnlyElementsBecomeItemsWhateverTheirNames) {
    ScratchDir dir("airport-xml-XXXXXX");
    // Each group mixes its items with a comment, plain text or a processing instruction, none of
    // which may become an item. "Lamp" is an element, so it is read as a light despite its name.
    const QString path = dir.write(QStringLiteral("main.xml"), mainFile(R"(
<Runways><!-- r --><Runway Name="R" Length="2000"/></Runways>
<Lights><!-- a comment --><Light name="a"/>text<Lamp name="b"/></Lights>
<Parkings><!-- p --><Parking Name="P1"/></Parkings>
<Objects><!-- o --><Shape Name="s"><Spline><Knot><Point x="0" y="0" z="0"/></Knot></Spline></Shape></Objects>
<PortPoints><?pi x?><PortPoint Name="pp"/></PortPoints>
)"));
    Airport airport;
    ASSERT_TRUE(airport.loadXml(path));
    EXPECT_EQ(airport.runways.size(), 1u);
    EXPECT_EQ(namesOf(airport.lights, [](const Light& l) { return l.name; }),
              QStringList({"a", "b"}));
    EXPECT_EQ(airport.parkings.size(), 1u);
    EXPECT_EQ(airport.portPoints.size(), 1u);
    // A shape without a spline of two knots is dropped.
    EXPECT_TRUE(airport.objects.empty());
}

// A 1 KB file whose runway asks for a million marker marks: 25 groups of
// 10,000 per side and end, then a group of three. The marks past the
// runway's bound are not built, the document names the groups left out, and
// every group is saved back as it was read.
TEST(AirportXml, MarkerGroupsPastTheRunwayBoundAreReportedAndKept) {
    ScratchDir dir("airport-xml-XXXXXX");
    QByteArray groups;
    // Each group asks for 10,000 marks on both sides and at both ends, that is 10,000 x 2 x 2 =
    // 40,000. The 25 groups together make 1,000,000.
    for (int g = 0; g < 25; ++g) {
        groups += "<LandBrake Name=\"g" + QByteArray::number(g) +
                  "\" Width=\"1\" Length=\"10\" Count=\"10000\" Offset=\"300\"/>";
    }
    // The small group comes after the huge ones and must still be built, so leaving a group out
    // must not stop the groups that follow.
    groups += "<LandBrake Name=\"tz\" Width=\"3\" Length=\"45\" Count=\"3\" Offset=\"150\"/>";
    const QString path = dir.write(QStringLiteral("main.xml"), mainFile(R"(<Runways>
 <Runway Name="R" Length="3000" Width="40">
  <TCH_0 Longitude="30" Latitude="60"/><TCH_1 Longitude="30.05" Latitude="60"/>
  <RunwayProp used="1" center_line="1"><Ruler Width="0.9" Offset="90"/>
   <CenterLine Width="0.9" Offset="69" Distance="20" Length="30"/>
   <LandBrakes>)" + groups + R"(</LandBrakes></RunwayProp>
 </Runway>
</Runways>
)"));
    Airport airport;
    // The measured time spans loading, the shape export, the KML export and the strip, so a step
    // that built all the marks would be noticed.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(airport.load(path));
    Shape exported;
    airport.toShape(exported);
    ASSERT_TRUE(airport.saveKml(dir.path(QStringLiteral("field.kml"))));
    Runway& runway = *airport.runways.at(0);
    runway.buildStrip(dir.path(QStringLiteral("images")));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 2.0);

    int groupMarks = 0;
    // Mark splines are named after their group followed by an underscore, which is how the small
    // group is counted and the left-out ones are shown to be absent.
    for (const Spline* s : *runway.strip) {
        if (s->Name.startsWith(QStringLiteral("tz_")))
            ++groupMarks;
        EXPECT_FALSE(s->Name.startsWith(QLatin1Char('g'))) << s->Name.toStdString();
    }
    // Three marks on each of two sides at each of two ends: 3 x 2 x 2 = 12.
    EXPECT_EQ(groupMarks, 12);
    // The export must respect the bound too; a single left-out group would add 40,000 splines.
    EXPECT_LT(exported.count(), 200);
    QStringList leftOut;
    // The expected entries give the runway, the group and its number of marks, such as "R: g0:
    // 40000 marks", in the order of the groups.
    for (int g = 0; g < 25; ++g)
        leftOut << QStringLiteral("R: g%1: 40000 marks").arg(g);
    EXPECT_EQ(airport.markingProblems(), leftOut);
    // Groups left out are not file errors, which is why the load above still succeeds.
    EXPECT_TRUE(airport.fileProblems().isEmpty());

    ASSERT_TRUE(airport.saveXml(dir.path(QStringLiteral("saved.xml")), false));
    Airport reread;
    ASSERT_TRUE(reread.loadXml(dir.path(QStringLiteral("saved.xml"))));
    const std::vector<LandBrake>& kept = reread.runways.at(0)->prop.landBrakes;
    // Leaving a group out affects only what is built. The stored settings are written back with
    // the full count of 10,000, so no data is lost by saving.
    ASSERT_EQ(kept.size(), 26u);
    for (int g = 0; g < 25; ++g) {
        EXPECT_EQ(kept[g].Name, QStringLiteral("g%1").arg(g));
        EXPECT_EQ(kept[g].Count, 10000);
        EXPECT_EQ(kept[g].Offset, 300.0);
    }
    EXPECT_EQ(kept[25].Count, 3);
    // The report comes from the stored settings, so the reread document gives the same one before
    // anything is built from it.
    EXPECT_EQ(reread.markingProblems(), leftOut);
}

TEST(AirportXml, UnusableMainFilesLeaveTheDocumentAsItWas) {
    ScratchDir dir("airport-xml-XXXXXX");
    struct Case {
        const char* what;
        QByteArray bytes;  // empty: no file
    };
    // Each case is refused for one reason. The one without Longitude also contains a light, so
    // reading items before checking the origin would disturb the list checked below.
    for (const Case& c :
         {Case{"no file", QByteArray()}, Case{"not well-formed", "<Airport Longitude=\"1\""},
          Case{"no Airport", "<Other Longitude=\"1\" Latitude=\"2\"/>"},
          Case{"no Longitude", "<Airport Latitude=\"2\"><Lights><Light/></Lights></Airport>"},
          Case{"no Latitude", "<Airport Longitude=\"1\"/>"}}) {
        SCOPED_TRACE(c.what);
        const QString path = c.bytes.isEmpty() ? dir.path(QStringLiteral("missing.xml"))
                                               : dir.write(QStringLiteral("bad.xml"), c.bytes);
        // A filled document is used so that a refused file that cleared or overwrote anything
        // would show.
        auto airport = fullDocument();
        EXPECT_FALSE(airport->load(path));
        EXPECT_TRUE(airport->valid);
        EXPECT_EQ(airport->name, kCyrillicName);
        // All three lights are still there, including the one flagged Removed, because nothing was
        // saved or reloaded.
        EXPECT_EQ(airport->lights.size(), 3u);
        // The refused path is the only thing recorded.
        EXPECT_EQ(airport->fileProblems(), QStringList(path));
    }
}

TEST(AirportXml, LoadReadiesWhatWasRead) {
    ScratchDir dir("airport-xml-XXXXXX");
    dir.write(QStringLiteral("AirData/obj.xml"),
              "<!DOCTYPE ORLA><Shape Name=\"file\"><Spline>"
              "<Knot><Point x=\"0\" y=\"0\" z=\"0\"/></Knot>"
              "<Knot><Point x=\"1\" y=\"0\" z=\"0\"/></Knot>"
              "</Spline></Shape>");
    // Two light types in the plain-text format: "edge" is used by the light below, "spare" by
    // none.
    dir.write(QStringLiteral("lights"), "edge {\nangle = 6\n}\nspare {\n}\n");
    // The body gathers the inputs that loading has to adjust: a reference point without Latitude,
    // coincident thresholds, a closed aircraft route above ground level, an object kept in another
    // file, an object without splines and an airfield without a reference.
    const QString path = dir.write(QStringLiteral("main.xml"), mainFile(R"(
<KTA Longitude="31"/>
<Runways>
 <Runway Name="same place" Length="1500">
  <TCH_0 Longitude="30.01" Latitude="60.01" Altitude="5"/>
  <TCH_1 Longitude="30.01" Latitude="60.01" Altitude="5"/>
 </Runway>
 <Runway Name="apart" Length="2500">
  <TCH_0 Longitude="30.02" Latitude="60" Altitude="5"/>
  <TCH_1 Longitude="30" Latitude="60.02" Altitude="7"/>
 </Runway>
</Runways>
<Lights><Light type="edge" name="l"/></Lights>
<Airplane_rout Name="air"><Spline Closed="1">
 <Knot type="1"><Point x="0" y="0" z="3"/><inVec x="-1" y="-1" z="3"/><outVec x="1" y="1" z="3"/></Knot>
 <Knot type="1"><Point x="10" y="0" z="3"/><inVec x="9" y="-1" z="3"/><outVec x="11" y="1" z="3"/></Knot>
</Spline></Airplane_rout>
<Car_rout Name="car"><Spline Closed="1">
 <Knot type="0"><Point x="0" y="0" z="3"/></Knot><Knot type="0"><Point x="10" y="0" z="3"/></Knot>
 <Knot type="0"><Point x="10" y="10" z="3"/></Knot>
</Spline></Car_rout>
<Objects><Shape filename="AirData/obj.xml"/><Shape Name="no splines"/></Objects>
<Contour Name="contour"/>
<Airfields><Airfield name="no reference"><Coord Longitude="30" Latitude="60"/></Airfield></Airfields>
)"));
    // The constructor that takes a path loads the file and readies its contents at once.
    Airport airport(path);
    EXPECT_TRUE(airport.fileProblems().isEmpty()) << airport.fileProblems().join(' ').toStdString();
    ASSERT_TRUE(airport.valid);
    EXPECT_EQ(airport.name, QStringLiteral("X"));
    // A KTA without Latitude: the origin stands in.
    EXPECT_EQ(airport.kta.longitude, 30.0);
    // The file says nothing about the lock, so locked is the value an absent attribute gives.
    EXPECT_TRUE(airport.origin.locked);

    // Thresholds in one place: zero X and Y axes, the stored Length kept.
    ASSERT_EQ(airport.runways.size(), 2u);
    const Runway& runway = *airport.runways[0];
    // With both thresholds at one point there is no direction to normalise, so the axes are zero
    // instead of the result of a division by zero. Code using the frame must expect this.
    EXPECT_EQ(runway.frame.row(0), Point3d());
    EXPECT_EQ(runway.frame.row(1), Point3d());
    EXPECT_EQ(runway.frame.row(2), Point3d(0, 0, 1));
    EXPECT_EQ(runway.Length, 1500.0);
    const Point3d local = airport.geoToLocal(GeoPosition(30.01, 60.01, 5.0));
    EXPECT_NEAR(runway.TCH_0.local.x, local.x, 1e-6);
    EXPECT_NEAR(runway.TCH_0.local.y, local.y, 1e-6);

    // Thresholds apart, the second north-west of the first: X the unit plan
    // vector from the first to the second, Y = (-X.y, X.x) to its left (a
    // right-handed frame), Z up, the origin at the first threshold.
    const Runway& apart = *airport.runways[1];
    const Point3d from = airport.geoToLocal(GeoPosition(30.02, 60.0, 5.0));
    const Point3d to = airport.geoToLocal(GeoPosition(30.0, 60.02, 7.0));
    // Only the plan distance counts, so the altitudes of 5 and 7 do not tilt the axis.
    const double plan = std::hypot(to.x - from.x, to.y - from.y);
    const Point3d x((to.x - from.x) / plan, (to.y - from.y) / plan, 0.0);
    // The second threshold lies about 1116 m west and 2228 m north of the first, about 2492 m
    // away, so X is near (-0.45, 0.89).
    ASSERT_LT(x.x, -0.4);  // distinct axes: a mirror or a swap shows
    ASSERT_GT(x.y, 0.8);
    spline_test::expectNear(apart.frame.Row0, x, 1e-12);
    spline_test::expectNear(apart.frame.Row1, Point3d(-x.y, x.x, 0.0), 1e-12);
    EXPECT_EQ(apart.frame.Row2, Point3d(0, 0, 1));
    spline_test::expectNear(apart.frame.Row3, Point3d(from.x, from.y, 5.0), 1e-9);
    // The Length from the file is kept, although the thresholds are only about 2492 m apart.
    EXPECT_EQ(apart.Length, 2500.0);

    // The aircraft route is an open ground network with automatic ends whose
    // outer handles sit on them; the vehicle route is as read.
    ASSERT_NE(airport.airplaneRoute, nullptr);
    const Spline& air = *airport.airplaneRoute->spline(0);
    // The file gives this route as closed, with knots of type 1 at a height of 3. Loading opens
    // it, makes both ends automatic and lowers it to height 0.
    EXPECT_FALSE(air.Closed);
    EXPECT_EQ(air.knot(0).type, Knot::Automatic);
    EXPECT_EQ(air.knot(1).type, Knot::Automatic);
    // The file has (-1, -1) and (11, 1) for these handles, so loading really moved them onto their
    // knots.
    EXPECT_EQ(air.knot(0).inVec, air.knot(0).point);
    EXPECT_EQ(air.knot(1).outVec, air.knot(1).point);
    EXPECT_EQ(air.knot(0).outVec, Point3d(1, 1, 0));  // inner handles stay
    EXPECT_EQ(air.knot(1).inVec, Point3d(9, -1, 0));
    // The length must be computed again after the knots have changed, or callers would get a stale
    // value.
    EXPECT_TRUE(air.isLengthValid());
    // The cubic between the flattened knots; the spline's halving stops at
    // pieces straight within 0.001 m, 1.9 mm short of it here.
    EXPECT_NEAR(air.length(),
                curve_fixtures::bernsteinLength({{0, 0, 0}, {1, 1, 0}, {9, -1, 0}, {10, 0, 0}}),
                3e-3);
    const Spline& car = *airport.carRoute->spline(0);
    // The vehicle route is the contrast: it is also closed in the file, but stays closed with its
    // corner knots.
    EXPECT_TRUE(car.Closed);
    EXPECT_EQ(car.knot(0).type, Knot::Corner);

    // The object from its file, the contour though it holds no spline.
    EXPECT_EQ(namesOf(airport.objects, [](const Shape& s) { return s.Name; }),
              QStringList({"file", "contour"}));

    // An airfield without a reference takes the reference point.
    ASSERT_EQ(airport.airfields.size(), 1u);
    EXPECT_TRUE(airport.airfields[0]->reference.valid);
    // The airfield gets this from the reference point, which itself got it from the origin.
    EXPECT_EQ(airport.airfields[0]->reference.longitude, 30.0);
    // Exactly zero, because the position it was given is the document's origin.
    EXPECT_EQ(airport.airfields[0]->referenceLocal, Point3d());

    // The light-types file beside the document was read and bound.
    ASSERT_EQ(airport.lights.size(), 1u);
    ASSERT_NE(airport.lights[0]->lightType, nullptr);
    // The light points to the type held in the document's table, not to a copy, so the pointer
    // depends on that table entry staying alive.
    EXPECT_EQ(airport.lights[0]->lightType, airport.lightTypes.at("edge").get());
    EXPECT_EQ(airport.lights[0]->lightType->angle, 6.0);
    // A type that no light uses is kept as well.
    EXPECT_EQ(airport.lightTypes.count("spare"), 1u);
}

TEST(AirportXml, OldUndeclaredFilesReadInTheirCodePages) {
    ScratchDir dir("airport-xml-XXXXXX");
    // Neither file declares an encoding, and the two differ, so the code page has to be found for
    // each file by itself.
    QTextCodec* cp1251 = QTextCodec::codecForName("Windows-1251");
    // The main file in the Cyrillic code page, a sub-file in Latin-1.
    const QString path = dir.write(QStringLiteral("old.xml"),
                                   cp1251->fromUnicode(QStringLiteral(
                                       "<!DOCTYPE ORLA>\n<Airport Category=\"А\" Name=\"Внуково\" "
                                       "Longitude=\"30\" Latitude=\"60\">"
                                       "<Lights filename=\"AirData/Lights.xml\"/></Airport>")));
    dir.write(QStringLiteral("AirData/Lights.xml"),
              QStringLiteral("<Lights><Light name=\"Zürich\"/></Lights>").toLatin1());
    Airport airport;
    ASSERT_TRUE(airport.loadXml(path));
    // In the Cyrillic code page this letter is the byte 0xC0. Read as Latin-1 it would be 'À',
    // which has index 0.
    EXPECT_EQ(airport.categoryIndex(), 1);
    EXPECT_EQ(airport.name, QStringLiteral("Внуково"));
    ASSERT_EQ(airport.lights.size(), 1u);
    // The Latin-1 byte for 'ü' is 0xFC, which the Cyrillic code page reads as 'ь'. The name is
    // right only if the main file's code page was not carried over to this file.
    EXPECT_EQ(airport.lights[0]->name, QStringLiteral("Zürich"));
}

TEST(AirportXml, ShapefileAndRefusedImages) {
    ScratchDir dir("airport-xml-XXXXXX");
    // The folder has to exist before the shapefile is saved into it.
    QDir().mkpath(dir.path(QStringLiteral("AirData")));
    Shape outline;
    addSplineCopy(outline, polyline({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}));
    // Saving as out.shp puts these lines into out_l.shp, the name that the main file below refers
    // to.
    ASSERT_TRUE(outline.saveShapefiles(dir.path(QStringLiteral("AirData/out.shp"))));
    const QString path = dir.write(QStringLiteral("main.xml"), mainFile(R"(
<Objects><Shape filename="AirData/out_l.shp"/></Objects>
<BPWs><BPW name="good" px="10" py="10"/><BPW name="no size" px="0" py="10"/></BPWs>
)"));
    Airport airport;
    EXPECT_FALSE(airport.loadXml(path));
    // The image with a width of 0 is refused, and since its group is inline, the file to blame is
    // the main one.
    EXPECT_EQ(airport.fileProblems(), QStringList(path));
    ASSERT_EQ(airport.objects.size(), 1u);
    // The object's geometry came through the shapefile, as its last point shows.
    EXPECT_EQ(airport.objects[0]->spline(0)->lastPoint(), Point3d(5, 5, 0));
    EXPECT_EQ(namesOf(airport.images, [](const GeoImage& i) { return i.name; }),
              QStringList("good"));
}

TEST(AirportXml, OpenDialogLoadsTheChosenFileOnly) {
    ScratchDir dir("airport-xml-XXXXXX");
    const QString good =
        dir.write(QStringLiteral("good.xml"), mainFile("<Parkings><Parking/></Parkings>"));
    const QString bad = dir.write(QStringLiteral("bad.xml"), "<Other/>");
    QStringList asked;
    auto chooser = [&asked](const QString& answer) {
        return
            [&asked, answer](const QString& caption, const QString& folder, const QString& filter) {
                asked = QStringList({caption, folder, filter});
                return answer;
            };
    };

    auto airport = fullDocument();
    // An empty answer means that the user cancelled.
    EXPECT_FALSE(airport->openDialog(QStringLiteral("/start"), chooser(QString())));
    EXPECT_EQ(asked, QStringList({"Open Airport file", "/start", "Airport file (*.xml)"}));
    // A chosen file that cannot be used also gives false and, as checked below, leaves the
    // document as it was.
    EXPECT_FALSE(airport->openDialog(QStringLiteral("/start"), chooser(bad)));
    // Without a QApplication (these tests run under a QGuiApplication) the
    // platform dialog cannot be shown: a cancel.
    EXPECT_FALSE(airport->openDialog(QStringLiteral("/start")));
    EXPECT_EQ(airport->name, kCyrillicName);
    EXPECT_EQ(airport->lights.size(), 3u);

    EXPECT_TRUE(airport->openDialog(dir.path(), chooser(good)));
    EXPECT_EQ(airport->name, QStringLiteral("X"));
    // A successful load replaces the old contents instead of adding to them: the three earlier
    // lights are gone because the new file has none.
    EXPECT_TRUE(airport->lights.empty());
    EXPECT_EQ(airport->parkings.size(), 1u);
    EXPECT_EQ(airport->filePath, good);
}

}  // namespace
