/*
 * Checks the XML element of a Runway, with its strip and lights written inside it or in files of
 * their own. Given a RunwaySubFiles, writeXml() saves both as separate files and leaves a filename
 * attribute in the element; without one everything is written in place. Reading takes the folder
 * against which those names are resolved, and files that cannot be used end up in a list of
 * problems. Most tests build a full runway, send it through a document or a file on disk and
 * compare the contents.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include "airport/airport.h"
#include "airport/runway.h"
#include "geometry/formats/xml_file.h"
#include "geometry/math/custom_flag.h"
#include "geometry/spline/spline.h"
#include "tests/airport/xml_fixtures.h"
#include "tests/geometry/spline_fixtures.h"
#include "tests/scratch_dir.h"

namespace {

using spline_test::expectSame;

// Takes the type as well, unlike a light made from a null node alone, and uses a separate on/off
// group per light so that expectSameContent() can find each by its group. The light is stored
// before it is listed, because the tree keeps its address.
void addLight(Runway& runway, const QString& type, const QString& group, const Point3d& at) {
    auto light = std::make_unique<Light>(QDomNode());
    light->type = type;
    light->on_off_group = group;
    light->position = at;
    light->heading = Point3d(1.0, 0.0, 0.0);
    light->name = type + QStringLiteral("-light");
    runway.lights.push_back(std::move(light));
    runway.addLight(*runway.lights.back());
}

// A runway holding everything the element carries: a name with Cyrillic
// letters and a slash, a strip whose square has side `side`, a profile and
// two lights of different groups.
std::unique_ptr<Runway> fullRunway(double side = 1.0) {
    auto runway = std::make_unique<Runway>();
    runway->Name = QStringLiteral("ВПП 09/27");
    runway->Width = 45.5;
    runway->safe_width = 0.1;  // not exact in single precision
    runway->Length = 2500.25;
    runway->addFlags(Flag::NameShown);
    runway->strip = std::make_unique<Shape>();
    addSplineCopy(*runway->strip,
                  spline_test::polyline({{0, 0, 0}, {side, 0, 0}, {side, side, 0}}, true));
    // A step of 1000 over 2500.25 m gives three pickets, near 0, 1000 and 2000, rising from height
    // 1 towards 4.
    runway->profile = Profile(1000.0, 45.5, 2500.25, 1.0, 4.0);
    addLight(*runway, QStringLiteral("edge"), QStringLiteral("left"), Point3d(10.0, 22.0, 0.5));
    addLight(*runway, QStringLiteral("centre"), QStringLiteral("night"), Point3d(50.0, 0.0, 0.0));
    return runway;
}

// Writes the runway into a document of its own, saves that as main.xml in
// the folder and reads the runway back from the file.
std::unique_ptr<Runway> throughFile(const Runway& runway, const ScratchDir& dir,
                                    RunwaySubFiles* files, bool* written = nullptr,
                                    QStringList* writeProblems = nullptr,
                                    QStringList* readProblems = nullptr) {
    QDomDocument document = newXmlDocument(QStringLiteral("ORLA"));
    QDomElement root = document.createElement(QStringLiteral("Runways"));
    document.appendChild(root);
    // Strip and lights are already on disk when this returns; the main document is saved only
    // afterwards. The result is false when one of the separate files could not be written.
    const bool ok = runway.writeXml(document, root, files, writeProblems);
    if (written)
        *written = ok;
    EXPECT_TRUE(saveXmlDocument(document, dir.path(QStringLiteral("main.xml"))));
    QDomDocument back;
    EXPECT_TRUE(loadXmlDocument(dir.path(QStringLiteral("main.xml")), back));
    // The folder ends in a slash because the filename attributes are relative to it and are simply
    // appended.
    return std::make_unique<Runway>(
        back.documentElement().firstChildElement(QStringLiteral("Runway")), dir.path() + "/",
        readProblems);
}

void expectSameContent(const Runway& back, const Runway& runway) {
    EXPECT_EQ(back.Name, runway.Name);
    EXPECT_EQ(back.Width, runway.Width);
    EXPECT_EQ(back.safe_width, runway.safe_width);
    EXPECT_EQ(back.Length, runway.Length);
    EXPECT_EQ(back.flags, runway.flags);
    // A fatal assertion leaves only this helper, not the calling test. It is used where the
    // following lines would dereference a null pointer or index past the end.
    ASSERT_NE(back.strip, nullptr);
    ASSERT_EQ(back.strip->count(), runway.strip->count());
    const Spline& square = *back.strip->spline(0);
    ASSERT_EQ(square.count(), runway.strip->spline(0)->count());
    for (int i = 0; i < square.count(); ++i)
        expectSame(square.knotPoint(i), runway.strip->spline(0)->knotPoint(i));
    ASSERT_EQ(back.profile.pickets.size(), runway.profile.pickets.size());
    ASSERT_NE(back.profile.shape, nullptr);
    // The runway shows its name, so the profile's splines and knots do,
    // but not the profile's shape itself.
    EXPECT_FALSE(back.profile.shape->hasFlag(Flag::NameShown));
    EXPECT_TRUE(back.profile.shape->spline(0)->hasFlag(Flag::NameShown));
    ASSERT_EQ(back.lights.size(), runway.lights.size());
    for (size_t i = 0; i < back.lights.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.lights[i]->type, runway.lights[i]->type);
        expectSame(back.lights[i]->position, runway.lights[i]->position);
        // at() throws when the group is missing, which fails the test. The check for exactly one
        // light holds because no two lights of fullRunway() share a group.
        const LightGroup& group = *back.lightTree.children.at(back.lights[i]->on_off_group);
        ASSERT_EQ(group.lights.size(), 1u);
        // Compares addresses: the tree has to point to the light the runway owns, not to an equal
        // one.
        EXPECT_EQ(group.lights[0], back.lights[i].get());
    }
}

TEST(RunwayElement, RoundTripsInlineAndInFilesOfItsOwn) {
    struct Case {
        const char* label;
        bool separate;
    };
    for (const Case& c : {Case{"inline", false}, Case{"separate", true}}) {
        SCOPED_TRACE(c.label);
        ScratchDir dir("runway-element-XXXXXX");
        ASSERT_TRUE(dir.isValid());
        // Writing does not create the subfolder; without it the save fails, as the test with the
        // unwritable folder shows.
        ASSERT_TRUE(QDir().mkpath(dir.path(QStringLiteral("AirData"))));
        const auto runway = fullRunway();
        // The fields are the folder of the main document, the prefix under it that goes into the
        // filename attributes, and the set of names already taken.
        RunwaySubFiles files{dir.path() + "/", QStringLiteral("AirData/"), {}};
        bool written = false;
        QStringList problems;
        QStringList readProblems;
        // The null pointer selects writing in place, so the same checks run on both forms.
        const auto back = throughFile(*runway, dir, c.separate ? &files : nullptr, &written,
                                      &problems, &readProblems);
        EXPECT_TRUE(written);
        EXPECT_TRUE(problems.isEmpty());
        EXPECT_TRUE(readProblems.isEmpty()) << readProblems.join(' ').toStdString();
        expectSameContent(*back, *runway);

        // Sorted by name, so the lights come before the strip. The slash in the runway's name has
        // become an underscore in both.
        const QStringList subFiles =
            QDir(dir.path(QStringLiteral("AirData"))).entryList(QDir::Files, QDir::Name);
        if (c.separate)
            EXPECT_EQ(subFiles, (QStringList{"ВПП 09_27_Lights.xml", "ВПП 09_27_Strip.xml"}));
        else
            EXPECT_TRUE(subFiles.isEmpty());
    }
}

TEST(RunwayElement, NamesThatShareAFileNameKeepTheirOwnFiles) {
    ScratchDir dir("runway-element-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    // The different sides tell the strips apart. If the second runway overwrote the files of the
    // first, both would come back with the same knots.
    const auto small = fullRunway(1.0);
    const auto large = fullRunway(7.0);
    large->Name = QStringLiteral("впп 09\\27");  // the same file name, case folded
    RunwaySubFiles files{dir.path() + "/", QString(), {}};
    // Reserves the name of the main document so that no separate file can take it.
    files.usedNames.insert(QStringLiteral("main.xml"));

    QDomDocument document = newXmlDocument(QStringLiteral("ORLA"));
    QDomElement root = document.createElement(QStringLiteral("Runways"));
    document.appendChild(root);
    // Both calls share `files`, whose set of used names is what lets the second runway notice the
    // clash.
    EXPECT_TRUE(small->writeXml(document, root, &files));
    EXPECT_TRUE(large->writeXml(document, root, &files));

    const QDomElement first = root.firstChildElement(QStringLiteral("Runway"));
    const QDomElement second = first.nextSiblingElement(QStringLiteral("Runway"));
    EXPECT_EQ(first.firstChildElement(QStringLiteral("Strip")).attribute("filename"),
              QStringLiteral("ВПП 09_27_Strip.xml"));
    // The number goes between stem and suffix, and the name keeps its own letter case although the
    // comparison ignores it.
    EXPECT_EQ(second.firstChildElement(QStringLiteral("Strip")).attribute("filename"),
              QStringLiteral("впп 09_27_2_Strip.xml"));
    EXPECT_EQ(second.firstChildElement(QStringLiteral("Lights")).attribute("filename"),
              QStringLiteral("впп 09_27_2_Lights.xml"));
    const Runway smallBack(first, dir.path() + "/");
    const Runway largeBack(second, dir.path() + "/");
    expectSameContent(smallBack, *small);
    expectSameContent(largeBack, *large);
}

TEST(RunwayElement, FileStemsAreUniquePlainNames) {
    struct Case {
        const char* name;
        const char* stem;
    };
    // An empty name, "." and ".." take the fallback, as they cannot name a file, while "..." can.
    // Every character that is replaced gives one underscore, so the last name keeps its length:
    // seven characters in, seven out.
    for (const Case& c : {Case{"09L", "09L"}, Case{"", "Runway"}, Case{".", "Runway"},
                          Case{"..", "Runway"}, Case{"...", "..."},
                          Case{"a/b\\c:d*e?f", "a_b_c_d_e_f"}, Case{"\"<x>|\t\x7f", "__x____"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plainFileName(QString::fromUtf8(c.name), QStringLiteral("Runway")),
                  QString::fromUtf8(c.stem));
    }
    // A stem is free only when every file it gives is.
    RunwaySubFiles files{QString(), QStringLiteral("d/"), {QStringLiteral("d/r_lights.xml")}};
    const QStringList suffixes{QStringLiteral("_Strip.xml"), QStringLiteral("_Lights.xml")};
    // The strip file of "R" would be free, but its lights file is taken regardless of case, so the
    // whole stem moves on to R_2.
    EXPECT_EQ(uniqueFileStem(QStringLiteral("R"), suffixes, files), QStringLiteral("R_2"));
    // The first call reserved R_2 along with its files, so the same request now yields R_3.
    EXPECT_EQ(uniqueFileStem(QStringLiteral("R"), suffixes, files), QStringLiteral("R_3"));
    // Names are kept in lower case and with their prefix, so an entry added by hand has to have
    // that form to be found.
    EXPECT_TRUE(files.usedNames.contains(QStringLiteral("d/r_2_strip.xml")));
}

TEST(RunwayElement, FileNamesAreFollowedOnlyInsideTheFolder) {
    ScratchDir dir("runway-element-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    // One level below the scratch folder, so that out_Strip.xml can really exist outside it. A
    // refusal then cannot be mistaken for a missing file.
    const QString folder = dir.path(QStringLiteral("doc")) + "/";
    ASSERT_TRUE(QDir().mkpath(folder + "AirData"));
    Shape square;
    addSplineCopy(square, spline_test::unitSquare());
    ASSERT_TRUE(square.saveXml(folder + "AirData/in_Strip.xml"));
    ASSERT_TRUE(square.saveXml(dir.path(QStringLiteral("out_Strip.xml"))));
    // The link has a plain name inside the folder but leads outside, so the name alone does not
    // decide; the target has to be resolved.
    ASSERT_TRUE(QFile::link(dir.path(QStringLiteral("out_Strip.xml")), folder + "link_Strip.xml"));

    struct Case {
        const char* filename;
        bool followed;
    };
    const QString outside = dir.path(QStringLiteral("out_Strip.xml"));
    // Backslashes count as separators. "AirData/../../out_Strip.xml" begins inside the folder and
    // climbs out of it, so the check has to look at the whole path and not at its beginning.
    for (const Case& c :
         {Case{"AirData\\in_Strip.xml", true}, Case{"AirData/in_Strip.xml", true},
          Case{"../out_Strip.xml", false}, Case{"AirData/../../out_Strip.xml", false},
          Case{"link_Strip.xml", false}, Case{"C:\\out_Strip.xml", false}, Case{"", false},
          Case{"AirData/none_Strip.xml", false}}) {
        SCOPED_TRACE(c.filename);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("Runway"));
        QDomElement strip = document.createElement(QStringLiteral("Strip"));
        strip.setAttribute(QStringLiteral("filename"), QString::fromUtf8(c.filename));
        element.appendChild(strip);
        QStringList problems;
        const Runway runway(element, folder, &problems);
        EXPECT_EQ(runway.strip != nullptr, c.followed);
        // A refused name and a file that does not exist are reported alike, with one entry each,
        // and the runway is still read.
        EXPECT_EQ(problems.size(), c.followed ? 0 : 1);
    }
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Runway"));
    QDomElement strip = document.createElement(QStringLiteral("Strip"));
    // The path depends on the scratch folder and is known only at run time, so this case stands
    // outside the table. The file exists and would load if absolute names were followed.
    strip.setAttribute(QStringLiteral("filename"), outside);
    element.appendChild(strip);
    EXPECT_EQ(Runway(element, folder).strip, nullptr);  // absolute
}

TEST(RunwayElement, AnUnwritableFolderWritesInlineAndSaysSo) {
    ScratchDir dir("runway-element-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const auto runway = fullRunway();
    // This folder is not created, so saving the strip and saving the lights both fail.
    RunwaySubFiles files{dir.path() + "/", QStringLiteral("missing/"), {}};
    bool written = true;
    QStringList problems;
    const auto back = throughFile(*runway, dir, &files, &written, &problems);
    // False means that separate files are missing, not that data is lost: the contents went into
    // the element, as the last check confirms.
    EXPECT_FALSE(written);
    // One entry per failed file with its full path, the strip before the lights, which is the
    // order of writing.
    EXPECT_EQ(problems, (QStringList{dir.path() + "/missing/ВПП 09_27_Strip.xml",
                                     dir.path() + "/missing/ВПП 09_27_Lights.xml"}));
    expectSameContent(*back, *runway);
}

TEST(RunwayElement, ReadingReplacesStripAndLightsWithElementsOnly) {
    ScratchDir dir("runway-element-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    QDomDocument document;
    // Lights names a file that does not exist and also has a Light inside. The file is reported as
    // a problem and the light in the element is used.
    const QDomElement element = airport_test::parsedElement(document, QStringLiteral(R"(
        <Runway Name="R" Length="100">
          <Strip/>
          <Lights filename="gone_Lights.xml">
            <!-- not a light -->
            <Light type="edge" on_off_group="g"><position x="1" y="2" z="3"/></Light>
          </Lights>
        </Runway>)"));
    // Starts with a strip and two lights, so that anything left over from before the read would
    // show.
    auto runway = fullRunway();
    QStringList problems;
    runway->readXml(element, dir.path() + "/", &problems);
    EXPECT_EQ(runway->strip, nullptr);  // a strip without splines is dropped
    ASSERT_EQ(runway->lights.size(), 1u);
    expectSame(runway->lights[0]->position, Point3d(1.0, 2.0, 3.0));
    // The groups "left" and "night" of the old lights are gone from the tree, whose pointers would
    // otherwise lead to deleted lights.
    ASSERT_EQ(runway->lightTree.children.size(), 1u);
    EXPECT_EQ(runway->lightTree.children.at(QStringLiteral("g"))->lights[0],
              runway->lights[0].get());
    EXPECT_EQ(problems, QStringList{dir.path() + "/gone_Lights.xml"});
    EXPECT_EQ(runway->Width, 0.0);  // missing numbers are 0, not the defaults
    EXPECT_EQ(runway->safe_width, 0.0);
}

TEST(RunwayElement, DefaultsRemovedAndUnpaintedRunways) {
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Runways"));
    Runway plain;
    // Both the separate files and the list of problems are optional; a plain call writes
    // everything in place.
    EXPECT_TRUE(plain.writeXml(document, root));
    const QDomElement element = root.firstChildElement(QStringLiteral("Runway"));
    EXPECT_EQ(element.attribute("Width"), QStringLiteral("40"));
    EXPECT_EQ(element.attribute("Length"), QStringLiteral("3000"));
    EXPECT_EQ(element.attribute("safe_width"), QStringLiteral("20"));
    EXPECT_EQ(element.attribute("Name"), QStringLiteral("Runway"));
    EXPECT_EQ(element.firstChildElement("TCH_0").attribute("Name"), QStringLiteral("01"));
    EXPECT_EQ(element.firstChildElement("TCH_1").attribute("Name"), QStringLiteral("02"));
    // A runway without strip or lights gets no empty elements for them.
    EXPECT_TRUE(element.firstChildElement("Strip").isNull());
    EXPECT_TRUE(element.firstChildElement("Lights").isNull());

    Runway removed;
    removed.addFlags(Flag::Removed);
    Runway unpainted;
    unpainted.addFlags(Flag::NotPainted);
    QDomElement other = document.createElement(QStringLiteral("Runways"));
    // Leaving out a removed runway counts as success, so the result does not tell whether an
    // element was added.
    EXPECT_TRUE(removed.writeXml(document, other));
    EXPECT_TRUE(other.firstChildElement().isNull());
    EXPECT_TRUE(unpainted.writeXml(document, other));
    // An unpainted runway is still saved, with the flag in decimal, so it stays hidden after a
    // read. It is also the first child here, because the removed one added nothing.
    EXPECT_EQ(other.firstChildElement().attribute("flags"), QString::number(Flag::NotPainted));
}

}  // namespace
