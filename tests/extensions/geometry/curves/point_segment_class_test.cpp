/*
 * Runs a table of points and segments through classifyPointSegment and pointSegmentClass and
 * compares the results with values worked out by hand. A row goes through the first function
 * twice, with and without the two output pointers, and through the second once. The word combines
 * a position along the segment with a side, while the class reduces both to one answer. Input that
 * gives no usable segment or point must yield Degenerate and leave the outputs alone, which the
 * sentinel values make visible.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "extensions/geometry/curves/point_segment_class.h"

namespace {

using namespace SegmentWord;

// These sentinels are preloaded into the outputs and expected back in the Degenerate rows, so a
// write of some other value there fails the comparison. No row may have -99 as a real foot
// coordinate or parameter.
const Point3d kNoFoot(-99, -99, -99);
constexpr double kNoParameter = -99.0;

// One row of the table, with the inputs first and the expected results after them. The word and
// the class are listed separately because the class drops information: (-1, 0.5, 0) against the
// unit x segment gives Before | Left, but the class is just Left.
struct ClassCase {
    const char* what;
    Point3d p, a, b;
    // When true, only x and y decide. For the sloped segment to (1, 0, 1), the foot then has z 0
    // instead of 0.5, though the parameter is 0.5 either way.
    bool flat;
    double tolerance;
    int word;
    int pointClass;
    Point3d foot;      // kNoFoot: left untouched
    double parameter;  // kNoParameter: left untouched
};

TEST(PointSegmentClass, WordsFeetAndClasses) {
    const Point3d o(0, 0, 0), x1(1, 0, 0);
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // clang-format off
    const ClassCase cases[] = {
        {"left, between", {0.5, 1, 0}, o, x1, true, 1e-10,
         Between | Left, PointClass::Left, {0.5, 0, 0}, 0.5},
        {"right, between", {0.5, -1, 0}, o, x1, true, 1e-10,
         Between | Right, PointClass::Right, {0.5, 0, 0}, 0.5},
        {"collinear beyond: the foot is the point", {2, 0, 0}, o, x1, true, 1e-10,
         Beyond | OnLine, PointClass::Beyond, {2, 0, 0}, 2.0},
        {"collinear before", {-1, 0, 0}, o, x1, true, 1e-10,
         Before | OnLine, PointClass::Before, {-1, 0, 0}, -1.0},
        {"side wins over position", {-1, 0.5, 0}, o, x1, true, 1e-10,
         Before | Left, PointClass::Left, {-1, 0, 0}, -1.0},
        {"on the line between", {0.25, 0, 0}, o, x1, true, 1e-10,
         Between | OnLine, PointClass::Between, {0.25, 0, 0}, 0.25},
        {"at the start", {0, 0, 0}, o, x1, true, 1e-10,
         0xa00000, PointClass::AtStart, o, 0.0},
        {"at the end", {1, 0, 0}, o, x1, true, 1e-10,
         0xc00000, PointClass::AtEnd, x1, 1.0},
        {"near the start within the tolerance", {0.0005, 0.0005, 0}, o, x1, true, 0.001,
         0xa00000, PointClass::AtStart, o, 0.0},
        {"within the tolerance of the line: no side", {0.1, 0.0005, 0}, o, x1, true, 0.001,
         Between, PointClass::Between, {0.1, 0, 0}, 0.1},
        {"direction within 0.001 of the segment's: on the line", {0.5, 0.0005, 0}, o, x1, true, 0.001,
         Between | OnLine, PointClass::Between, {0.5, 0.0005, 0}, 0.5},
        {"segment shorter than the tolerance", {1, 1, 0}, o, {1e-11, 0, 0}, true, 1e-10,
         Degenerate, PointClass::None, kNoFoot, kNoParameter},
        {"zero-length segment with tolerance 0", {0, 0, 0}, {1, 1, 0}, {1, 1, 0}, true, 0.0,
         Degenerate, PointClass::None, kNoFoot, kNoParameter},
        {"NaN point", {nan, 0, 0}, o, x1, true, 1e-10,
         Degenerate, PointClass::None, kNoFoot, kNoParameter},
        {"NaN at the start, point at the end", {1, 0, 0}, {0, nan, 0}, x1, true, 1e-10,
         Degenerate, PointClass::None, kNoFoot, kNoParameter},
        {"infinite end", {0.5, 1, 0}, o, {inf, 0, 0}, true, 1e-10,
         Degenerate, PointClass::None, kNoFoot, kNoParameter},
        {"NaN height is no matter in the plan", {0.5, 1, nan}, o, x1, true, 1e-10,
         Between | Left, PointClass::Left, {0.5, 0, 0}, 0.5},
        {"NaN height counts in 3-D", {0.5, 1, nan}, o, x1, false, 1e-10,
         Degenerate, PointClass::None, kNoFoot, kNoParameter},
        // A sloped segment: in the plan the foot keeps a's height, in 3-D it
        // lies on the segment.
        {"sloped, plan", {0.5, 1, 0.5}, o, {1, 0, 1}, true, 1e-10,
         Between | Left, PointClass::Left, {0.5, 0, 0}, 0.5},
        {"sloped, 3-D", {0.5, 1, 0.5}, o, {1, 0, 1}, false, 1e-10,
         Between | Left, PointClass::Left, {0.5, 0, 0.5}, 0.5},
        {"3-D: straight above the line counts as on it", {0.5, 0, 1}, o, x1, false, 1e-10,
         Between | OnLine, PointClass::Between, {0.5, 0, 1}, 0.5},
        {"3-D: a point above the end is not at it", {1, 0, 1}, o, x1, false, 1e-10,
         Between | OnLine, PointClass::Between, {1, 0, 1}, 1.0},
    };
    // clang-format on
    for (const ClassCase& c : cases) {
        // Both outputs start afresh for each row, otherwise a foot left by the row before could
        // hide a missing write or look like a wrong one.
        Point3d foot = kNoFoot;
        double parameter = kNoParameter;
        EXPECT_EQ(classifyPointSegment(c.p, c.a, c.b, c.flat, c.tolerance, &foot, &parameter),
                  c.word)
            << c.what;
        // The outputs are optional, and leaving them out must not change the word.
        EXPECT_EQ(classifyPointSegment(c.p, c.a, c.b, c.flat, c.tolerance), c.word) << c.what;
        EXPECT_EQ(pointSegmentClass(c.p, c.a, c.b, c.flat, c.tolerance), c.pointClass) << c.what;
        // EXPECT_NEAR fails on NaN, so these checks also catch a NaN foot leaking out of a row
        // with NaN input.
        EXPECT_NEAR(foot.x, c.foot.x, 1e-15) << c.what;
        EXPECT_NEAR(foot.y, c.foot.y, 1e-15) << c.what;
        EXPECT_NEAR(foot.z, c.foot.z, 1e-15) << c.what;
        // The parameter is not clamped to 0..1: the point at x = 2 on the unit segment gives 2.0,
        // the one at x = -1 gives -1.0.
        EXPECT_NEAR(parameter, c.parameter, 1e-15) << c.what;
    }
}

}  // namespace
