// A Shape cut at its splines' cusps: pieces stand where the splines stood in
// the world, under both the spline's and the Shape's Transform.
#include <gtest/gtest.h>

#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {

// The world position of a knot point of spline `s` held by `shape`, worked
// out by hand for the transforms used below: the spline's Transform is the
// shift (100, 0, 0), the Shape's a quarter turn about Z, (x, y) -> (-y, x),
// followed by the shift (0, 0, 5).
Point3d expectedWorld(const Point3d& p) {
    const Point3d shifted = p + Point3d(100, 0, 0);
    return {-shifted.y, shifted.x, shifted.z + 5};
}

Point3d world(const Shape& shape, const Spline& s, int k) {
    return s.knotPoint(k) * s.Transform * shape.Transform;
}

}  // namespace

TEST(ShapeCuspsLater, PiecesKeepTheirWorldPositions) {
    Shape shape;
    shape.Transform = Matrix3d({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, 5});
    shape.steps = 3;
    // A hairpin at knot 1 (the curve turns back on itself) and a square
    // corner at knot 2; only the hairpin is sharper than the angle.
    auto hairpin =
        std::make_unique<Spline>(polyline({{0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {0, 11, 0}}));
    hairpin->Transform = Matrix3d(Point3d(100, 0, 0));
    hairpin->addFlags(Flag::Selected);
    shape.addSpline(std::move(hairpin));
    shape.addSpline(std::make_unique<Spline>(polyline({{0, 0, 0}, {1, 0, 0}})));
    shape.spline(1)->Transform = Matrix3d(Point3d(100, 0, 0));

    struct Case {
        double angle;
        std::vector<std::vector<Point3d>> pieces;
    };
    const Case cases[] = {
        {0.5,
         {{{0, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {0, 1, 0}, {0, 11, 0}}, {{0, 0, 0}, {1, 0, 0}}}},
        // No angle, no cut.
        {0.0, {{{0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {0, 11, 0}}, {{0, 0, 0}, {1, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const std::unique_ptr<Shape> cut = shape.splitAtCusps(c.angle);
        EXPECT_EQ(cut->steps, 3);
        EXPECT_TRUE(cut->ownsSplines());
        ASSERT_EQ(cut->count(), static_cast<int>(c.pieces.size()));
        for (int i = 0; i < cut->count(); ++i) {
            SCOPED_TRACE(i);
            const Spline& piece = *cut->spline(i);
            EXPECT_EQ(piece.owner(), cut.get());
            const auto& points = c.pieces[static_cast<size_t>(i)];
            ASSERT_EQ(piece.count(), static_cast<int>(points.size()));
            for (int k = 0; k < piece.count(); ++k) {
                expectNear(world(*cut, piece, k), expectedWorld(points[static_cast<size_t>(k)]),
                           1e-9);
            }
        }
        // Pieces of a selected spline stay selected.
        EXPECT_TRUE(cut->spline(0)->hasFlag(Flag::Selected));
    }
    // The source is left whole.
    EXPECT_EQ(shape.count(), 2);
    EXPECT_EQ(shape.spline(0)->count(), 4);
}

TEST(ShapeCuspsLater, AnEmptyShapeGivesAnEmptyOne) {
    Shape shape;
    shape.steps = 0;
    const std::unique_ptr<Shape> cut = shape.splitAtCusps(1.0);
    EXPECT_TRUE(cut->isEmpty());
    EXPECT_EQ(cut->steps, 0);
}
