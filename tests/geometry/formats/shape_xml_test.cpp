// The Shape element and the shape file: round trips, the reader's rules,
// loading by suffix, encodings and failed saves.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <functional>
#include <limits>

#include "geometry/formats/xml_file.h"
#include "geometry/shape/shape.h"
#include "tests/geometry/spline_fixtures.h"
#include "tests/scratch_dir.h"

using namespace spline_test;

namespace {
// Mixes an accented Latin letter with Cyrillic, so Latin-1 or windows-1251 alone could not hold
// it; it survives a round trip only through a Unicode encoding.
const QString kAccented = QString::fromUtf8("Aéroport Шереметьево");

// Takes the spline by value and moves it to the heap, because addSpline is handed a unique_ptr.
std::unique_ptr<Spline> named(Spline s, const QString& name) {
    auto owned = std::make_unique<Spline>(std::move(s));
    owned->Name = name;
    return owned;
}

// A shape file text around `body`.
QByteArray shapeFile(const char* body) {
    return QByteArray("<!DOCTYPE ORLA>\n") + body;
}

// Two knots, at x 0 and 1: enough for the reader to keep the spline, while a spline with one knot
// is dropped in ReadingAddsAndKeepsSplinesOfTwoKnots.
const char* const kSplineAB =
    R"(<Spline Name="ab"><Knot type="0"><Point x="0" y="0" z="0"/></Knot>)"
    R"(<Knot type="0"><Point x="1" y="0" z="0"/></Knot></Spline>)";
}  // namespace

TEST(ShapeXml, ShapeFileRoundTrip) {
    ScratchDir dir("shape_xml_XXXXXX");
    Shape shape;
    shape.Name = kAccented;
    shape.flags = Flag::KmlParking | Flag::NameShown;
    // 0.1 has no exact binary form, and the comparison after loading is exact, so the writer must
    // give enough digits for the same double to come back.
    shape.z_view = 0.1;
    shape.Transform.rotateZ(0.3, false);
    shape.Transform.translate({1e5 / 3, 2, 0}, false);
    shape.addSpline(named(curvedOpen(), "curve"));
    shape.addSpline(named(unitSquare(), kAccented));
    // The removed spline goes in last. Indices 0 and 1 therefore name the same splines in `shape`
    // and in the Shape read back, which the final loop relies on.
    auto hidden = named(unitSquare(), "removed");
    hidden->addFlags(Flag::Removed);
    shape.addSpline(std::move(hidden));
    // Only the second spline is moved, so a transform lost or given to the wrong spline shows up
    // when Row3 is compared.
    shape.spline(1)->Transform.translate({5, 6, 7}, false);

    const QString path = dir.path("a.xml");
    ASSERT_TRUE(shape.saveXml(path));

    // The file is first parsed with plain QDomDocument, so its layout is checked apart from the
    // project's own reader.
    QDomDocument document;
    ASSERT_TRUE(document.setContent(ScratchDir::read(path)));
    EXPECT_EQ(document.doctype().name(), "ORLA");
    // Qt's DOM presents the XML declaration as a processing instruction, here the first node of
    // the document. The declaration expected below is exactly 38 characters long, hence left(38).
    const QDomNode declaration = document.firstChild();
    ASSERT_TRUE(declaration.isProcessingInstruction());
    EXPECT_EQ(ScratchDir::read(path).left(38), R"(<?xml version="1.0" encoding="UTF-8"?>)");
    EXPECT_EQ(document.documentElement().tagName(), "Shape");
    // Looks at the raw bytes: a name written as numeric character references would parse to the
    // same text but fail here.
    EXPECT_TRUE(ScratchDir::read(path).contains(kAccented.toUtf8()));

    const Shape back(path);
    EXPECT_EQ(back.Name, kAccented);
    EXPECT_EQ(back.flags, shape.flags);
    EXPECT_EQ(back.z_view, shape.z_view);
    for (int r = 0; r < 4; ++r) {
        expectSame(back.Transform.row(r), shape.Transform.row(r));
    }
    ASSERT_EQ(back.count(), 2) << "the removed spline is not written";
    for (int i = 0; i < 2; ++i) {
        const Spline& a = *shape.spline(i);
        const Spline& b = *back.spline(i);
        EXPECT_EQ(b.Name, a.Name);
        EXPECT_EQ(b.owner(), &back);
        EXPECT_EQ(xs(b), xs(a));
        expectSame(b.Transform.Row3, a.Transform.Row3);
    }
}

TEST(ShapeXml, WriterSkipsWhatIsNotSaved) {
    // Each row has a single reason to be skipped: the removed shape does hold a good spline, and
    // the shape without splines has no flag set.
    const struct {
        const char* what;
        int shapeFlags;
        bool withSplines;
    } cases[] = {
        {"removed shape", Flag::Removed, true},
        {"shape without splines", 0, false},
    };
    for (const auto& c : cases) {
        Shape shape;
        shape.flags = c.shapeFlags;
        if (c.withSplines) {
            shape.addSpline(named(unitSquare(), "s"));
        }
        QDomDocument document;
        QDomElement root = document.createElement("Root");
        shape.writeXml(document, root, "Outline");
        // childNodes counts nodes of any kind, so not even an empty element may be left under the
        // root.
        EXPECT_EQ(root.childNodes().size(), 0) << c.what;
    }

    // A spline without knots is left out; the element takes the caller's name.
    Shape shape;
    shape.addSpline(named(unitSquare(), "kept"));
    shape.spline(0)->reset();  // emptied while held
    shape.addSpline(named(unitSquare(), "square"));
    QDomDocument document;
    QDomElement root = document.createElement("Root");
    shape.writeXml(document, root, "Outline");
    const QDomElement element = root.firstChildElement();
    EXPECT_EQ(element.tagName(), "Outline");
    // elementsByTagName searches at any depth, while firstChildElement looks at direct children.
    // Together they show that the one spline written is "square" and that it sits directly under
    // the element.
    EXPECT_EQ(element.elementsByTagName("Spline").size(), 1);
    EXPECT_EQ(element.firstChildElement("Spline").attribute("Name"), "square");
    // The shape's transform is expected ahead of its splines.
    EXPECT_EQ(element.firstChildElement().tagName(), "Transform");
}

TEST(ShapeXml, ReadingAddsAndKeepsSplinesOfTwoKnots) {
    Shape shape;
    shape.flags = Flag::Fixed;
    shape.addSpline(named(unitSquare(), "old"));
    QDomDocument document;
    // Besides the good spline put in for %1, the element holds a spline of one knot, an empty one
    // and an unknown element. None of these may stop the reading or add to the count.
    ASSERT_TRUE(document.setContent(QString(R"(<Shape flags="32" z_view="nan">)"
                                            R"(<Spline Name="one knot"><Knot type="0">)"
                                            R"(<Point x="0" y="0" z="0"/></Knot></Spline>)"
                                            R"(<Spline Name="empty"/>%1<Other/></Shape>)")
                                        .arg(kSplineAB)));
    shape.readXml(document.documentElement());
    EXPECT_EQ(shape.Name, "Shape");
    // Flags from the file are merged with those already set: Fixed was set before reading and must
    // survive next to what 32 adds.
    EXPECT_EQ(shape.flags, Flag::Fixed | Flag::NotPainted);
    // "nan" does not read as a finite number, so the height stays at 0.
    EXPECT_EQ(shape.z_view, 0.0);
    // One spline held before plus "ab" makes two; the one-knot and the empty spline are dropped,
    // and new splines follow the old.
    ASSERT_EQ(shape.count(), 2);
    EXPECT_EQ(shape.spline(0)->Name, "old");
    EXPECT_EQ(shape.spline(1)->Name, "ab");
    EXPECT_EQ(shape.spline(1)->owner(), &shape);
}

TEST(ShapeXml, LoadingByPathAndSuffix) {
    ScratchDir dir("shape_load_XXXXXX");
    const QByteArray good = shapeFile(R"(<Shape Name="s">)") + kSplineAB + "</Shape>";
    Shape empty;
    // Saving an empty Shape succeeds although no Shape element is written, so the table below
    // expects loading that same file to fail.
    ASSERT_TRUE(empty.saveXml(dir.path("empty.xml")));
    // `name` is the name expected afterwards, empty where loading fails. The suffix has to come
    // from the file name, so "b.xml/shape" does not count as .xml. In the nested file "first" lies
    // deeper than "second" but starts earlier in the text, and so it is the one taken.
    const struct {
        const char* what;
        QString path;
        bool loaded;
        const char* name;
    } cases[] = {
        {"shape file", dir.write("a.xml", good), true, "s"},
        {"suffix compared case-sensitively", dir.write("a.XML", good), false, ""},
        {"other suffix", dir.write("a.shp", good), false, ""},
        {"dots in the folder only", dir.write("b.xml/shape", good), false, ""},
        {"missing file", dir.path("missing.xml"), false, ""},
        {"not well-formed", dir.write("bad.xml", shapeFile("<Shape><Spline></Shape>")), false, ""},
        {"no Shape element", dir.write("none.xml", shapeFile("<Shapes/>")), false, ""},
        {"written from an empty shape", dir.path("empty.xml"), false, ""},
        {"nested, first in document order",
         dir.write("nested.xml", QByteArray(R"(<Airport><Items><Shape Name="first">)") + kSplineAB +
                                     R"(</Shape></Items><Shape Name="second"/></Airport>)"),
         true, "first"},
    };
    for (const auto& c : cases) {
        Shape shape;
        // Gives the name a known start, so a failed load that still changed it would be noticed.
        shape.Name = "";
        EXPECT_EQ(shape.loadFile(c.path), c.loaded) << c.what;
        EXPECT_EQ(shape.Name, c.name) << c.what;
        EXPECT_EQ(shape.count(), c.loaded ? 1 : 0) << c.what;
        EXPECT_EQ(shape.flags, 0) << c.what;
        // A constructor has no result to return, so a failed load shows as a Shape without
        // splines.
        const Shape constructed(c.path);
        EXPECT_EQ(constructed.count(), c.loaded ? 1 : 0) << c.what;
    }
}

TEST(ShapeXml, EncodingsOfShapeFiles) {
    ScratchDir dir("shape_encoding_XXXXXX");
    // A lone byte e9 before a quote is not valid UTF-8, so that text falls back to Latin-1,
    // whereas c3 a9 is the UTF-8 form of the same letter. Byte c6 is a Cyrillic letter in
    // windows-1251 but a different one in Latin-1, so the third row passes only if the declaration
    // is honoured.
    const struct {
        const char* what;
        QByteArray bytes;
        QString name;
    } cases[] = {
        {"undeclared 8-bit bytes are Latin-1", "<Shape Name=\"Caf\xe9\"/>",
         QString::fromUtf8("Café")},
        {"undeclared UTF-8", "<Shape Name=\"Caf\xc3\xa9\"/>", QString::fromUtf8("Café")},
        {"declared windows-1251",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?><Shape Name=\"\xc6\"/>",
         QString::fromUtf8("Ж")},
    };
    for (const auto& c : cases) {
        Shape shape;
        // An empty Shape element holds no spline but is still read.
        EXPECT_TRUE(shape.loadXml(dir.write("enc.xml", c.bytes))) << c.what;
        EXPECT_EQ(shape.Name, c.name) << c.what;
    }
}

TEST(ShapeXml, FailedSaveReportsAndKeepsTheOldFile) {
    ScratchDir dir("shape_save_XXXXXX");
    Shape shape;
    shape.addSpline(named(unitSquare(), "s"));
    EXPECT_FALSE(shape.saveXml(dir.path("no/such/folder/a.xml")));
    EXPECT_FALSE(shape.saveKml(dir.path("no/such/folder/a.kml")));
    // A folder where the file should be cannot be replaced.
    QDir(dir.path()).mkdir("taken.xml");
    EXPECT_FALSE(shape.saveXml(dir.path("taken.xml")));
    // The failed save must not have removed the folder on its way to replacing it.
    EXPECT_TRUE(QFileInfo(dir.path("taken.xml")).isDir());

    // The counterpart of the failures: an ordinary existing file is replaced, and the one spline
    // read back shows that the old contents are gone.
    const QString path = dir.write("old.xml", "old");
    ASSERT_TRUE(shape.saveXml(path));
    EXPECT_TRUE(Shape(path).count() == 1);
}

// Qt's DOM parser recurses per element level and used to overflow the stack
// on some 26 000 levels; the readers refuse what nests beyond the limit and
// still read a file nested right up to it, old 8-bit files included.
TEST(ShapeXml, NestingBeyondTheLimitIsRefused) {
    ScratchDir dir("shape_nesting_XXXXXX");
    // `levels` elements in all, the innermost the Shape element.
    auto nested = [](int levels, const QByteArray& name) {
        QByteArray text;
        // Starting at 1 leaves one level for the Shape element: 3 levels give two wrappers with
        // the Shape inside them.
        for (int i = 1; i < levels; ++i)
            text += "<a>";
        text += "<Shape Name=\"" + name + "\"/>";
        for (int i = 1; i < levels; ++i)
            text += "</a>";
        return text;
    };
    // The limit itself is still allowed. The 8-bit name is not valid UTF-8, so those rows send the
    // text through the fallback decoding, which has to respect the same limit.
    const struct {
        const char* what;
        int levels;
        QByteArray name;
        bool loads;
    } cases[] = {
        {"at the limit", kMaxXmlNesting, "deep", true},
        {"one beyond", kMaxXmlNesting + 1, "deep", false},
        {"far beyond", 40000, "deep", false},
        {"8-bit at the limit", kMaxXmlNesting, "Caf\xe9", true},
        {"8-bit far beyond", 40000, "Caf\xe9", false},
    };
    for (const auto& c : cases) {
        const QString path = dir.write("deep.xml", nested(c.levels, c.name));
        Shape shape;
        EXPECT_EQ(shape.loadXml(path), c.loads) << c.what;
        // The KML reader gets the same text. It holds no KML elements, yet success is expected at
        // the limit, so the result here depends on the nesting alone.
        Shape kml;
        EXPECT_EQ(kml.loadKml(path), c.loads) << c.what;
    }
}

// A Shape holding a number that is not finite is not written (the old file
// stays whole, no new file appears), whichever number it is; a finite Shape
// next to it still is.
TEST(ShapeXml, NumbersThatAreNotFiniteWriteNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each entry spoils one number in a freshly built Shape of two splines, so a refusal can be
    // traced to that number. Index 0 is the square and index 1 the curve.
    const struct {
        const char* what;
        std::function<void(Shape&)> spoil;
    } cases[] = {
        {"a NaN knot point", [&](Shape& s) { s.spline(0)->knot(1).point.x = nan; }},
        {"an infinite handle", [&](Shape& s) { s.spline(1)->knot(0).outVec.y = -inf; }},
        {"a NaN speed", [&](Shape& s) { s.spline(0)->knot(0).speed = nan; }},
        {"an infinite spline transform", [&](Shape& s) { s.spline(1)->Transform.Row3.z = inf; }},
        {"a NaN thickness", [&](Shape& s) { s.spline(0)->thickness = nan; }},
        {"a NaN dash", [&](Shape& s) { s.spline(0)->dush = nan; }},
        {"a NaN shape height", [&](Shape& s) { s.z_view = nan; }},
        {"an infinite shape transform", [&](Shape& s) { s.Transform.Row0.x = inf; }},
    };
    ScratchDir dir("shape_xml_XXXXXX");
    // The old contents are not XML; they serve to show that a refused save leaves the bytes as
    // they were.
    const QString old = dir.write("old.xml", "old contents");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shape shape;
        shape.addSpline(named(unitSquare(), "square"));
        shape.addSpline(named(curvedOpen(), "curve"));
        c.spoil(shape);
        EXPECT_FALSE(shape.saveXml(old));
        EXPECT_EQ(ScratchDir::read(old), "old contents");
        EXPECT_FALSE(shape.saveXml(dir.path("new.xml")));
        EXPECT_FALSE(QFileInfo::exists(dir.path("new.xml")));
    }
    // A removed spline is not written, so what it holds does not count.
    Shape shape;
    shape.addSpline(named(unitSquare(), "square"));
    auto removed = named(unitSquare(), "removed");
    removed->knot(0).point.x = nan;
    removed->addFlags(Flag::Removed);
    shape.addSpline(std::move(removed));
    // This save has to come after the loop, since it creates new.xml, whose absence the loop
    // checks.
    EXPECT_TRUE(shape.saveXml(dir.path("new.xml")));
}

// A knot whose point or handle holds a coordinate that does not read as a
// finite number is not read (never moved to 0): the knots beside it are.
// A transform row with such a coordinate keeps its value, as one missing a
// coordinate does.
TEST(ShapeXml, CoordinatesThatAreNotFiniteNumbersAreNotReadAsZero) {
    // The two-argument arg fills both places in one pass, so text put in for %1 is not searched
    // again for %2.
    const auto knot = [](const char* x, const char* y) {
        return QString(R"(<Knot type="0"><Point x="%1" y="%2" z="0"/></Knot>)").arg(x, y);
    };
    // The tested knot sits between knots at x 0, 1 and 3 and mostly has x 2 itself. Dropped, it
    // leaves {0, 1, 3}; an x of nan read as zero would give {0, 1, 0, 3}.
    const QString before = knot("0", "0") + knot("1", "0");
    const QString after = knot("3", "0");
    // 1e400 lies beyond the range of a double, whose largest value is about 1.8e308. In the handle
    // row the point and the other handle are good, yet the whole knot goes.
    const struct {
        const char* what;
        QString knot;
        std::vector<double> xs;
    } cases[] = {
        {"a finite knot", knot("2", "0.5"), {0, 1, 2, 3}},
        {"x nan", knot("nan", "0"), {0, 1, 3}},
        {"y inf", knot("2", "inf"), {0, 1, 3}},
        {"x -inf", knot("-inf", "0"), {0, 1, 3}},
        {"y beyond the range", knot("2", "1e400"), {0, 1, 3}},
        {"x unreadable", knot("two", "0"), {0, 1, 3}},
        {"a NaN handle",
         R"(<Knot type="2"><Point x="2" y="0" z="0"/><inVec x="nan" y="0" z="0"/>)"
         R"(<outVec x="2" y="1" z="0"/></Knot>)",
         {0, 1, 3}},
        // A knot's z is not read, so its text does not matter.
        {"z nan", R"(<Knot type="0"><Point x="2" y="0" z="nan"/></Knot>)", {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDomDocument document;
        ASSERT_TRUE(
            document.setContent(QString(R"(<Shape><Spline Name="s">%1%2%3</Spline></Shape>)")
                                    .arg(before, c.knot, after)));
        Shape shape;
        shape.readXml(document.documentElement());
        ASSERT_EQ(shape.count(), 1);
        EXPECT_EQ(xs(*shape.spline(0)), c.xs);
    }
    QDomDocument document;
    // `before` supplies two good knots so that the spline is kept and its transform can be looked
    // at.
    ASSERT_TRUE(document.setContent(
        QString(
            R"(<Shape><Transform><Row0 x="nan" y="0" z="0"/><Row3 x="5" y="inf" z="0"/></Transform>)"
            R"(<Spline Name="s"><Transform><Row3 x="1e400" y="2" z="0"/></Transform>%1</Spline>)"
            R"(</Shape>)")
            .arg(before)));
    Shape shape;
    shape.readXml(document.documentElement());
    ASSERT_EQ(shape.count(), 1);
    // A row is taken whole or not at all. Row0 keeps its identity value (1, 0, 0), and the
    // readable x of 5 in Row3 is not taken because its y is infinite.
    EXPECT_EQ(shape.Transform.Row0, Point3d(1, 0, 0));
    EXPECT_EQ(shape.Transform.Row3, Point3d(0, 0, 0));
    EXPECT_EQ(shape.spline(0)->Transform.Row3, Point3d(0, 0, 0));
}
