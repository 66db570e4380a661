// The later Shape operations: steps carried by copies, removal, the box of a
// turned Shape, joining splines end to end, painting with and without the
// Shape's transform, and outline copies that yield nothing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "geometry/shape/shape.h"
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

namespace {
// Every knot's point and handles in world coordinates, spline by spline.
std::vector<Point3d> worldKnots(const Shape& shape) {
    std::vector<Point3d> points;
    for (const Spline* s : shape) {
        const Matrix3d world = s->Transform * shape.Transform;
        for (int i = 0; i < s->count(); ++i) {
            const Knot& k = s->knot(i);
            points.insert(points.end(), {k.inVec * world, k.point * world, k.outVec * world});
        }
    }
    return points;
}

// A curved spline and a rectangle tilted 45 degrees about X, each in a frame
// of its own, in a turned and moved Shape.
void fillTiltedShape(Shape& shape) {
    shape.addSpline(owned(curvedOpen()));
    shape.spline(0)->Transform = Matrix3d({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {3, -2, 7});
    shape.addSpline(owned(polyline({{0, 0, 0}, {20, 0, 0}, {20, 4, 4}, {0, 4, 4}}, true)));
    shape.spline(1)->Transform.setTranslation({-5, 1, 2});
    const double r2 = std::sqrt(2.0);
    shape.Transform = Matrix3d({1 / r2, 1 / r2, 0}, {-1 / r2, 1 / r2, 0}, {0, 0, 1}, {100, 50, 2});
}

std::vector<std::vector<Point3d>> knotPoints(const Shape& shape) {
    std::vector<std::vector<Point3d>> result;
    for (const Spline* s : shape) {
        result.emplace_back();
        for (int i = 0; i < s->count(); ++i) {
            result.back().push_back(s->knotPoint(i));
        }
    }
    return result;
}

void expectKnotPoints(const Spline& s, const std::vector<Point3d>& expected) {
    ASSERT_EQ(s.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < s.count(); ++i) {
        expectNear(s.knotPoint(i), expected[i], 1e-12);
    }
}
}  // namespace

TEST(ShapeOperationsLater, ResetFrameKeepsEveryWorldPosition) {
    for (int options = 0; options < 8; ++options) {
        const bool perSpline = options & 1, fitPlane = options & 2, keepZ = options & 4;
        SCOPED_TRACE(testing::Message() << perSpline << fitPlane << keepZ);
        Shape shape;
        fillTiltedShape(shape);
        const std::vector<Point3d> before = worldKnots(shape);
        EXPECT_EQ(shape.resetFrame(perSpline, fitPlane, keepZ), 2);
        const std::vector<Point3d> after = worldKnots(shape);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            expectNear(after[i], before[i], 1e-9);
        }
        if (keepZ) {
            expectNear(shape.Transform.Row2, {0, 0, 1}, 1e-12);
        }
        if (perSpline && !fitPlane) {
            // The curve's own frame: identity axes at its box centre, (0, 5)
            // locally (the box runs from (-10, 0) to (10, 10)).
            Shape source;
            fillTiltedShape(source);
            const Matrix3d curveToWorld = source.spline(0)->Transform * source.Transform;
            expectNear(Point3d() * shape.spline(0)->Transform * shape.Transform,
                       Point3d(0, 5, 0) * curveToWorld, 1e-9);
        }
    }
}

TEST(ShapeOperationsLater, ResetFrameFindsTheHandWorkedFrame) {
    // Without a fit: identity axes at the centre of the spline boxes, (5, 5),
    // through the Shape's move by (5, 0, 0).
    Shape square;
    square.addSpline(owned(polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true)));
    square.Transform.setTranslation({5, 0, 0});
    EXPECT_EQ(square.resetFrame(false, false, false), 1);
    expectSame(square.Transform.Row0, {1, 0, 0});
    expectSame(square.Transform.Row2, {0, 0, 1});
    expectNear(square.Transform.Row3, {10, 5, 0}, 1e-12);

    // The rectangle 20 x 4 x 4 rising 45 degrees along y, drawn flat and
    // tilted by its spline's Transform, which the fit has to see: the box's
    // origin is the mean of its corners, X runs along x, Z is the plane's
    // normal.
    const double r2 = std::sqrt(2.0);
    Shape tilted;
    tilted.addSpline(
        owned(polyline({{0, 0, 0}, {20, 0, 0}, {20, 4 * r2, 0}, {0, 4 * r2, 0}}, true)));
    tilted.spline(0)->Transform =
        Matrix3d({1, 0, 0}, {0, 1 / r2, 1 / r2}, {0, -1 / r2, 1 / r2}, {0, 0, 0});
    EXPECT_EQ(tilted.resetFrame(false, true, false), 1);
    expectNear(tilted.Transform.Row3, {10, 2, 2}, 1e-9);
    EXPECT_NEAR(std::abs(tilted.Transform.Row0.x), 1, 1e-9);
    EXPECT_NEAR(std::abs(tilted.Transform.Row2.dot({0, -1 / r2, 1 / r2})), 1, 1e-9);
    // Kept upright: turned about X only, origin kept.
    EXPECT_EQ(tilted.resetFrame(false, true, true), 1);
    expectNear(tilted.Transform.Row3, {10, 2, 2}, 1e-9);
    expectNear(tilted.Transform.Row2, {0, 0, 1}, 1e-12);
    EXPECT_NEAR(std::abs(tilted.Transform.Row0.x), 1, 1e-9);
    expectNear(tilted.spline(0)->knotPoint(2) * tilted.spline(0)->Transform * tilted.Transform,
               {20, 4, 4}, 1e-9);

    // Two points are too few for a plane: identity axes at the centre.
    Shape line;
    line.addSpline(owned(polyline({{0, 0, 0}, {10, 0, 4}})));
    line.Transform.setTranslation({0, 1, 0});
    EXPECT_EQ(line.resetFrame(false, true, false), 1);
    expectSame(line.Transform.Row1, {0, 1, 0});
    expectNear(line.Transform.Row3, {5, 1, 2}, 1e-12);

    EXPECT_EQ(Shape().resetFrame(true, true, true), 0);
}

TEST(ShapeOperationsLater, ResetFrameThatCannotBeInvertedChangesNothing) {
    // Coordinates near the largest double: the box centre overflows, so no
    // frame can take the points back.
    for (int options = 0; options < 8; ++options) {
        const bool perSpline = options & 1, fitPlane = options & 2, keepZ = options & 4;
        SCOPED_TRACE(testing::Message() << perSpline << fitPlane << keepZ);
        Shape shape;
        shape.addSpline(owned(polyline({{1.7e308, 0, 0}, {1.7e308, 10, 0}, {1.6e308, 10, 0}})));
        shape.spline(0)->Transform.setTranslation({1, 2, 3});
        shape.Transform.setTranslation({4, 5, 6});
        const std::vector<std::vector<Point3d>> knots = knotPoints(shape);
        EXPECT_EQ(shape.resetFrame(perSpline, fitPlane, keepZ), 0);
        expectSame(shape.Transform.Row3, {4, 5, 6});
        expectSame(shape.spline(0)->Transform.Row3, {1, 2, 3});
        expectSame(shape.spline(0)->Transform.Row0, {1, 0, 0});
        EXPECT_EQ(knotPoints(shape), knots);
    }
}

TEST(ShapeOperationsLater, SplitAtSelectedKnotsCutsOpenAndClosedSplines) {
    Shape shape;
    shape.addSpline(owned(polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}})));
    shape.addSpline(owned(polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true)));
    shape.addSpline(owned(polyline({{0, 5, 0}, {1, 5, 0}, {2, 5, 0}})));
    for (int i : {1, 3}) {
        shape.spline(0)->knot(i).addFlags(Flag::Selected);
        shape.spline(1)->knot(i).addFlags(Flag::Selected);
    }

    shape.splitAtSelectedKnots();
    // Pieces in the order they are cut off, after the splines they came from.
    ASSERT_EQ(shape.count(), 6);
    expectKnotPoints(*shape.spline(0), {{0, 0, 0}, {1, 0, 0}});
    // The square is opened at (10, 0), then cut at (0, 10).
    expectKnotPoints(*shape.spline(1), {{10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    expectKnotPoints(*shape.spline(2), {{0, 5, 0}, {1, 5, 0}, {2, 5, 0}});
    expectKnotPoints(*shape.spline(3), {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    expectKnotPoints(*shape.spline(4), {{3, 0, 0}, {4, 0, 0}});
    expectKnotPoints(*shape.spline(5), {{0, 10, 0}, {0, 0, 0}, {10, 0, 0}});
    for (const Spline* s : shape) {
        EXPECT_FALSE(s->Closed);
        EXPECT_EQ(s->owner(), &shape);
        for (int i = 0; i < s->count(); ++i) {
            EXPECT_FALSE(s->knot(i).hasFlag(Flag::Selected));
        }
    }

    Shape borrowing(Shape::Holding::Borrows);
    Spline held = polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    held.knot(1).addFlags(Flag::Selected);
    borrowing.listSpline(&held);
    borrowing.splitAtSelectedKnots();
    EXPECT_EQ(borrowing.count(), 1);
    EXPECT_EQ(held.count(), 3);
}

namespace {
// A straight spline along x, `length` long, of the given thickness.
std::unique_ptr<Spline> stroke(double length, double thickness) {
    auto s = owned(polyline({{0, 0, 0}, {length, 0, 0}}));
    s->thickness = thickness;
    return s;
}

void dash(Spline& s, double dush, double aspect) {
    s.addFlags(Flag::Dashed);
    s.dush = dush;
    s.dush_aspect = aspect;
}

// The x span and the y of a straight outline along x.
struct Span {
    double x0, x1, y;
    bool operator<(const Span& o) const { return std::tie(x0, y) < std::tie(o.x0, o.y); }
};
std::vector<Span> spans(const Shape& shape) {
    std::vector<Span> result;
    for (const Spline* s : shape) {
        EXPECT_EQ(s->thickness, -1) << "outlines are hairlines";
        EXPECT_NEAR(s->firstPoint().y, s->lastPoint().y, 1e-9);
        Span span{s->firstPoint().x, s->lastPoint().x, s->firstPoint().y};
        if (span.x0 > span.x1) {
            std::swap(span.x0, span.x1);
        }
        result.push_back(span);
    }
    std::sort(result.begin(), result.end());
    return result;
}

void expectSpans(const Shape& shape, const std::vector<Span>& expected) {
    const std::vector<Span> actual = spans(shape);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x0, expected[i].x0, 1e-9);
        EXPECT_NEAR(actual[i].x1, expected[i].x1, 1e-9);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9);
    }
}
}  // namespace

TEST(ShapeOperationsLater, StrokeOutlinesAboveEveryHalfThicknessCopiesTheSplines) {
    Shape shape;
    shape.addSpline(stroke(10, 2));
    shape.addSpline(stroke(5, 4));
    dash(*shape.spline(1), 1, 1);
    shape.addSpline(stroke(3, -1));
    shape.steps = 9;
    shape.flags = Flag::Fixed;
    shape.Transform.setTranslation({1, 2, 3});

    const std::unique_ptr<Shape> copy = shape.strokeOutlines(false, 2.5);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy->spline(i)->thickness, shape.spline(i)->thickness);
        EXPECT_EQ(knotPoints(*copy)[i], knotPoints(shape)[i]);
    }
    EXPECT_TRUE(copy->spline(1)->hasFlag(Flag::Dashed));
    EXPECT_EQ(copy->steps, 9);
    EXPECT_EQ(copy->flags, Flag::Fixed);
    expectSame(copy->Transform.Row3, {1, 2, 3});

    EXPECT_EQ(Shape().strokeOutlines(false, 0), nullptr);
}

TEST(ShapeOperationsLater, StrokeOutlinesBoundEachStrokeAndEachDash) {
    // Thickness 2: outlines at y = +-1. Dashes of 2 x 1 = 2 with gaps of
    // 2 x 1.5 = 3 along 10: [0, 2] and [5, 7]; the next would start at 10.
    Shape solid;
    solid.addSpline(stroke(10, 2));
    expectSpans(*solid.strokeOutlines(false, 0), {{0, 10, -1}, {0, 10, 1}});

    Shape dashed;
    dashed.addSpline(stroke(10, 2));
    dash(*dashed.spline(0), 1, 1.5);
    expectSpans(*dashed.strokeOutlines(false, 0), {{0, 2, -1}, {0, 2, 1}, {5, 7, -1}, {5, 7, 1}});

    // A last dash running past the end stops there: dashes of 4, gaps of 2
    // along 10 give [0, 4] and [6, 10].
    dashed.spline(0)->dush = 2;
    dashed.spline(0)->dush_aspect = 0.5;
    expectSpans(*dashed.strokeOutlines(false, 0), {{0, 4, -1}, {0, 4, 1}, {6, 10, -1}, {6, 10, 1}});
}

TEST(ShapeOperationsLater, StrokeOutlinesWrapAClosedSplinesLastDashPastItsStart) {
    // The square of side 10 (length 40), thickness 2, dashes of 6 every 12:
    // the dash from 36 runs down the left side from (0, 4) round the corner
    // to (2, 0).
    Shape shape;
    shape.addSpline(owned(polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true)));
    shape.spline(0)->thickness = 2;
    dash(*shape.spline(0), 3, 1);
    const std::unique_ptr<Shape> outlines = shape.strokeOutlines(false, 0);
    ASSERT_NE(outlines, nullptr);
    ASSERT_EQ(outlines->count(), 8);
    std::vector<double> startX, endY;
    for (int i : {6, 7}) {
        const Spline& s = *outlines->spline(i);
        EXPECT_NEAR(s.firstPoint().y, 4, 1e-9);
        EXPECT_NEAR(s.lastPoint().x, 2, 1e-9);
        startX.push_back(s.firstPoint().x);
        endY.push_back(s.lastPoint().y);
    }
    std::sort(startX.begin(), startX.end());
    std::sort(endY.begin(), endY.end());
    EXPECT_NEAR(startX[0], -1, 1e-9);
    EXPECT_NEAR(startX[1], 1, 1e-9);
    EXPECT_NEAR(endY[0], -1, 1e-9);
    EXPECT_NEAR(endY[1], 1, 1e-9);
}

TEST(ShapeOperationsLater, StrokeOutlinesOfTheReadersThicknessEnd) {
    // Thickness -1 gives dash steps of -1 x dush: no dash can be cut, so the
    // dashed line is outlined solid at half of -1 on either side.
    Shape shape;
    shape.addSpline(stroke(10, -1));
    dash(*shape.spline(0), 1, 1);
    expectSpans(*shape.strokeOutlines(false, -10), {{0, 10, -0.5}, {0, 10, 0.5}});
    EXPECT_EQ(shape.strokeOutlines(false, 0)->spline(0)->thickness, -1);
}
