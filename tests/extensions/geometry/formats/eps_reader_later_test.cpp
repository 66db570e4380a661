// The later EPS reader: subpaths closed, typed and kept by the later tests,
// knots merged by distance, and the reading it shares with the first one.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/spline/spline.h"
#include "tests/geometry/formats/eps_fixtures.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
// Adds a reader of all knot types in knot order, so that a test can compare a whole spline's types
// with one expected vector.
class EpsReaderLater : public EpsFileTest {
  protected:
    std::vector<int> types(const Spline& s) {
        std::vector<int> result;
        for (int i = 0; i < s.count(); ++i) {
            result.push_back(s.knot(i).type);
        }
        return result;
    }
};
}  // namespace

// The drawing holds the same square twice, so a count of 1 shows that the second subpath was
// recognised as a duplicate of the first within a single file.
TEST_F(EpsReaderLater, SquareBackToItsStartIsClosedAndItsDuplicateDropped) {
    Shape shape;
    const QByteArray square = "0 0 m\n10 0 l\n10 10 l\n0 0 l\nf\n";
    ASSERT_TRUE(load(shape, square + square));
    ASSERT_EQ(shape.count(), 1);
    const Spline& s = *shape.spline(0);
    EXPECT_TRUE(s.Closed);
    EXPECT_EQ(xs(s), (std::vector<double>{0, 10, 10})) << "the last knot folded into the first";
    EXPECT_EQ(types(s), (std::vector<int>{Knot::Corner, Knot::Corner, Knot::Corner}));
    // The sides are 10 and 10, and the diagonal from (10, 10) back to (0, 0) is sqrt(200). An open
    // spline through the same three knots would measure only 20.
    EXPECT_NEAR(s.length(), 20 + std::sqrt(200.0), 1e-12) << "the closing segment counts";
    EXPECT_EQ(s.owner(), &shape);
    EXPECT_EQ(s.Name, "Spline");

    // The Shape is deliberately reused: its spline from the first load must still be there to be
    // matched. Loading succeeds even though it adds nothing.
    ASSERT_TRUE(load(shape, square)) << "a later file";
    EXPECT_EQ(shape.count(), 1) << "the Shape's own splines are duplicates too";
}

// Handles pointing in opposite directions make a knot Aligned, while handles at a right angle
// leave it Automatic. A knot without a handle off its point is a Corner, as at the end of the
// third subpath, where the last control point equals the end point (10, 9).
TEST_F(EpsReaderLater, KnotTypesFollowTheHandles) {
    Shape shape;
    ASSERT_TRUE(load(shape,
                     // The knot at (10, 0): handles (-1, 0) and (+1, 0) from it.
                     "0 0 m\n0 1 9 0 10 0 c\n11 0 20 1 20 0 c\n"
                     // The knot at (10, 0): handles (-1, 0) and (0, 1).
                     "0 5 m\n0 6 9 5 10 5 c\n10 6 20 6 20 5 c\n"
                     // The first knot's out handle 1e-7 from its point: off it.
                     "0 9 m\n0.0000001 9 10 9 10 9 c\n"));
    ASSERT_EQ(shape.count(), 3);
    EXPECT_EQ(types(*shape.spline(0)),
              (std::vector<int>{Knot::Automatic, Knot::Aligned, Knot::Automatic}));
    EXPECT_EQ(types(*shape.spline(1)),
              (std::vector<int>{Knot::Automatic, Knot::Automatic, Knot::Automatic}));
    EXPECT_EQ(types(*shape.spline(2)), (std::vector<int>{Knot::Automatic, Knot::Corner}));
}

// The rows lie on both sides of the merge distance 1e-10, for lines and for curves. Each subpath
// starts at (1, 1), away from the knots under test, so that the near point meets the last knot and
// the closing of the subpath plays no part. A merged row keeps only the knots (1, 1) and (0, 0).
TEST_F(EpsReaderLater, KnotsMergeOnlyWithin1e10) {
    const struct {
        const char* name;
        QByteArray drawing;
        int knots;
    } rows[] = {
        {"line 5e-11 from the last knot", "1 1 m\n0 0 l\n0.00000000005 0 l\n", 2},
        {"line 5e-7 from the last knot", "1 1 m\n0 0 l\n0.0000005 0 l\n", 3},
        {"curve ending 5e-11 from the last knot", "1 1 m\n0 0 l\n0 1 1 1 0.00000000005 0 c\n", 2},
        {"curve ending 5e-7 from the last knot", "1 1 m\n0 0 l\n0 1 1 1 0.0000005 0 c\n", 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Shape shape;
        ASSERT_TRUE(load(shape, row.drawing));
        ASSERT_EQ(shape.count(), 1);
        EXPECT_EQ(shape.spline(0)->count(), row.knots);
    }
}

// Both subpaths share their ends and the knot at (10, 0), and differ only in the sign of y at the
// other two knots. The splinesMatch check proves that the pair is a real trap: if it stopped
// matching them, the test would no longer show that the reader compares more finely.
TEST_F(EpsReaderLater, MirroredSubpathIsKept) {
    Shape shape;
    ASSERT_TRUE(load(shape,
                     "0 0 m\n5 1 l\n10 0 l\n15 -1 l\n"
                     "0 0 m\n5 -1 l\n10 0 l\n15 1 l\n"));
    ASSERT_EQ(shape.count(), 2);
    EXPECT_EQ(shape.spline(1)->knotPoint(1).y, -1);
    EXPECT_TRUE(splinesMatch(*shape.spline(0), *shape.spline(1)))
        << "the coarse test would take it for the first";
}

TEST_F(EpsReaderLater, CyrillicFileNameOpens) {
    Shape shape;
    ASSERT_TRUE(load(shape, "0 0 m\n3 4 l\n", true, QString::fromUtf8("контур карты.eps")));
    ASSERT_EQ(shape.count(), 1);
    expectSame(shape.spline(0)->knotPoint(1), {3, 4, 0});
}

// A fault in the drawing makes the load return false, but the line already read from (0, 0) to (1,
// 0) stays in the Shape as one spline.
TEST_F(EpsReaderLater, FailuresKeepWhatWasRead) {
    const struct {
        const char* name;
        QByteArray drawing;
        bool result;
        int splines;
    } rows[] = {
        {"numbers that do not read", "0 0 m\n1 0 l\n2 x l\n", false, 1},
        {"infinite operand", "0 0 m\n1 0 l\n1 inf l\n", false, 1},
        {"line too long", "0 0 m\n1 0 l\n" + QByteArray(300, ' ') + "S\n", false, 1},
        {"comma separator in the user locale", "0 0 m\n1.5 0 l\n", true, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Set for every row, although only the last depends on it: 1.5 must be read with a point
        // even when the user's separator is a comma.
        useSeparator(',');
        Shape shape;
        EXPECT_EQ(load(shape, row.drawing), row.result);
        EXPECT_EQ(shape.count(), row.splines);
    }
    // A file that cannot be opened must leave a Shape that already has content as it was.
    Shape shape;
    shape.addSpline(std::make_unique<Spline>(polyline({{0, 0, 0}, {1, 1, 1}})));
    EXPECT_FALSE(shape.loadEps(dir.path(QStringLiteral("missing.eps"))));
    EXPECT_EQ(shape.count(), 1);
}

TEST_F(EpsReaderLater, FinishingClosesOnEndsEqualInTheirPlane) {
    Shape shape;
    // Neither a null pointer nor a spline with a single knot may add anything to the Shape, hence
    // the count of 0 below.
    shape.finishImportedSpline(nullptr);
    auto single = newPlainSpline();
    single->addPoint({0, 0, 0});
    shape.finishImportedSpline(std::move(single));
    EXPECT_EQ(shape.count(), 0);

    // Ends at z 0 and 5 compared in x and y only: one point, folded.
    auto flat = newPlainSpline();
    // The flag sits on the first point alone. Without the flat comparison the ends would be 5
    // apart and no closing would be expected.
    flat->addPoint({0, 0, 0}, Flag::ComparedFlat);
    flat->addPoint({4, 0, 0});
    flat->addPoint({4, 4, 0});
    flat->addPoint({0, 0, 5});
    shape.finishImportedSpline(std::move(flat));
    ASSERT_EQ(shape.count(), 1);
    EXPECT_TRUE(shape.spline(0)->Closed);
    EXPECT_EQ(shape.spline(0)->count(), 3);
}
