// The "Spline" element: round trips and the reader's rules for what a file
// may hold.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>

#include "geometry/spline/spline.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
// The "Spline" element of `spline` written into a fresh document.
QDomElement written(QDomDocument& document, const Spline& spline) {
    // The wrapper gives writeXml() a parent to append to. When it appends nothing,
    // firstChildElement() is null, which the removed-spline test relies on.
    QDomElement root = document.createElement("Root");
    document.appendChild(root);
    spline.writeXml(document, root);
    return root.firstChildElement();
}

// A helper that returns a value cannot use ASSERT_TRUE, so a failed parse is recorded and the
// caller still goes on with whatever element there is.
QDomElement parsed(QDomDocument& document, const QString& xml) {
    EXPECT_TRUE(document.setContent(xml)) << qPrintable(xml);
    return document.documentElement();
}

// Knot flags and cached lengths are left out here; the round trip compares the total length
// separately.
void expectSameKnot(const Knot& a, const Knot& b) {
    expectSame(a.point, b.point);
    expectSame(a.inVec, b.inVec);
    expectSame(a.outVec, b.outVec);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.speed, b.speed);
}

// The knots carry no handles, speeds or flags and lie 10 units apart, far beyond both merge
// distances tested below, so they should come back as x values 0 and 10.
const char* const kTwoKnots = R"(<Knot type="0"><Point x="0" y="0" z="0"/></Knot>)"
                              R"(<Knot type="0"><Point x="10" y="0" z="0"/></Knot>)";
}  // namespace

TEST(SplineXml, RoundTripKeepsEveryAttribute) {
    // Closed and filled apart, so that neither can be read from the other.
    const struct { bool closed, filled; } flags[] = {{true, false}, {false, true}};
    for (const auto& f : flags) {
        SCOPED_TRACE(testing::Message() << "Closed " << f.closed << ", filled " << f.filled);
        Spline s = curvedOpen();
        s.Name = QString::fromUtf8("Рулёжка é 滑行道");
        s.Closed = f.closed;
        s.line_color = QColor(12, 34, 56, 78);
        s.fill_color = QColor(200, 100, 0, 255);
        s.thickness = 0.1;  // not exact in decimal
        s.filled = f.filled;
        s.flags = Flag::KmlParking | Flag::Fixed | Flag::Selected;
        // One third, like the 2/7 speed below, has no finite binary or decimal form. The EXPECT_EQ
        // checks on the values read back therefore pass only if the text carries enough digits to
        // recover the identical double.
        s.z_view = 1.0 / 3.0;
        s.Transform.rotateZ(0.7, false);
        s.Transform.translate({1e6 + 0.1, -2.5e-7, 3}, false);
        s.knot(1).speed = 2.0 / 7.0;
        // Closed was assigned straight to the field, so the lengths are recomputed before
        // s.length() serves as the expected value.
        s.updateLengths();

        QDomDocument document;
        const QDomElement element = written(document, s);
        ASSERT_EQ(element.tagName(), "Spline");
        // The whole word is compared, Flag::Selected included, so the selection is still in the
        // written element. It is dropped on reading, as the check of back.flags shows.
        EXPECT_EQ(element.attribute("flags").toLongLong(), qlonglong(s.flags)) << "signed decimal";
        EXPECT_EQ(element.firstChildElement().tagName(), "Transform");

        // Through text, as a file would carry it.
        QDomDocument reread;
        const Spline back(parsed(reread, document.toString(4)).firstChildElement());
        EXPECT_EQ(back.Name, s.Name);
        EXPECT_EQ(back.Closed, f.closed);
        EXPECT_EQ(back.line_color, s.line_color);
        EXPECT_EQ(back.fill_color, s.fill_color);
        EXPECT_EQ(back.thickness, s.thickness);
        EXPECT_EQ(back.filled, f.filled);
        EXPECT_EQ(back.flags, Flag::KmlParking | Flag::Fixed) << "selection is not kept";
        EXPECT_EQ(back.z_view, s.z_view);
        for (int r = 0; r < 4; ++r) {
            expectSame(back.Transform.row(r), s.Transform.row(r));
        }
        // Must stop here on a mismatch, since the loop indexes both splines up to s.count().
        ASSERT_EQ(back.count(), s.count());
        for (int i = 0; i < s.count(); ++i) {
            expectSameKnot(back.knot(i), s.knot(i));
        }
        EXPECT_EQ(back.length(), s.length());
        EXPECT_EQ(back.firstJunction, nullptr);
        EXPECT_EQ(back.owner(), nullptr);
    }
}

TEST(SplineXml, RemovedSplineWritesNothingAndEmptyOneWritesItsFrame) {
    QDomDocument document;
    Spline removed = unitSquare();
    removed.flags = Flag::Removed;
    EXPECT_TRUE(written(document, removed).isNull());

    QDomDocument other;
    // A second document is needed because written() adds a root element, and an XML document has
    // only one.
    const QDomElement empty = written(other, Spline());
    ASSERT_FALSE(empty.isNull());
    EXPECT_EQ(empty.childNodes().size(), 1);
    EXPECT_EQ(empty.firstChildElement().tagName(), "Transform");
}

// The flag cases work on a 32-bit word. -2147483640 is -2^31 + 8: bit 8 is the selection and is
// dropped, which leaves the sign bit, KmlParking. 2147483652 is 2^31 + 4, the same top bit written
// unsigned plus Removed, and must give the same int as its signed form would.
TEST(SplineXml, ReaderRules) {
    // Only direct Knot children count: had the reader searched deeper, the one inside Junk would
    // add x = 5 to the expected {0, 10}. Knots 0.0005 apart are too far apart for the 1e-6
    // coincidence rule but under the 0.001 limit of the later pass, so a single knot remains.
    const struct {
        const char* what;
        QString xml;
        QString name;
        int flags;
        std::vector<double> knotXs;
    } cases[] = {
        {"no name", QString("<Spline>%1</Spline>").arg(kTwoKnots), "Spline", 0, {0, 10}},
        {"empty name, selection dropped, other bits kept",
         QString(R"(<Spline Name="" flags="-2147483640">%1</Spline>)").arg(kTwoKnots),
         "Spline",
         Flag::KmlParking,
         {0, 10}},
        {"unsigned flag word",
         QString(R"(<Spline Name="a" flags="2147483652">%1</Spline>)").arg(kTwoKnots),
         "a",
         Flag::KmlParking | Flag::Removed,
         {0, 10}},
        {"removed knot dropped",
         QString(R"(<Spline Name="b">%1<Knot type="0" flags="4"><Point x="20" y="0" z="0"/>)"
                 R"(</Knot></Spline>)")
             .arg(kTwoKnots),
         "b",
         0,
         {0, 10}},
        {"knots 0.0005 apart merged by the short-segment pass",
         R"(<Spline><Knot type="0"><Point x="0" y="0" z="0"/></Knot>)"
         R"(<Knot type="0"><Point x="0.0005" y="0" z="0"/></Knot></Spline>)",
         "Spline",
         0,
         {0}},
        {"other children ignored, knots after the transform still read",
         QString(R"(<Spline><Junk><Knot type="0"><Point x="5" y="0" z="0"/></Knot></Junk>)"
                 R"(<Transform/>%1</Spline>)")
             .arg(kTwoKnots),
         "Spline",
         0,
         {0, 10}},
    };
    for (const auto& c : cases) {
        QDomDocument document;
        const Spline s(parsed(document, c.xml));
        EXPECT_EQ(s.Name, c.name) << c.what;
        EXPECT_EQ(s.flags, c.flags) << c.what;
        EXPECT_EQ(xs(s), c.knotXs) << c.what;
    }
}

// The first two knots differ by 0.0000009 in both x and y, under the 1e-6 limit, and become one.
// The knot at x = 50 stays, which gives the count of two.
TEST(SplineXml, CoincidentKnotMergesIntoThePreviousOne) {
    // The second knot lies just inside 1e-6 in every coordinate; its out
    // handle goes to the first. The third lies 1e-6 away in x: kept (and then
    // merged by the 0.001 pass, which also hands on the out handle).
    QDomDocument document;
    const Spline s(parsed(document,
                          R"(<Spline>)"
                          R"(<Knot type="1"><Point x="1" y="1" z="0"/>)"
                          R"(<inVec x="0" y="1" z="0"/><outVec x="2" y="1" z="0"/></Knot>)"
                          R"(<Knot type="1"><Point x="1.0000009" y="0.9999991" z="0"/>)"
                          R"(<inVec x="0" y="0" z="0"/><outVec x="3" y="3" z="0"/></Knot>)"
                          R"(<Knot type="0"><Point x="50" y="1" z="0"/></Knot>)"
                          R"(</Spline>)"));
    ASSERT_EQ(s.count(), 2);
    expectSame(s.knotPoint(0), {1, 1, 0});
    expectSame(s.knot(0).inVec, {0, 1, 0});
    // The merged knot takes its in handle from the first knot and its out handle from the second,
    // so {2, 1, 0} is replaced and the second knot's in handle {0, 0, 0} is lost.
    expectSame(s.knot(0).outVec, {3, 3, 0});
    // An open spline of two knots has one segment, so the first knot's segment length must equal
    // the total.
    EXPECT_EQ(s.knot(0).segmentLength, s.length()) << "cache rebuilt";
    EXPECT_TRUE(s.isLengthValid());
}

TEST(SplineXml, ColoursAndNumbers) {
    // The alpha attribute overrides the one inside the colour name: #80ff0000 alone would mean
    // 128, yet 10 is expected. Thickness falls back to 0 for text that gives no finite number, be
    // it "nan" or 1e400, which exceeds the range of a double.
    const struct {
        const char* what;
        const char* attributes;
        QColor line;
        double thickness;
    } cases[] = {
        {"alpha set after the name", R"(line_color="#80ff0000" line_alpha="10" thickness="2.5")",
         QColor(255, 0, 0, 10), 2.5},
        {"missing alpha is transparent", R"(line_color="#00ff00")", QColor(0, 255, 0, 0), 0},
        {"alpha outside a byte clamped", R"(line_color="#0000ff" line_alpha="999")",
         QColor(0, 0, 255, 255), 0},
        {"unknown colour name", R"(line_color="notacolour" line_alpha="255" thickness="nan")",
         QColor(), 0},
        {"overflowing number", R"(line_color="red" line_alpha="255" thickness="1e400")",
         QColor(255, 0, 0), 0},
    };
    for (const auto& c : cases) {
        QDomDocument document;
        const Spline s(parsed(document, QString("<Spline %1/>").arg(c.attributes)));
        // An invalid colour is judged by isValid() alone; its components are not compared.
        EXPECT_EQ(s.line_color.isValid(), c.line.isValid()) << c.what;
        if (c.line.isValid()) {
            EXPECT_EQ(s.line_color, c.line) << c.what;
        }
        EXPECT_EQ(s.thickness, c.thickness) << c.what;
        EXPECT_FALSE(s.fill_color.isValid()) << c.what;
    }
}

// Knots from the element are appended after the existing ones, and its flag bits are joined to
// those already set: Fixed survives and 32 brings in NotPainted. Selected goes even though it was
// set in memory and not by the file.
TEST(SplineXml, ReadingAddsToTheSpline) {
    Spline s = polyline({{-5, 0, 0}, {-4, 0, 0}});
    s.flags = Flag::Fixed | Flag::Selected;
    QDomDocument document;
    s.readXml(
        parsed(document, QString(R"(<Spline flags="32" Closed="1">%1</Spline>)").arg(kTwoKnots)));
    EXPECT_EQ(xs(s), (std::vector<double>{-5, -4, 0, 10}));
    EXPECT_EQ(s.flags, Flag::Fixed | Flag::NotPainted);
    EXPECT_TRUE(s.Closed);
}
