// The later Shape operations: steps carried by copies, removal, the box of a
// turned Shape, joining splines end to end, painting with and without the
// Shape's transform, and outline copies that yield nothing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "geometry/shape.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
const QColor kBackground(Qt::black);
const QColor kFill(Qt::blue);

std::unique_ptr<Spline> owned(Spline s) {
    return std::make_unique<Spline>(std::move(s));
}

std::unique_ptr<Spline> filledSquare(double size) {
    auto s = owned(polyline({{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}}, true));
    s->setStyle(kFill, 0, kFill);
    return s;
}

// Paints `shape` on black through the identity view with the given flag and
// checks that the painter's transform comes back.
QImage paint(Shape& shape, bool untransformed) {
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    const QTransform view = QTransform::fromTranslate(1, 2);
    painter.setTransform(view);
    shape.draw(painter, untransformed);
    EXPECT_EQ(painter.transform(), view) << "the painter's transform is restored";
    painter.end();
    return image;
}

// The rectangle of the pixels painted in `colour`, and their count.
struct Painted {
    QRect rect;
    int count = 0;
};
Painted paintedIn(const QImage& image, const QColor& colour) {
    Painted p;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                p.rect |= QRect(x, y, 1, 1);
                ++p.count;
            }
        }
    }
    return p;
}

}  // namespace

TEST(ShapeOperationsLater, StepsStartAtSixAndEveryDerivedShapeCopiesThem) {
    Shape shape;
    EXPECT_EQ(shape.steps, 6);
    shape.steps = 11;
    shape.addSpline(owned(polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}})));
    EXPECT_EQ(Shape(shape).steps, 11);
    EXPECT_EQ(shape.polylineCopy()->steps, 11);
    EXPECT_EQ(shape.segmentCopy()->steps, 11);
    const std::unique_ptr<Shape> outline = shape.outlineCopy(2, false, 0.1);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->steps, 11);
}

TEST(ShapeOperationsLater, OutlineCopyIsNullWhenNoSplineOffsets) {
    Shape shape;
    // Two knots but no length to offset: every offset fails.
    shape.addSpline(owned(polyline({{0, 0, 0}, {0.0004, 0, 0}})));
    shape.addSpline(owned(polyline({{5, 5, 0}, {5, 5.0002, 0}, {5, 5.0004, 0}})));
    ASSERT_EQ(shape.count(), 2);
    EXPECT_EQ(shape.outlineCopy(10, false, 0.1), nullptr);
    EXPECT_EQ(Shape().outlineCopy(10, false, 0.1), nullptr);
}

TEST(ShapeOperationsLater, DeletingOutsideTheListChangesNothing) {
    Shape shape;
    shape.addSpline(owned(polyline({{0, 0, 0}, {1, 0, 0}})));
    shape.addSpline(owned(polyline({{0, 1, 0}, {1, 1, 0}})));
    const Spline stranger = polyline({{0, 0, 0}, {1, 0, 0}});
    for (int index : {-1, 2}) {
        EXPECT_FALSE(shape.deleteSplineAt(index)) << index;
    }
    EXPECT_FALSE(shape.deleteSpline(&stranger));
    EXPECT_FALSE(shape.deleteSpline(nullptr));
    ASSERT_EQ(shape.count(), 2);
    Spline* second = shape.spline(1);
    EXPECT_TRUE(shape.deleteSpline(shape.spline(0)));
    ASSERT_EQ(shape.count(), 1);
    EXPECT_EQ(shape.spline(0), second);
}

TEST(ShapeOperationsLater, BoundingBoxOfATurnedShapeSpansItsGeometry) {
    // A 10 x 10 square moved by (5, 0) in its spline's frame, and a point
    // pair above it, in a Shape turned by 45 degrees and moved by (100, 50, 2).
    Shape shape;
    shape.addSpline(owned(polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true)));
    shape.spline(0)->Transform.setTranslation({5, 0, 0});
    shape.addSpline(owned(polyline({{5, 20, 1}, {10, 20, 1}})));
    const double r2 = std::sqrt(2.0);
    shape.Transform = Matrix3d({1 / r2, 1 / r2, 0}, {-1 / r2, 1 / r2, 0}, {0, 0, 1}, {100, 50, 2});

    Point3d min(9, 9, 9), max(-9, -9, -9);
    shape.boundingBox(min, max, true);
    expectNear(min, {5, 0, 0}, 1e-12);
    expectNear(max, {15, 20, 1}, 1e-12);

    // World points, turned by hand: (x, y) -> ((x - y) / r2, (x + y) / r2).
    // The extremes are (5, 20) and (15, 0) in x, (5, 0) and (10, 20) in y;
    // turning only the local box's corners would put min.x (5 / r2) above
    // max.x (-5 / r2).
    shape.boundingBox(min, max, false);
    expectNear(min, {100 - 15 / r2, 50 + 5 / r2, 2}, 1e-12);
    expectNear(max, {100 + 15 / r2, 50 + 30 / r2, 3}, 1e-12);

    Shape empty;
    empty.Transform.setTranslation({7, 7, 7});
    min = max = Point3d(1, 2, 3);
    empty.boundingBox(min, max, false);
    expectSame(min, {0, 0, 0});
    expectSame(max, {0, 0, 0});
}

TEST(ShapeOperationsLater, JoinSplinesJoinsAChainInOneCall) {
    // A, then C, then B, which runs backwards from C's start to 0.0005 short
    // of A's end: B has to be turned round, and C joins on a second pass.
    Shape shape;
    shape.addSpline(owned(polyline({{0, 0, 0}, {10, 0, 0}})));
    shape.addSpline(owned(polyline({{20, 1, 0}, {30, 0, 0}})));
    shape.addSpline(owned(polyline({{20, 1, 0}, {10.0005, 0, 0}})));
    shape.spline(0)->addFlags(Flag::Selected);

    shape.joinSplines(0.001, Flag::Selected);
    ASSERT_EQ(shape.count(), 1);
    const Spline& joined = *shape.spline(0);
    EXPECT_EQ(joined.owner(), &shape);
    EXPECT_EQ(xs(joined), (std::vector<double>{0, 10, 20, 30}))
        << "the knot 0.0005 from the join is dropped";
    expectSame(joined.knotPoint(2), {20, 1, 0});
    EXPECT_NEAR(joined.length(), 10 + 2 * std::sqrt(101.0), 1e-9);
}

TEST(ShapeOperationsLater, JoinSplinesLeavesClosedAndUnmaskedSplinesApart) {
    Shape shape;
    // An open spline and a Closed square starting at its end, both masked:
    // the square has no free end, so neither joins.
    shape.addSpline(owned(polyline({{0, 0, 0}, {5, 0, 0}})));
    shape.addSpline(owned(polyline({{5, 0, 0}, {10, 0, 0}, {10, -5, 0}, {5, -5, 0}}, true)));
    shape.spline(0)->addFlags(Flag::Selected);
    shape.spline(1)->addFlags(Flag::Selected);
    // Two open splines meeting at (25, 0), neither masked.
    shape.addSpline(owned(polyline({{20, 0, 0}, {25, 0, 0}})));
    shape.addSpline(owned(polyline({{25, 0, 0}, {25, 5, 0}})));
    // A Removed spline at the first one's start: not joined, but deleted.
    shape.addSpline(owned(polyline({{0, 9, 0}, {0, 0, 0}})));
    shape.spline(4)->addFlags(Flag::Removed);

    shape.joinSplines(0.001, Flag::Selected);
    ASSERT_EQ(shape.count(), 4);
    EXPECT_EQ(xs(*shape.spline(0)), (std::vector<double>{0, 5}));
    EXPECT_EQ(xs(*shape.spline(1)), (std::vector<double>{5, 10, 10, 5}));
    EXPECT_TRUE(shape.spline(1)->Closed);

    shape.joinSplines(0.001, 0);
    EXPECT_EQ(shape.count(), 4) << "mask 0 starts no join";
    shape.spline(2)->addFlags(Flag::Fixed);
    shape.joinSplines(0.001, Flag::Selected | Flag::Fixed);
    ASSERT_EQ(shape.count(), 3);
    EXPECT_EQ(xs(*shape.spline(2)), (std::vector<double>{20, 25, 25}));
    expectSame(shape.spline(2)->knotPoint(2), {25, 5, 0});
}

TEST(ShapeOperationsLater, DrawWithAndWithoutTheShapeTransform) {
    Shape shape;
    shape.addSpline(filledSquare(20));
    shape.spline(0)->Transform.setTranslation({10, 0, 0});
    shape.Transform.setTranslation({50, 40, 0});

    // Spline frame, then the Shape's unless left out, then the view (1, 2).
    const struct {
        bool untransformed;
        QRect expected;
    } rows[] = {
        {false, QRect(61, 42, 20, 20)},
        {true, QRect(11, 2, 20, 20)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.untransformed);
        shape.flags = 0;
        const Painted painted = paintedIn(paint(shape, row.untransformed), kFill);
        EXPECT_EQ(painted.rect, row.expected);
        EXPECT_EQ(painted.count, 20 * 20);
        EXPECT_TRUE(shape.hasFlag(Flag::Drawn));
        for (int hidden : {Flag::Removed, Flag::NotPainted}) {
            shape.flags = hidden;
            EXPECT_EQ(paintedIn(paint(shape, row.untransformed), kFill).count, 0);
            EXPECT_FALSE(shape.hasFlag(Flag::Drawn));
        }
    }
}

TEST(ShapeOperationsLater, PainterPathWithAndWithoutTheShapeTransform) {
    Shape shape;
    shape.addSpline(owned(polyline({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}})));
    shape.spline(0)->Transform.setTranslation({10, 0, 0});
    shape.addSpline(owned(polyline({{20, 0, 0}, {20, 2, 0}})));
    shape.addSpline(owned(polyline({{-50, -50, 0}, {-40, -40, 0}})));
    shape.spline(2)->flags = Flag::NotPainted;
    // A quarter turn, then (100, 100): (x, y) -> (100 - y, 100 + x).
    shape.Transform = Matrix3d({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {100, 100, 0});

    EXPECT_EQ(shape.painterPath(true).boundingRect(), QRectF(10, 0, 10, 5));
    const QRectF turned = shape.painterPath(false).boundingRect();
    EXPECT_NEAR(turned.left(), 95, 1e-9);
    EXPECT_NEAR(turned.top(), 110, 1e-9);
    EXPECT_NEAR(turned.width(), 5, 1e-9);
    EXPECT_NEAR(turned.height(), 10, 1e-9);

    shape.flags = Flag::Removed;
    EXPECT_TRUE(shape.painterPath(false).isEmpty());
    EXPECT_TRUE(Shape().painterPath(false).isEmpty());
}
