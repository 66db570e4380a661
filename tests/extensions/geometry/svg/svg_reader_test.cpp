#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>
#include <QElapsedTimer>
#include <QVector>
#include <cmath>
#include <vector>

#include "extensions/geometry/svg/svg_reader.h"
#include "geometry/math/matrix3d.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "tests/scratch_dir.h"

namespace {

// The first element of `xml`; the element keeps its document alive.
QDomElement parsed(const QString& xml) {
    QDomDocument document;
    EXPECT_TRUE(document.setContent(xml)) << xml.toStdString();
    return document.documentElement();
}

// A spline as the reader makes one for each element, filled from `xml`.
Spline readElement(const QString& xml) {
    Spline s(QStringLiteral("Spline"), false, -1.0, Qt::black, false, Qt::gray);
    s.readSvgElement(parsed(xml));
    return s;
}

Spline readPath(const char* d) {
    return readElement(QStringLiteral("<path d=\"%1\"/>").arg(QLatin1String(d)));
}

QByteArray svgFile(const QByteArray& body) {
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">" + body +
           "</svg>\n";
}

struct Box {
    Point3d min{1e300, 1e300, 1e300};
    Point3d max{-1e300, -1e300, -1e300};
};

Box knotBox(const Spline& s) {
    Box box;
    s.extendBox(box.min, box.max, true);
    return box;
}

// ---- numbers, points and transforms ----

TEST(SvgPathData, NumbersAreFoundAfterThePositionAndMissingOnesStay) {
    const QString text = QStringLiteral("10-5, 1E5 .5e-1 1.2.3 1e999");
    int position = 0;
    std::vector<double> read;
    for (;;) {
        const int before = position;
        const double v = readSvgNumber(text, position);
        if (position == before) {
            EXPECT_EQ(v, svgNoNumber());
            break;
        }
        read.push_back(v);
    }
    // An upper-case E starts no exponent; a number too large for a double
    // counts as missing.
    EXPECT_EQ(read, (std::vector<double>{10, -5, 1, 5, 0.05, 1.2, 0.3}));
    EXPECT_EQ(svgNoNumber(), 6.196334159211e223);
    EXPECT_TRUE(copySvgNumberPattern().exactMatch(QStringLiteral("-3.5e+2")));
    EXPECT_FALSE(copySvgNumberPattern().exactMatch(QStringLiteral("3E2")));
}

TEST(SvgPathData, PathCommandsMakeKnots) {
    struct Expected {
        Point3d point;
        int type;
    };
    struct Row {
        const char* d;
        bool closed;
        std::vector<Expected> knots;
    };
    const int A = Knot::Automatic, C = Knot::Corner;
    const Row rows[] = {
        {"M 0 0 L 10 0 L 10 10 Z", true, {{{0, 0, 0}, A}, {{10, 0, 0}, C}, {{10, 10, 0}, C}}},
        // Nothing after Z is read.
        {"M 0 0 L 10 0 Z M 5 5 L 6 6", true, {{{0, 0, 0}, A}, {{10, 0, 0}, C}}},
        // An implicit pair repeats M; after a first m it is a relative line.
        {"M10,10 20,20", false, {{{10, 10, 0}, A}, {{20, 20, 0}, A}}},
        {"m10,10 20,20", false, {{{10, 10, 0}, A}, {{30, 30, 0}, C}}},
        // Later movetos add knots to the same spline, m relative.
        {"M 1 1 m 2 2 l 1 0", false, {{{1, 1, 0}, A}, {{3, 3, 0}, A}, {{4, 3, 0}, C}}},
        // From a point with x and y apart, each relative coordinate adds to its own.
        {"M 1 5 l 1 1 m 2 -3", false, {{{1, 5, 0}, A}, {{2, 6, 0}, C}, {{4, 3, 0}, A}}},
        // A command whose numbers run out adds nothing and ends the data.
        {"M 0 0 L 10", false, {{{0, 0, 0}, A}}},
        {"M 0 0 L 5 5 C 1 2 3", false, {{{0, 0, 0}, A}, {{5, 5, 0}, C}}},
        {"M 0 0 L 1e999 5 L 2 2", false, {{{0, 0, 0}, A}}},
        // Nor do the numbers of a later command complete it.
        {"M 0 0 L 10 H 20", false, {{{0, 0, 0}, A}}},
        {"M 0 0 L 10 L 20 30", false, {{{0, 0, 0}, A}}},
        {"M 0 0 C 1 1 2 2 3 Z 4", false, {{{0, 0, 0}, A}}},
        // Unsupported commands end the data rather than lend their numbers
        // to the previous command.
        {"M 0 0 H 10 V 10", false, {{{0, 0, 0}, A}}},
        {"M 0 0 L 1 1 a 5 5 0 0 1 9 9", false, {{{0, 0, 0}, A}, {{1, 1, 0}, C}}},
        {"  L 1 1 M 2 2", false, {{{2, 2, 0}, A}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.d);
        const Spline s = readPath(row.d);
        ASSERT_EQ(s.count(), static_cast<int>(row.knots.size()));
        EXPECT_EQ(s.Closed, row.closed);
        for (int i = 0; i < s.count(); ++i) {
            EXPECT_EQ(s.knotPoint(i), row.knots[i].point) << i;
            EXPECT_EQ(s.knot(i).type, row.knots[i].type) << i;
            EXPECT_EQ(s.knot(i).inVec, s.knotPoint(i)) << i;
        }
    }
    // No moveto at all: no knot, so the spline is dropped.
    EXPECT_TRUE(readPath("L 1 1 2 2").hasFlag(Flag::Removed));
}

TEST(SvgPathData, CubicsSetHandlesRelativeToTheCurrentPoint) {
    const Spline relative = readPath("M 10 10 c1,1 2,2 3,3 1 0 2 0 3 0");
    ASSERT_EQ(relative.count(), 3);
    EXPECT_EQ(relative.knot(0).type, Knot::Automatic);
    EXPECT_EQ(relative.knot(0).outVec, Point3d(11, 11, 0));
    EXPECT_EQ(relative.knot(1).inVec, Point3d(12, 12, 0));
    EXPECT_EQ(relative.knotPoint(1), Point3d(13, 13, 0));
    EXPECT_EQ(relative.knot(1).outVec, Point3d(14, 13, 0));
    EXPECT_EQ(relative.knotPoint(2), Point3d(16, 13, 0));
    EXPECT_EQ(currentPathPoint(), Point3d(16, 13, 0));

    const Spline absolute = readPath("M 0 0 L 4 0 C 5 0 6 1 6 2");
    ASSERT_EQ(absolute.count(), 3);
    EXPECT_EQ(absolute.knot(1).type, Knot::Automatic);
    EXPECT_EQ(absolute.knot(1).outVec, Point3d(5, 0, 0));
    EXPECT_EQ(absolute.knot(2).inVec, Point3d(6, 1, 0));
    EXPECT_EQ(absolute.knot(2).outVec, Point3d(6, 2, 0));
    EXPECT_TRUE(absolute.isLengthValid());
}

TEST(SvgPathData, TransformsReadMatrixAndTranslateOnly) {
    struct Row {
        const char* transform;
        Matrix3d expected;
    };
    const Matrix3d start(Point3d(2, 0, 0), Point3d(0, 2, 0), Point3d(0, 0, 2), Point3d(1, 1, 1));
    Matrix3d translated = start;
    translated.Row3 = Point3d(5, 0, 0);
    Matrix3d translatedBoth = start;
    translatedBoth.Row3 = Point3d(5, -7, 0);
    const Row rows[] = {
        {"matrix(1 2 3 4 5 6)",
         Matrix3d(Point3d(1, 2, 0), Point3d(3, 4, 0), Point3d(0, 0, 1), Point3d(5, 6, 0))},
        // One number translates along x only.
        {"translate(5)", translated},
        {"translate(5,-7)", translatedBoth},
        {"matrix(1 2 3)", start},
        {"rotate(30)", start},
        {"scale(2)", start},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.transform);
        Matrix3d m = start;
        readSvgTransform(m, parsed(QStringLiteral("<g transform=\"%1\"/>").arg(row.transform)));
        EXPECT_EQ(m.Row0, row.expected.Row0);
        EXPECT_EQ(m.Row1, row.expected.Row1);
        EXPECT_EQ(m.Row2, row.expected.Row2);
        EXPECT_EQ(m.Row3, row.expected.Row3);
    }
}

TEST(SvgPathData, PolygonsTakeCompletePairs) {
    const Spline polygon = readElement(QStringLiteral("<polygon points=\"0,0 10,0 10,10 5\"/>"));
    ASSERT_EQ(polygon.count(), 3);
    EXPECT_TRUE(polygon.Closed);
    EXPECT_EQ(polygon.knotPoint(2), Point3d(10, 10, 0));
    EXPECT_EQ(polygon.knot(1).type, Knot::Corner);

    const Spline polyline = readElement(QStringLiteral("<polyline points=\"0 0 1 1 1 1 2 0\"/>"));
    // The repeated point only moves the knot before's out handle.
    EXPECT_EQ(polyline.count(), 3);
    EXPECT_FALSE(polyline.Closed);
    const Spline line =
        readElement(QStringLiteral("<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4px\"/>"));
    ASSERT_EQ(line.count(), 2);
    // "4px" is no plain number and reads as 0.
    EXPECT_EQ(line.knotPoint(1), Point3d(3, 0, 0));
}

// ---- elements, styles and files ----

TEST(SvgReader, FiguresSpanTheirExtentsAndBakeTheirTransforms) {
    const Spline rect = readElement(
        QStringLiteral("<rect id=\"r\" x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>"));
    ASSERT_EQ(rect.count(), 4);
    EXPECT_TRUE(rect.Closed);
    EXPECT_FALSE(rect.hasFlag(Flag::Removed));
    EXPECT_EQ(rect.Name, QStringLiteral("Rectangle"));
    Box box = knotBox(rect);
    EXPECT_EQ(box.min, Point3d(10, 20, 0));
    EXPECT_EQ(box.max, Point3d(40, 60, 0));

    const Spline moved = readElement(QStringLiteral(
        "<rect transform=\"translate(100, 5)\" x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>"));
    ASSERT_EQ(moved.count(), 4);
    box = knotBox(moved);
    EXPECT_EQ(box.min, Point3d(110, 25, 0));
    EXPECT_EQ(box.max, Point3d(140, 65, 0));
    EXPECT_EQ(moved.Transform.Row3, Point3d());

    const Spline ellipse =
        readElement(QStringLiteral("<ellipse cx=\"1\" cy=\"2\" rx=\"4\" ry=\"1\"/>"));
    ASSERT_EQ(ellipse.count(), 4);
    box = knotBox(ellipse);
    EXPECT_EQ(box.max - box.min, Point3d(8, 2, 0));
    EXPECT_EQ(box.min, Point3d(-3, 1, 0));

    // Scaled by 2 and moved by (1, 1): radius 2 about (1, 1).
    const Spline circle = readElement(
        QStringLiteral("<circle transform=\"matrix(2 0 0 2 1 1)\" cx=\"0\" cy=\"0\" r=\"1\"/>"));
    ASSERT_EQ(circle.count(), 4);
    EXPECT_TRUE(circle.Closed);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((circle.knotPoint(i) - Point3d(1, 1, 0)).length(), 2.0, 1e-12) << i;
    }
    EXPECT_EQ(circle.Transform.Row0, Point3d(1, 0, 0));

    // Without geometry: dropped.
    EXPECT_TRUE(readElement(QStringLiteral("<circle r=\"0\"/>")).hasFlag(Flag::Removed));
    EXPECT_TRUE(readElement(QStringLiteral("<text x=\"1\">a</text>")).hasFlag(Flag::Removed));
}

TEST(SvgReader, StylesSetColoursWidthAndFilling) {
    const Spline red = readElement(
        QStringLiteral("<path style=\"stroke:#ff0000;stroke-width:2px\" d=\"M0 0 1 1\"/>"));
    EXPECT_EQ(red.line_color, QColor(255, 0, 0));
    EXPECT_EQ(red.thickness, -2.0);
    EXPECT_FALSE(red.filled);

    // Qt 5.15 drops blanks inside colour names, so " red" is red.
    const Spline spaced = readElement(QStringLiteral("<path style=\"fill: red\" d=\"M0 0 1 1\"/>"));
    EXPECT_EQ(spaced.fill_color, QColor(255, 0, 0));
    EXPECT_TRUE(spaced.filled);

    // No colour to fill with: not filled, or every outline would be painted
    // black inside.
    const Spline none = readElement(QStringLiteral("<path style=\"fill:none\" d=\"M0 0 1 1\"/>"));
    EXPECT_FALSE(none.fill_color.isValid());
    EXPECT_FALSE(none.filled);

    // Keys are not trimmed, so " stroke" matches nothing; the plain
    // attributes are ignored beside a style.
    const Spline untrimmed = readElement(
        QStringLiteral("<path style=\"fill:blue; stroke:red\" stroke=\"green\" d=\"M0 0 1 1\"/>"));
    EXPECT_EQ(untrimmed.line_color, QColor(Qt::black));
    EXPECT_TRUE(untrimmed.filled);

    // Plain attributes colour the fill without filling.
    const Spline plain = readElement(
        QStringLiteral("<path fill=\"blue\" stroke=\"green\" stroke-width=\"3\" d=\"M0 0 1 1\"/>"));
    EXPECT_EQ(plain.fill_color, QColor(Qt::blue));
    EXPECT_FALSE(plain.filled);
    EXPECT_EQ(plain.line_color, QColor(QStringLiteral("green")));
    EXPECT_EQ(plain.thickness, 3.0);

    // A width without a number leaves the thickness.
    EXPECT_EQ(readElement(QStringLiteral("<path stroke-width=\"none\" d=\"M0 0 1 1\"/>")).thickness,
              -1.0);
}

TEST(SvgReader, LoadsElementsAndGroupsInDocumentOrder) {
    ScratchDir dir("svgXXXXXX");
    const QString path =
        dir.write(QStringLiteral("plan.old.svg"),
                  svgFile("<path id=\"a\" d=\"M 0 0 L 10 0\"/>"
                          "<g transform=\"translate(1000 0)\"><path id=\"b\" d=\"M 0 1 L 10 1\"/>"
                          "<g><polyline id=\"c\" points=\"0 2 10 2\"/></g>"
                          "<path id=\"d\" d=\"M 0 3 L 10 3\"/></g>"
                          "<defs><path id=\"hidden\" d=\"M 0 4 L 10 4\"/></defs>"
                          "<!-- a comment --><text>words</text>"
                          "<rect id=\"e\" x=\"0\" y=\"5\" width=\"10\" height=\"1\"/>"));
    Shape shape;
    shape.Transform.Row3 = Point3d(0, 0, 50);
    ASSERT_TRUE(shape.loadSvg(path));
    EXPECT_EQ(shape.Name, QStringLiteral("plan"));
    QStringList names;
    for (const Spline* s : shape) {
        names << s->Name;
        EXPECT_EQ(s->owner(), &shape);
        // Grouped and ungrouped elements lie alike in the Shape's frame; a
        // group's own transform is not read.
        EXPECT_EQ(s->Transform.Row3, Point3d());
        EXPECT_EQ(s->firstPoint().x, 0.0);
    }
    EXPECT_EQ(names, (QStringList{"a", "b", "c", "d", "Rectangle"}));

    // A second file appends.
    ASSERT_TRUE(shape.loadSvg(path));
    EXPECT_EQ(shape.count(), 10);
}

// The Shape takes every spline the reader makes, a lone moveto's one knot
// too: a marker drawn as a single point is still a place in the drawing.
TEST(SvgReader, ALoneMovetoGivesASplineOfOneKnot) {
    ScratchDir dir("svgXXXXXX");
    const QString path =
        dir.write(QStringLiteral("point.svg"), svgFile("<path id=\"p\" d=\"M 5 7\"/>"));
    Shape shape;
    ASSERT_TRUE(shape.loadSvg(path));
    ASSERT_EQ(shape.count(), 1);
    ASSERT_EQ(shape.spline(0)->count(), 1);
    EXPECT_EQ(shape.spline(0)->firstPoint(), Point3d(5, 7, 0));
}

TEST(SvgReader, DeepNestingIsRefusedAtOnceAndModestNestingRead) {
    ScratchDir dir("svgXXXXXX");
    const auto nested = [](int levels) {
        return svgFile(QByteArray("<g>").repeated(levels) + "<path d=\"M 0 0 L 1 1\"/>" +
                       QByteArray("</g>").repeated(levels));
    };
    Shape shape;
    ASSERT_TRUE(shape.loadSvg(dir.write(QStringLiteral("hundred.svg"), nested(100))));
    EXPECT_EQ(shape.count(), 1);

    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(shape.loadSvg(dir.write(QStringLiteral("deep.svg"), nested(100000))));
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(shape.Name, QStringLiteral("hundred"));
    EXPECT_EQ(shape.count(), 1);
}

TEST(SvgReader, UnreadableFilesLeaveTheShapeAsItWas) {
    ScratchDir dir("svgXXXXXX");
    const QString rows[] = {
        dir.path(QStringLiteral("missing.svg")),
        dir.write(QStringLiteral("broken.svg"), "<svg><path d=\"M 0 0 L 1 1\"></svg>"),
        dir.write(QStringLiteral("other.svg"), "<drawing><path d=\"M 0 0 L 1 1\"/></drawing>"),
        dir.write(QStringLiteral("empty.svg"), ""),
    };
    for (const QString& path : rows) {
        SCOPED_TRACE(path.toStdString());
        Shape shape;
        shape.Name = QStringLiteral("kept");
        shape.addSpline(std::make_unique<Spline>(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}}));
        EXPECT_FALSE(shape.loadSvg(path));
        EXPECT_EQ(shape.Name, QStringLiteral("kept"));
        EXPECT_EQ(shape.count(), 1);
    }
}

}  // namespace
