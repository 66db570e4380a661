// Painting a Shape and the Shapes derived from it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "geometry/shape/shape.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
const QColor kBackground(Qt::black);
const QColor kFill(Qt::blue);

// The corners run from (0, 0) to (size, size) in the spline's own frame, so a test can work out
// the covered pixels from the translations it adds.
std::unique_ptr<Spline> filledSquare(double size) {
    auto s = std::make_unique<Spline>(
        polyline({{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}}, true));
    s->setStyle(kFill, 0, kFill);
    return s;
}

// Paints `shape` on black through `view` and checks that the painter's
// transform comes back.
QImage paint(Shape& shape, const QTransform& view) {
    QImage image(100, 100, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so without this fill the background checks and
    // pixel counts would read garbage.
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setTransform(view);
    shape.draw(painter);
    EXPECT_EQ(painter.transform(), view) << "the painter's transform is restored";
    // The painter is still attached to the image here. Painting has to end before the image is
    // handed back.
    painter.end();
    return image;
}

// Counts exact colour matches, so a pixel blended at an antialiased edge is left out.
int pixelsOf(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return n;
}

// Combines a turn with a shift, because a pure translation would give the same result even if two
// frames were applied in the wrong order.
Matrix3d movedAndTurned() {
    Matrix3d m;
    m.rotateZ(0.5, false);
    m.setTranslation({30, -20, 4});
    return m;
}

// Points are row vectors: the spline's Transform applies first, then the Shape's. Comparing the
// final products lets the two sides divide the placement differently between spline and Shape.
void expectSameWorld(const Spline& a, const Matrix3d& aShape, int ia, const Spline& b,
                     const Matrix3d& bShape, int ib) {
    expectNear(a.knotPoint(ia) * a.Transform * aShape, b.knotPoint(ib) * b.Transform * bShape,
               1e-9);
}
}  // namespace

TEST(ShapePainting, SplinesThroughTheShapeTransform) {
    Shape shape;
    shape.addSpline(filledSquare(20));
    shape.spline(0)->Transform.setTranslation({10, 0, 0});
    shape.Transform.setTranslation({50, 40, 0});
    const QImage image = paint(shape, QTransform::fromScale(1, 1));
    EXPECT_TRUE(shape.hasFlag(Flag::Drawn));
    // Spline frame first, then the Shape's, then the view: (60, 40)-(80, 60).
    EXPECT_EQ(image.pixelColor(70, 50), kFill);
    // Without the spline's own shift of 10 the square would span x 50 to 70 and cover this pixel.
    EXPECT_EQ(image.pixelColor(55, 50), kBackground);
    EXPECT_EQ(image.pixelColor(70, 35), kBackground);
    EXPECT_EQ(pixelsOf(image, kFill), 20 * 20);

    for (int hidden : {Flag::Removed, Flag::NotPainted}) {
        // Assigning the whole field also wipes the Drawn bit left by the paint above, so the check
        // below shows that a hidden Shape does not set it again.
        shape.flags = hidden;
        EXPECT_EQ(pixelsOf(paint(shape, QTransform()), kFill), 0);
        EXPECT_FALSE(shape.hasFlag(Flag::Drawn));
    }
}

TEST(ShapePainting, NameLabelOverTheSplines) {
    // A y-up view over a square that fills the picture; the white label can
    // only show on it when it is painted after the splines.
    Shape shape;
    shape.Name = QStringLiteral("Apron");
    shape.addSpline(filledSquare(100));
    shape.spline(0)->Transform.setTranslation({-10, -10, 0});
    // Maps x to x + 10 and y to 90 - y. The square, shifted to -10 to 90 on both axes, therefore
    // lands exactly on pixels 0 to 100.
    QTransform yUp(1, 0, 0, -1, 10, 90);
    EXPECT_EQ(pixelsOf(paint(shape, yUp), Qt::white), 0) << "no label without NameShown";
    shape.flags = Flag::NameShown;
    const QImage image = paint(shape, yUp);
    EXPECT_GT(pixelsOf(image, Qt::white), 20);
    // Of the 10000 pixels the label may take fewer than 1000. The loose bounds leave room for
    // differences between fonts.
    EXPECT_GT(pixelsOf(image, kFill), 9000);
}

TEST(ShapePainting, PainterPathWithoutTheShapeTransform) {
    Shape shape;
    shape.addSpline(std::make_unique<Spline>(polyline({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}})));
    shape.spline(0)->Transform.setTranslation({10, 0, 0});
    shape.addSpline(std::make_unique<Spline>(polyline({{-50, -50, 0}, {-40, -40, 0}})));
    shape.spline(1)->flags = Flag::NotPainted;
    shape.Transform.setTranslation({100, 100, 0});
    // The path keeps the spline's shift of 10 but not the Shape's 100, which would put the corner
    // at (110, 100). Including the NotPainted spline would stretch the rectangle to -50.
    EXPECT_EQ(shape.painterPath().boundingRect(), QRectF(10, 0, 5, 5));

    shape.flags = Flag::Removed;
    EXPECT_TRUE(shape.painterPath().isEmpty());
    EXPECT_TRUE(Shape().painterPath().isEmpty());
}

TEST(ShapeDerived, PolylineCopyKeepsWorldGeometry) {
    Shape shape;
    shape.Name = QStringLiteral("Stand");
    shape.flags = Flag::Fixed;
    shape.Transform = movedAndTurned();
    auto circle = std::make_unique<Spline>();
    circle->makeCircle(5);
    circle->Transform.setTranslation({1, 2, 0});
    shape.addSpline(circle);
    auto stale = std::make_unique<Spline>();
    stale->addPoint(0, 0, 0);
    stale->addPoint(9, 0, 0);
    shape.addSpline(stale);  // its cache was never built

    const std::unique_ptr<Shape> copy = shape.polylineCopy();
    EXPECT_EQ(copy->Name, QStringLiteral("Stand"));
    EXPECT_EQ(copy->flags, Flag::Fixed);
    expectSame(copy->Transform.Row3, Point3d());
    // Two splines went in, but the one without a cache yields no polyline.
    ASSERT_EQ(copy->count(), 1);
    const Spline& line = *copy->spline(0);
    EXPECT_GT(line.count(), 8);
    // The placement moves from the Shape to the copied spline, while the circle's own offset (1,
    // 2) ends up in the knots. That is why the centre below is that offset taken through the
    // Shape's Transform.
    expectSame(line.Transform.Row3, shape.Transform.Row3);
    const Point3d centre = Point3d(1, 2, 0) * shape.Transform;
    for (int i = 0; i < line.count(); ++i) {
        EXPECT_EQ(line.knot(i).type, Knot::Corner);
        EXPECT_NEAR((line.knotPoint(i) * line.Transform - centre).length(), 5, 0.01) << i;
    }
}

TEST(ShapeDerived, SegmentCopyPieces) {
    Shape shape;
    shape.Name = QStringLiteral("Apron");
    shape.flags = Flag::Selected;
    shape.Transform = movedAndTurned();
    shape.addSpline(std::make_unique<Spline>(unitSquare()));
    shape.addSpline(std::make_unique<Spline>(polyline({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}})));

    const std::unique_ptr<Shape> pieces = shape.segmentCopy();
    EXPECT_EQ(pieces->Name, QStringLiteral("Apronsegm"));
    EXPECT_EQ(pieces->flags, Flag::Selected);
    // The closed square gives one piece per knot, 4 in all, and the open line of 3 knots gives 2.
    ASSERT_EQ(pieces->count(), 4 + 2);
    const Spline& square = *shape.spline(0);
    for (int i = 0; i < 4; ++i) {
        const Spline& piece = *pieces->spline(i);
        ASSERT_EQ(piece.count(), 2);
        EXPECT_EQ(piece.owner(), pieces.get());
        expectSameWorld(piece, pieces->Transform, 0, square, shape.Transform, i);
        // The modulo closes the ring: piece 3 runs from knot 3 back to knot 0.
        expectSameWorld(piece, pieces->Transform, 1, square, shape.Transform, (i + 1) % 4);
    }
}

TEST(ShapeDerived, OutlineCopyOffsetsBothSides) {
    Shape shape;
    shape.flags = Flag::Fixed;
    shape.Transform = movedAndTurned();
    shape.addSpline(std::make_unique<Spline>(polyline({{0, 0, 0}, {100, 0, 0}})));
    const std::unique_ptr<Shape> outline = shape.outlineCopy(10, false, 0.001);
    ASSERT_TRUE(outline);
    ASSERT_EQ(outline->count(), 2);
    EXPECT_EQ(outline->flags, Flag::Fixed);
    expectSame(outline->Transform.Row3, shape.Transform.Row3);
    for (int side = 0; side < 2; ++side) {
        const Spline& s = *outline->spline(side);
        // The width of 10 is split evenly about the line. The offsets are in local coordinates
        // because the outline carries the Shape's translation itself.
        const double y = side == 0 ? 5 : -5;
        expectNear(s.firstPoint(), {0, y, 0}, 1e-9);
        expectNear(s.lastPoint(), {100, y, 0}, 1e-9);
    }
    EXPECT_EQ(shape.spline(0)->count(), 2) << "the source is left alone";

    Shape tooShort;
    tooShort.addSpline(std::make_unique<Spline>(polyline({{0, 0, 0}, {0.0005, 0, 0}})));
    // The line is 0.0005 long, below the 0.001 passed in. With nothing to outline the result is
    // null, not a Shape without splines.
    EXPECT_FALSE(tooShort.outlineCopy(10, false, 0.001));
    EXPECT_FALSE(Shape().outlineCopy(10, false, 0.001));
}

TEST(ShapeSplineEdits, RemoveDuplicateSplinesInShapeCoordinates) {
    Shape shape;
    auto add = [&shape](Spline s, const Point3d& frame) {
        s.Transform.setTranslation(frame);
        // The count is read before the spline is added, so the name records its original position
        // and shows later which ones survived.
        s.Name = QString::number(shape.count());
        shape.addSpline(std::make_unique<Spline>(s));
    };
    add(polyline({{0, 0, 0}, {10, 0, 0}}), {0, 0, 0});
    // Turned about the middle: the knot differences cancel, the lengths agree.
    add(polyline({{5, -5, 0}, {5, 5, 0}}), {0, 0, 0});
    // Its first knot is 0.0005 off that of "0", which is close enough to count as the same spline.
    add(polyline({{0, 0.0005, 0}, {10, 0, 0}}), {0, 0, 0});
    // The same local knots in another frame lie elsewhere.
    add(polyline({{0, 0, 0}, {10, 0, 0}}), {0, 5, 0});
    // Other local knots in a frame that brings them onto the first.
    add(polyline({{0, -5, 0}, {10, -5, 0}}), {0, 5, 0});
    // This is "1" run backwards. Knots are matched in order, so the reversed line is no duplicate
    // and stays.
    add(polyline({{5, 5, 0}, {5, -5, 0}}), {0, 0, 0});
    shape.removeDuplicateSplines();
    QStringList names;
    for (const Spline* s : shape)
        names << s->Name;
    EXPECT_EQ(names, QStringList({"0", "1", "3", "5"}));
}

TEST(ShapeSplineEdits, InsertKnotsEveryRebuildsTheCaches) {
    Shape shape;
    auto stale = std::make_unique<Spline>();
    stale->addPoint(0, 0, 0);
    stale->addPoint(10, 0, 0);
    shape.addSpline(stale);
    Spline reference = polyline({{0, 0, 0}, {10, 0, 0}});
    reference.insertKnotsEvery(2.5, false);
    // Guards the comparison below: if no knots were inserted, two untouched lines would match and
    // prove nothing.
    ASSERT_GT(reference.count(), 2);
    shape.insertKnotsEvery(2.5, false);
    EXPECT_EQ(xs(*shape.spline(0)), xs(reference));
}
