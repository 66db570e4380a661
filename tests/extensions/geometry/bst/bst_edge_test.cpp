/*
 * Tests bstEdge through small tables of hand-worked cases, then through random segments on an
 * integer grid. Tables mostly build edges with bstEdge::directed, because the two-point
 * constructor sorts its ends and would lose the direction a case is about. The parameter t ties
 * the line tests together: intersect and cross report it as a fraction of the way from org to dest
 * of the edge they are called on, and pointAt turns it back into a position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "extensions/geometry/bst/bst_edge.h"
#include "tests/extensions/geometry/bst/bst_fixtures.h"

namespace {

bstPoint at(double x, double y, double z = 0.0, int index = -1) {
    return bstPoint(Point3d(x, y, z), index);
}

// Compares position only, within the few units in the last place that EXPECT_DOUBLE_EQ allows;
// index and flags need checks of their own.
void expectAt(const bstPoint& p, double x, double y, double z) {
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_DOUBLE_EQ(p.y, y);
    EXPECT_DOUBLE_EQ(p.z, z);
}

TEST(BstEdge, TwoPointConstructionPutsTheSmallerPointFirst) {
    const struct {
        Point3d a, b, org;
    } cases[] = {
        {{2, 0, 0}, {1, 5, 0}, {1, 5, 0}},    // by x
        {{1, 5, 0}, {1, 2, 0}, {1, 2, 0}},    // x equal: by y
        {{1, 2, 3}, {1, 2, -3}, {1, 2, -3}},  // x and y equal: by z
        {{0, 0, 0}, {3, -1, 0}, {0, 0, 0}},   // already in order
    };
    for (const auto& c : cases) {
        bstPoint a(c.a, 1), b(c.b, 2);
        // Only a carries a flag, so a swap that moved coordinates but left flags behind would
        // show.
        a.flags = 0x8;
        const bstEdge edge(a, b);
        expectAt(edge.org, c.org.x, c.org.y, c.org.z);
        // Finds which input should have become org. In the first case org (1, 5, 0) equals b, so
        // index 2 and b's empty flags are expected.
        const bstPoint& first = c.org.x == c.a.x && c.org.y == c.a.y && c.org.z == c.a.z ? a : b;
        EXPECT_EQ(edge.org.index, first.index);  // the whole point moves, index and flags
        EXPECT_EQ(edge.org.flags, first.flags);
    }
    // No sorting here: (2, 0) stays org although (1, 5) has the smaller x.
    const bstEdge directed = bstEdge::directed(at(2, 0), at(1, 5));
    expectAt(directed.org, 2, 0, 0);
    expectAt(directed.dest, 1, 5, 0);
}

TEST(BstEdge, ComparisonsOrderByOrgThenDest) {
    const bstEdge base = bstEdge::directed(at(1, 1), at(5, 5));
    const struct {
        bstEdge other;
        int order;  // compare(base, other)
    } cases[] = {
        {bstEdge::directed(at(1, 1), at(5, 5)), 0},
        {bstEdge::directed(at(2, 0), at(0, 0)), -1},  // org decides before dest
        {bstEdge::directed(at(1, 0), at(9, 9)), 1},
        {bstEdge::directed(at(1, 1), at(5, 6)), -1},  // same org: dest decides
        {bstEdge::directed(at(1, 1), at(5, 5, -1)), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bstEdge::compare(base, c.other), c.order);
        // Swapping the arguments must negate the result, and less and greater must agree with its
        // sign; an ordered container of edges relies on this.
        EXPECT_EQ(bstEdge::compare(c.other, base), -c.order);
        EXPECT_EQ(base.less(c.other), c.order < 0);
        EXPECT_EQ(base.greater(c.other), c.order > 0);
    }
}

TEST(BstEdge, EqualsTakesEitherDirectionWithinTheTolerance) {
    // The accepted offset of 0.5e-10 and the refused one of 2e-10 bracket the tolerance. Both
    // offsets are in z alone, so a comparison in plan would accept the second as well.
    const bstEdge e = bstEdge::directed(at(0, 0), at(4, 3));
    EXPECT_TRUE(e.equals(bstEdge::directed(at(4, 3), at(0, 0))));
    EXPECT_TRUE(e.equals(bstEdge::directed(at(0, 0, 0.5e-10), at(4, 3))));
    EXPECT_FALSE(e.equals(bstEdge::directed(at(0, 0, 2e-10), at(4, 3))));  // 3-D distance
    EXPECT_FALSE(e.equals(bstEdge::directed(at(0, 0), at(4, 4))));
}

TEST(BstEdge, FlipAndQuarterTurn) {
    // (0, 0) sorts first, so org starts with index 7 and the flip has something to exchange.
    bstEdge e(at(0, 0, 0, 7), at(2, 0, 0, 9));
    e.org.flags = 0x8;
    e.flip();
    EXPECT_EQ(e.org.index, 9);
    EXPECT_EQ(e.dest.index, 7);
    EXPECT_EQ(e.dest.flags, 0x8);

    bstEdge turned(at(0, 0, 0, 7), at(2, 0, 0, 9));
    turned.org.flags = 0x8;
    // The midpoint is (1, 0) and the half edge (1, 0). A clockwise quarter turn makes that (0,
    // -1), which puts org at (1, 1) and dest at (1, -1). The ends are new positions, so they give
    // up the index and flags of the old points.
    turned.rotate90();
    expectAt(turned.org, 1, 1, 0);
    expectAt(turned.dest, 1, -1, 0);
    EXPECT_EQ(turned.org.index, -1);
    EXPECT_EQ(turned.dest.index, -1);
    EXPECT_EQ(turned.org.flags, 0);
    EXPECT_DOUBLE_EQ(turned.org.radius(), std::sqrt(2.0));

    // A sloped edge turns about its midpoint, keeping its length, with the
    // midpoint's height at both ends.
    bstEdge sloped = bstEdge::directed(at(1, 2, 0), at(5, 4, 8));
    // The midpoint is (3, 3, 4). The plan vector (4, 2) turns clockwise into (2, -4), and half of
    // it either side gives (2, 5) and (4, 1). The length kept is the one in plan, since the height
    // difference of 8 is gone.
    sloped.rotate90();
    expectAt(sloped.org, 2, 5, 4);
    expectAt(sloped.dest, 4, 1, 4);
}

TEST(BstEdge, PointsSlopesAndSplits) {
    const bstEdge e = bstEdge::directed(at(1, 1, 0, 3), at(5, 3, 8, 4));
    // A quarter of the way along (4, 2, 8) from (1, 1, 0) is (2, 1.5, 2), height included. An
    // interpolated point is none of the numbered inputs, hence index -1.
    const bstPoint mid = e.pointAt(0.25);
    expectAt(mid, 2, 1.5, 2);
    EXPECT_EQ(mid.index, -1);
    EXPECT_DOUBLE_EQ(e.slope(), 0.5);
    EXPECT_DOUBLE_EQ(e.yAt(3), 2);
    const bstEdge vertical = bstEdge::directed(at(2, 0), at(2, 7));
    EXPECT_EQ(vertical.slope(), 1e-10);  // finite, by contract
    // yAt goes through the slope: 0 + 1e-10 * (12 - 2) = 1e-9, so a vertical edge answers with
    // nearly the y of its org instead of dividing by zero.
    EXPECT_DOUBLE_EQ(vertical.yAt(12), 1e-9);

    // split shortens the edge it is called on to the part before the cut and returns the part
    // after it, so it works on a copy. The outer ends keep their indices 3 and 4.
    bstEdge first = e;
    const bstEdge rest = first.split(0.75);
    expectAt(first.org, 1, 1, 0);
    EXPECT_EQ(first.org.index, 3);
    expectAt(first.dest, 4, 2.5, 6);
    expectAt(rest.org, 4, 2.5, 6);
    expectAt(rest.dest, 5, 3, 8);
    EXPECT_EQ(rest.dest.index, 4);
}

TEST(BstEdge, IntersectClassifiesTheLines) {
    // With e running 4 units along x, t is the meeting point's x divided by 4. The line from (6,
    // 5) to (8, 3) reaches y = 0 at x = 11, which gives 2.75.
    const bstEdge e = bstEdge::directed(at(0, 0), at(4, 0));
    const struct {
        bstEdge other;
        bstEdge::Relation relation;
        double t;
    } cases[] = {
        {bstEdge::directed(at(1, -1), at(1, 1)), bstEdge::Skew, 0.25},
        {bstEdge::directed(at(6, 5), at(8, 3)), bstEdge::Skew, 2.75},  // lines meet past e
        {bstEdge::directed(at(0, 2), at(9, 2)), bstEdge::Parallel, -1},
        {bstEdge::directed(at(7, 0), at(9, 0)), bstEdge::Collinear, -1},
        {bstEdge::directed(at(3, 3), at(3, 3)), bstEdge::Collinear, -1},  // no direction
    };
    for (const auto& c : cases) {
        // No skew case expects -1, so a value still at -1 proves that t was left alone.
        double t = -1;
        EXPECT_EQ(e.intersect(c.other, t), c.relation);
        EXPECT_DOUBLE_EQ(t, c.t);  // written only for skew lines
    }
}

TEST(BstEdge, CrossingsOfSegments) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Unlike intersect, cross also asks whether the meeting point lies within both segments. A
    // touch in the middle of one of them counts as a crossing, a touch end to end does not, and a
    // NaN coordinate must come out as NotCrossing.
    const bstEdge e = bstEdge::directed(at(0, 0), at(4, 0));
    const struct {
        bstEdge other;
        bstEdge::Relation relation;
    } cases[] = {
        {bstEdge::directed(at(1, -1), at(1, 1)), bstEdge::Crossing},
        {bstEdge::directed(at(4, 0), at(6, 3)), bstEdge::NotCrossing},  // shared end only
        {bstEdge::directed(at(0, 0), at(-2, -3)), bstEdge::NotCrossing},
        {bstEdge::directed(at(2, 0), at(2, 5)), bstEdge::Crossing},   // T-junction on e
        {bstEdge::directed(at(4, -1), at(4, 1)), bstEdge::Crossing},  // e's end on the other
        {bstEdge::directed(at(5, -1), at(5, 1)), bstEdge::NotCrossing},
        {bstEdge::directed(at(1, 1), at(1, 3)), bstEdge::NotCrossing},
        {bstEdge::directed(at(0, 2), at(9, 2)), bstEdge::Parallel},
        {bstEdge::directed(at(2, 0), at(9, 0)), bstEdge::Collinear},
        {bstEdge::directed(at(nan, 1), at(1, -1)), bstEdge::NotCrossing},
    };
    for (const auto& c : cases) {
        double t = -1;
        EXPECT_EQ(e.cross(c.other, t), c.relation)
            << c.other.org.x << "," << c.other.org.y << " " << c.other.dest.x;
    }
    double t = -1;
    // The t belongs to e: x = 3 of 4 is 0.75. Measured along the other edge it would be 2 / 8 =
    // 0.25, so a mix-up of the two would show.
    ASSERT_EQ(e.cross(bstEdge::directed(at(3, 2), at(3, -6)), t), bstEdge::Crossing);
    EXPECT_DOUBLE_EQ(t, 0.75);
}

// Crossing or not, for random segments of a small integer grid, against the
// sign test of every end against the other segment.
TEST(BstEdge, CrossAgreesWithOrientationSigns) {
    std::mt19937 random(48);
    // A grid of only 7 by 7 positions makes touches, shared ends and parallel pairs frequent, and
    // small integers keep the orientation values exact, so comparing them with 0 is sound.
    std::uniform_int_distribution<int> coordinate(0, 6);
    const auto point = [&] { return at(coordinate(random), coordinate(random)); };
    int crossings = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const bstEdge e = bstEdge::directed(point(), point());
        const bstEdge f = bstEdge::directed(point(), point());
        const double d1 = bsttest::orientation(e.org, e.dest, f.org);
        const double d2 = bsttest::orientation(e.org, e.dest, f.dest);
        const double d3 = bsttest::orientation(f.org, f.dest, e.org);
        const double d4 = bsttest::orientation(f.org, f.dest, e.dest);
        const auto zeroLength = [](const bstEdge& g) {
            return g.org.x == g.dest.x && g.org.y == g.dest.y;
        };
        // Parallel and collinear pairs and segments without length have relations of their own, so
        // the sign test is applied to skew lines only.
        const bool lineCase = (d1 == 0 && d2 == 0) || zeroLength(e) || zeroLength(f);
        const bool parallel = (e.dest.x - e.org.x) * (f.dest.y - f.org.y) ==
                              (e.dest.y - e.org.y) * (f.dest.x - f.org.x);
        if (lineCase || parallel)
            continue;
        // Touching at a shared end is no crossing; any other touch is.
        const bool sharedEnd = (d1 == 0 || d2 == 0) && (d3 == 0 || d4 == 0);
        // A product of zero or less means that the two ends lie on opposite sides of the other
        // line, or that one lies on it.
        const bool expected = d1 * d2 <= 0 && d3 * d4 <= 0 && !sharedEnd;
        double t = -1;
        const bstEdge::Relation relation = e.cross(f, t);
        EXPECT_EQ(relation == bstEdge::Crossing, expected)
            << e.org.x << "," << e.org.y << "-" << e.dest.x << "," << e.dest.y << " / " << f.org.x
            << "," << f.org.y << "-" << f.dest.x << "," << f.dest.y;
        if (relation == bstEdge::Crossing) {
            ++crossings;
            const bstPoint hit = e.pointAt(t);
            // The hit is on e by construction, so only its place on f's line needs checking.
            EXPECT_NEAR(bsttest::orientation(f.org, f.dest, hit), 0.0, 1e-9);
        }
    }
    EXPECT_GT(crossings, 100);  // the sample holds crossings at all
}

TEST(BstEdge, DumpPrintsIndicesAndPlanPositions) {
    testing::internal::CaptureStdout();
    // Positions print with one decimal and no height. 1.25 is an exact tie and rounds to the even
    // 1.2.
    bstEdge(at(1.25, -2, 9, 3), at(10, 0.04, 0, 11)).dump();
    // The constructor sorts (-0.04, 1e6) to the front, and its x rounds to zero but keeps the
    // minus sign.
    bstEdge(at(0, 0), at(-0.04, 1e6)).dump();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[3, 11]  \t[1.2, -2.0][10.0, 0.0]\n"
              "[-1, -1]  \t[-0.0, 1000000.0][0.0, 0.0]\n");
}

}  // namespace
