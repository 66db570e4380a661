// Sideways offsets of whole splines.
#include <gtest/gtest.h>

#include "geometry/shape/shape.h"
#include "geometry/spline/spline_pair.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

// Corners move to where the two shifted lines meet. In the L the first side shifts to y = 1 and
// the second, which runs upwards, to x = 9, so the corner (10, 0) lands on (9, 1), while the open
// ends move straight sideways. Coinciding knots have no direction between them and must still both
// land on the place a single knot would get.
TEST(SplineOffset, KnotsMoveSideways) {
    // Left of the direction of travel for a positive distance.
    const struct {
        const char* what;
        Spline spline;
        double distance;
        std::vector<Point3d> expected;
    } cases[] = {
        {"straight, left", polyline({{0, 0, 0}, {10, 0, 0}}), 1, {{0, 1, 0}, {10, 1, 0}}},
        {"straight, right", polyline({{0, 0, 0}, {10, 0, 0}}), -1, {{0, -1, 0}, {10, -1, 0}}},
        {"L",
         polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}),
         1,
         {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}}},
        {"duplicate knot on a line",
         polyline({{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {10, 0, 0}}),
         1,
         {{0, 1, 0}, {5, 1, 0}, {5, 1, 0}, {10, 1, 0}}},
        {"duplicate corner",
         polyline({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}}),
         1,
         {{0, 1, 0}, {9, 1, 0}, {9, 1, 0}, {9, 10, 0}}},
        {"closed square, inwards",
         polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true),
         1,
         {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}}},
        {"closed square ending on its first knot",
         polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, true),
         1,
         {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}, {1, 1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Not the copying constructor, which would merge the duplicate knots.
        Spline source = copyKeepingIndices(c.spline);
        Spline target;
        ASSERT_TRUE(source.offset(c.distance, target, false, 0.001));
        // Has to stop the test on failure, because the loop below uses the target's indices on the
        // expected points.
        ASSERT_EQ(target.count(), static_cast<int>(c.expected.size())) << "knot for knot";
        for (int i = 0; i < target.count(); ++i) {
            expectNear(target.knotPoint(i), c.expected[i], 1e-9);
            // Every point of the curve keeps the distance from the source.
            const double t = (i + 0.5) / target.count();
            double distance = 0, u = 0;
            int segment = 0;
            // The projected distance has no sign, so it is compared with the absolute offset;
            // which side the curve lies on is settled by the knots above.
            source.projectPoint(target.pointAt(t), distance, segment, u, false);
            EXPECT_NEAR(distance, std::abs(c.distance), 1e-6) << "at " << t;
        }
        EXPECT_EQ(target.knot(0).type, c.spline.knot(0).type);
        // The first knot keeps its source's type, but the last one is set by the offset: Corner on
        // a closed spline, Automatic on an open one.
        EXPECT_EQ(target.knot(target.count() - 1).type,
                  c.spline.Closed ? Knot::Corner : Knot::Automatic);
        EXPECT_TRUE(target.isLengthValid());
    }
}

TEST(SplineOffset, MissingTangentOfAClosedSplinesFirstKnot) {
    // Knot 0 keeps its in handle on its point (ensureHandles cannot step back
    // past parameter 0), yet it and its out handle must move with the rest.
    Spline square = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    square.knot(0) = Knot({0, 0, 0}, {0, 0, 0}, {3, 0, 0}, Knot::Aligned);
    square.knot(0).addFlags(Flag::HandlesComputed);
    Spline target;
    // The square runs counter-clockwise, so a negative distance grows it: knot 0 goes to (-1, -1)
    // and the opposite corner to (11, 11).
    ASSERT_TRUE(square.offset(-1, target, false, 0.001));
    expectNear(target.knotPoint(0), {-1, -1, 0}, 1e-9);
    EXPECT_NEAR(target.knot(0).outVec.y, -1, 1e-9) << "the out handle moved along";
    // The handle must also stay ahead of its point at x = -1 and not collapse onto it, which would
    // lose the direction of the curve there.
    EXPECT_GT(target.knot(0).outVec.x, -1 + 0.001);
    expectNear(target.knotPoint(2), {11, 11, 0}, 1e-9);
}

TEST(SplineOffset, CircleStaysRound) {
    Spline circle;
    circle.makeCircle(5);
    for (double d : {1.0, -1.0}) {
        Spline ring;
        // The ring has radius 4 for d = 1 and 6 for d = -1. Between the knots the cubic segments
        // only approximate a circle, hence the loose 0.02 there against 1e-9 at the knots.
        ASSERT_TRUE(circle.offset(d, ring, false, 0.001));
        // Counter-clockwise: the left side is the inside.
        for (int i = 0; i <= 40; ++i)
            EXPECT_NEAR(ring.pointAt(i / 40.0).length(), 5 - d, 0.02) << d << " at " << i;
        for (int i = 0; i < ring.count(); ++i)
            EXPECT_NEAR(ring.knotPoint(i).length(), 5 - d, 1e-9);
    }
}

TEST(SplineOffset, TargetKeepsItsPlaceAndTooShortFails) {
    Shape holder;
    holder.addSpline(std::make_unique<Spline>(polyline({{0, 0, 0}, {1, 0, 0}})));
    // The reference stays usable throughout because offset refills this spline in place and the
    // holder goes on owning it.
    Spline& target = *holder.spline(0);
    Shape junction;
    target.firstJunction = &junction;
    Spline source = polyline({{0, 0, 0}, {10, 0, 0}});
    source.Name = QStringLiteral("Taxiway");
    source.Transform.setTranslation({0, 0, 7});
    // With true as the third argument the target takes over the source's name and transform as
    // well as the shifted knots.
    ASSERT_TRUE(source.offset(2, target, true, 0.001));
    EXPECT_EQ(target.owner(), &holder) << "a refilled spline stays where it is held";
    EXPECT_EQ(target.firstJunction, nullptr);
    EXPECT_EQ(target.Name, QStringLiteral("Taxiway"));
    expectSame(target.Transform.Row3, {0, 0, 7});
    expectNear(target.lastPoint(), {10, 2, 0}, 1e-9);

    // Into itself.
    ASSERT_TRUE(source.offset(1, source, false, 0.001));
    expectNear(source.firstPoint(), {0, 1, 0}, 1e-9);

    Spline tiny = polyline({{0, 0, 0}, {0.0005, 0, 0}});
    // The source is 0.0005 long, less than the 0.001 passed in. The call has to fail before it
    // changes the target, which therefore still holds the name and the two knots of the first
    // offset.
    EXPECT_FALSE(tiny.offset(1, target, false, 0.001));
    EXPECT_EQ(target.Name, QStringLiteral("Taxiway")) << "target untouched";
    EXPECT_EQ(target.count(), 2);
}
