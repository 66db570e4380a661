#include <gtest/gtest.h>

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "host/math/matrix3.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/poly_builders.h"
#include "host/scene/shape_builders.h"
#include "host/script/primitive.h"
#include "plugin/coincident_points.h"
#include "plugin/triangle_adapter.h"
#include "plugin/triangulation_record.h"
#include "tests/plugin/triangulation_measures.h"
#include "tests/scratch_dir.h"

namespace {

using Points = std::vector<TriangulationPoint>;
using Segments = std::vector<std::array<int, 2>>;
using Triangles = std::vector<std::array<int, 3>>;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Point3 pt(double x, double y, double z) {
    return Point3(x, y, z);
}

// Heights on the plane z = x + 2y: linear interpolation keeps added points on it.
TriangulationPoint onPlane(double x, double y) {
    return {x, y, x + 2.0 * y};
}

// A closed run of segments through the points first .. first + n - 1.
Segments ring(int first, int n) {
    Segments segments;
    for (int k = 0; k < n; ++k)
        segments.push_back({first + k, first + (k + 1) % n});
    return segments;
}

TriangulationRecord square(double side, bool withBorder) {
    TriangulationRecord record;
    record.points = {onPlane(0, 0), onPlane(side, 0), onPlane(side, side), onPlane(0, side)};
    if (withBorder)
        record.segments = ring(0, 4);
    return record;
}

// The L of three unit squares: the square [0, 2]² without its upper right quarter.
TriangulationRecord lShape() {
    TriangulationRecord record;
    record.points = {onPlane(0, 0), onPlane(2, 0), onPlane(2, 1),
                     onPlane(1, 1), onPlane(1, 2), onPlane(0, 2)};
    record.segments = ring(0, 6);
    return record;
}

bool samePoints(const Points& a, const Points& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TriangulationPoint& p, const TriangulationPoint& q) {
                          return p.x == q.x && p.y == q.y && p.z == q.z;
                      });
}

TEST(TriangleSwitchText, WritesEachAskedLimitWithSixDecimalsAndAPoint) {
    struct Case {
        TriangleSwitches switches;
        const char* text;
    };
    const Case cases[] = {
        {{}, "zQ"},
        {{false, -1.0, -1.0}, "zQ"},
        {{true, 0.0, 0.0}, "zpQ"},
        {{true, 2.5, 0.0}, "zpa2.500000Q"},
        {{false, 0.0, 20.0}, "zq20.000000Q"},
        {{true, 1e-7, 0.0}, "zpa0.000000Q"},
        // Longer than any fixed buffer of the old size.
        {{true, 1e20, 0.0}, "zpa100000000000000000000.000000Q"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(triangleSwitchText(c.switches), c.text);
}

TEST(RunTriangle, PlainTriangulationKeepsThePointsInOrderWithTheirHeights) {
    TriangulationRecord input = square(1.0, false);
    input.points.push_back(onPlane(0.5, 0.25));
    TriangulationRecord output;
    ASSERT_TRUE(runTriangle({}, input, output));
    EXPECT_TRUE(samePoints(output.points, input.points));
    ASSERT_EQ(output.triangles.size(), 4u);
    for (const auto& t : output.triangles)
        EXPECT_GT(signedArea(output, t), 0.0);
    EXPECT_NEAR(totalArea(output), 1.0, 1e-12);
}

TEST(RunTriangle, AreaLimitAddsPointsWithInterpolatedHeights) {
    const TriangulationRecord input = square(2.0, true);
    TriangulationRecord output;
    ASSERT_TRUE(runTriangle({true, 0.1, 0.0}, input, output));
    EXPECT_GE(output.triangles.size(), 40u);
    for (const auto& t : output.triangles) {
        EXPECT_GT(signedArea(output, t), 0.0);
        EXPECT_LE(signedArea(output, t), 0.1 + 1e-12);
    }
    EXPECT_NEAR(totalArea(output), 4.0, 1e-12);
    ASSERT_GT(output.points.size(), 4u);
    for (const TriangulationPoint& p : output.points) {
        EXPECT_NEAR(p.z, p.x + 2.0 * p.y, 1e-9);
        EXPECT_TRUE(p.x >= 0.0 && p.x <= 2.0 && p.y >= 0.0 && p.y <= 2.0);
    }
}

// Under limits the plain triangulation is refined rather than made again:
// the bounds, crossings and repeated points of the input must come through
// that second pass as they do through one.
TEST(RunTriangle, LimitsRefineThePlainTriangulationWithinItsBounds) {
    TriangulationRecord input = lShape();
    input.points.push_back(onPlane(0.0, 0.0));  // a repeat of the first corner
    input.points.push_back(onPlane(0.2, 0.2));
    input.points.push_back(onPlane(0.8, 1.8));
    input.points.push_back(onPlane(0.2, 1.8));
    input.points.push_back(onPlane(0.8, 0.2));
    input.segments.push_back({7, 8});  // two segments crossing at (0.5, 1)
    input.segments.push_back({9, 10});
    for (const TriangleSwitches& limits :
         {TriangleSwitches{true, 0.02, 0.0}, TriangleSwitches{true, 0.0, 25.0},
          TriangleSwitches{true, 0.05, 30.0}}) {
        SCOPED_TRACE(triangleSwitchText(limits));
        TriangulationRecord output;
        ASSERT_TRUE(runTriangle(limits, input, output));
        EXPECT_TRUE(
            samePoints(Points(output.points.begin(), output.points.begin() + input.points.size()),
                       input.points));
        EXPECT_NEAR(totalArea(output), 3.0, 1e-12);
        for (const auto& t : output.triangles) {
            EXPECT_GT(signedArea(output, t), 0.0);
            if (limits.maxArea > 0.0) {
                EXPECT_LE(signedArea(output, t), limits.maxArea + 1e-12);
            }
            EXPECT_NE(t[0], 6);
            EXPECT_NE(t[1], 6);
            EXPECT_NE(t[2], 6);
        }
        for (const TriangulationPoint& p : output.points)
            EXPECT_NEAR(p.z, p.x + 2.0 * p.y, 1e-9);
    }
}

TEST(RunTriangle, SegmentsBoundTheMeshOnlyUnderThePlanarGraphSwitch) {
    TriangulationRecord output;
    ASSERT_TRUE(runTriangle({}, lShape(), output));
    EXPECT_NEAR(totalArea(output), 3.5, 1e-12);  // the convex hull
    ASSERT_TRUE(runTriangle({true, 0.0, 0.0}, lShape(), output));
    EXPECT_NEAR(totalArea(output), 3.0, 1e-12);  // the concave corner stays open

    // Segments that close nothing off leave no triangle, and that is no failure.
    TriangulationRecord open = lShape();
    open.segments.resize(2);
    ASSERT_TRUE(runTriangle({true, 0.5, 0.0}, open, output));
    EXPECT_TRUE(output.triangles.empty());
}

TEST(RunTriangle, AngleLimitRaisesTheSmallestAngle) {
    // A square with two points close together inside: thin triangles reach them.
    TriangulationRecord input = square(10.0, false);
    input.points.push_back(onPlane(5.0, 5.0));
    input.points.push_back(onPlane(5.2, 5.0));
    TriangulationRecord plain;
    ASSERT_TRUE(runTriangle({}, input, plain));
    EXPECT_LT(smallestAngleDegrees(plain), 12.0);
    TriangulationRecord output;
    ASSERT_TRUE(runTriangle({false, 0.0, 30.0}, input, output));
    EXPECT_GT(output.triangles.size(), plain.triangles.size());
    EXPECT_GE(smallestAngleDegrees(output), 30.0 - 1e-9);
    for (const TriangulationPoint& p : output.points)
        EXPECT_NEAR(p.z, p.x + 2.0 * p.y, 1e-9);
}

// The 5 x 5 grid of the points (i, j) with heights 0, 1 or 2 in a pattern
// with peaks and pits, its border as segments.
TriangulationRecord bumpyGrid() {
    TriangulationRecord record;
    for (int j = 0; j < 5; ++j) {
        for (int i = 0; i < 5; ++i)
            record.points.push_back({double(i), double(j), double((i * 7 + j * 3) % 3)});
    }
    const int border[] = {0, 1, 2, 3, 4, 9, 14, 19, 24, 23, 22, 21, 20, 15, 10, 5};
    for (int k = 0; k < 16; ++k)
        record.segments.push_back({border[k], border[(k + 1) % 16]});
    return record;
}

// The XY triangle of `record` that holds p (a brute-force search), with the
// largest smallest barycentric weight; its corners' heights bound p's.
bool withinCornerHeightsOfAHoldingTriangle(const TriangulationRecord& record,
                                           const TriangulationPoint& p) {
    for (const auto& t : record.triangles) {
        const TriangulationPoint& a = record.points[t[0]];
        const TriangulationPoint& b = record.points[t[1]];
        const TriangulationPoint& c = record.points[t[2]];
        const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        const double wa = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
        const double wb = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
        if (wa < -1e-9 || wb < -1e-9 || wa + wb > 1.0 + 1e-9)
            continue;
        const double lo = std::min({a.z, b.z, c.z}), hi = std::max({a.z, b.z, c.z});
        if (p.z >= lo - 1e-9 && p.z <= hi + 1e-9)
            return true;
    }
    return false;
}

// The library alone extrapolates an added point's height from the triangle
// it refines, so heights leave the input's range; ours stay on the surface
// the input points span.
TEST(AddedPointHeights, StayOnTheSurfaceOfTheInputPoints) {
    // Two close inner points of heights 2 and 0 in a square of corners 0, 2, 0, 2.
    TriangulationRecord closePair;
    closePair.points = {{0, 0, 0}, {10, 0, 2}, {10, 10, 0}, {0, 10, 2}, {5, 5, 2}, {5.2, 5, 0}};
    TriangulationRecord tilted = square(10.0, true);
    tilted.points.push_back(onPlane(5.0, 5.0));
    tilted.points.push_back(onPlane(5.2, 5.0));
    struct Case {
        const char* what;
        TriangulationRecord input;
        TriangleSwitches switches;
        bool planar;
    };
    const Case cases[] = {
        {"bumpy grid, area limit", bumpyGrid(), {true, 0.05, 0.0}, false},
        {"bumpy grid, area and angle limits", bumpyGrid(), {true, 0.2, 30.0}, false},
        {"close pair, angle limit", closePair, {false, 0.0, 33.0}, false},
        {"tilted plane, area limit", tilted, {true, 0.3, 0.0}, true},
        {"tilted plane, angle limit", tilted, {false, 0.0, 33.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TriangulationRecord output;
        ASSERT_TRUE(runTriangle(c.switches, c.input, output));
        ASSERT_GT(output.points.size(), c.input.points.size() + 10);
        EXPECT_TRUE(
            samePoints(Points(output.points.begin(), output.points.begin() + c.input.points.size()),
                       c.input.points));
        TriangulationRecord surface;
        ASSERT_TRUE(runTriangle({c.switches.planarGraph, 0.0, 0.0}, c.input, surface));
        for (size_t i = c.input.points.size(); i < output.points.size(); ++i) {
            const TriangulationPoint& p = output.points[i];
            SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
            EXPECT_TRUE(withinCornerHeightsOfAHoldingTriangle(surface, p));
            if (c.planar) {
                EXPECT_NEAR(p.z, p.x + 2.0 * p.y, 1e-9);
            }
        }
    }
}

TEST(CoincidentPointMerge, KeepsTheFirstPointOfEachPlaceAndRenumbersTheSegments) {
    TriangulationRecord input;
    input.points = {{0, 0, 1}, {1, 0, 2}, {-0.0, 0, 3}, {0, 1, 4}, {1, 0, 5}, {1, 1, 6}};
    input.segments = {{0, 1}, {2, 4}, {0, 2}, {4, 5}, {5, 3}, {3, 6}, {-1, 3}};
    const CoincidentPointMerge merge(input);
    EXPECT_TRUE(samePoints(merge.merged().points, {{0, 0, 1}, {1, 0, 2}, {0, 1, 4}, {1, 1, 6}}));
    // (2, 4) repeats (0, 1); (0, 2) joins a place to itself; the last two
    // name no point.
    EXPECT_EQ(merge.merged().segments, Segments({{0, 1}, {0, 1}, {1, 3}, {3, 2}}));

    // A triangulation of the merged points with one added point (index 4).
    TriangulationRecord output = merge.merged();
    output.points.push_back({0.5, 0.5, 9});
    output.triangles = {{0, 1, 4}, {1, 3, 4}, {3, 2, 4}, {2, 0, 4}};
    merge.restoreInputNumbering(input, output);
    Points expected = input.points;
    expected.push_back({0.5, 0.5, 9});
    EXPECT_TRUE(samePoints(output.points, expected));
    EXPECT_EQ(output.triangles, Triangles({{0, 1, 6}, {1, 5, 6}, {5, 3, 6}, {3, 0, 6}}));
}

// Ten places, each given four times at different heights in a shuffled
// order (enough points that an unstable sort would reorder the repeats):
// each place keeps the height and the index of its first point, and the
// segments take the first point's merged index, as a loop over all earlier
// points finds them.
TEST(CoincidentPointMerge, EveryPlaceKeepsItsFirstPointAmongManyRepeats) {
    TriangulationRecord input;
    std::mt19937 random(7);
    std::vector<int> places;
    for (int place = 0; place < 10; ++place)
        places.insert(places.end(), 4, place);
    std::shuffle(places.begin(), places.end(), random);
    for (size_t i = 0; i < places.size(); ++i) {
        // Places on a line and off it; x of place 0 is 0 or -0 by turns.
        const double x = places[i] == 0 && i % 2 ? -0.0 : places[i] % 5;
        input.points.push_back({x, static_cast<double>(places[i] / 5), static_cast<double>(i)});
        if (i > 0)
            input.segments.push_back({static_cast<int>(i) - 1, static_cast<int>(i)});
    }
    Points expectedPoints;
    std::vector<int> mergedIndex(input.points.size());
    for (size_t i = 0; i < input.points.size(); ++i) {
        size_t first = 0;
        while (input.points[first].x != input.points[i].x ||
               input.points[first].y != input.points[i].y)
            ++first;
        if (first == i) {
            mergedIndex[i] = static_cast<int>(expectedPoints.size());
            expectedPoints.push_back(input.points[i]);
        } else {
            mergedIndex[i] = mergedIndex[first];
        }
    }
    Segments expectedSegments;
    for (const auto& s : input.segments) {
        const std::array<int, 2> ends{mergedIndex[static_cast<size_t>(s[0])],
                                      mergedIndex[static_cast<size_t>(s[1])]};
        if (ends[0] != ends[1])
            expectedSegments.push_back(ends);
    }
    const CoincidentPointMerge merge(input);
    ASSERT_EQ(expectedPoints.size(), 10u);
    EXPECT_TRUE(samePoints(merge.merged().points, expectedPoints));
    EXPECT_EQ(merge.merged().segments, expectedSegments);
}

// Triangle handed a repeated point with segments reads memory it never set
// while inserting them (a crash, or a wrong mesh): two triangles touching at
// a corner, one triangle twice, and a mesh whose two faces use two vertices
// at one place. The repeat's height differs from its first point's, which
// is the one kept: every height used stays 0.
TEST(RunTriangle, PointsAtOnePlaceReachTheLibraryOnce) {
    TriangulationRecord touching;
    touching.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 5}, {2, 0, 0}, {2, 1, 0}};
    touching.segments = ring(0, 3);
    for (const auto& s : ring(3, 3))
        touching.segments.push_back(s);
    TriangulationRecord twice;
    twice.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 7}, {1, 0, 7}, {0, 1, 7}};
    twice.segments = touching.segments;
    TriangulationRecord sharedPlace;
    sharedPlace.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 3}, {1, 1, 0}};
    sharedPlace.segments = {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 2}, {2, 3}};
    struct Case {
        const char* what;
        const TriangulationRecord& input;
        double area;
        std::vector<int> repeats;
    };
    const Case cases[] = {
        {"touching triangles", touching, 1.0, {3}},
        {"one triangle twice", twice, 0.5, {3, 4, 5}},
        {"two faces at one place", sharedPlace, 1.0, {3}},
    };
    for (const Case& c : cases) {
        for (const TriangleSwitches& switches :
             {TriangleSwitches{true, 0.0, 0.0}, TriangleSwitches{true, 0.1, 0.0},
              TriangleSwitches{true, 0.0, 25.0}}) {
            SCOPED_TRACE(std::string(c.what) + ", " + triangleSwitchText(switches));
            TriangulationRecord output;
            ASSERT_TRUE(runTriangle(switches, c.input, output));
            EXPECT_TRUE(samePoints(
                Points(output.points.begin(), output.points.begin() + c.input.points.size()),
                c.input.points));
            EXPECT_NEAR(totalArea(output), c.area, 1e-12);
            for (const auto& t : output.triangles) {
                EXPECT_GT(signedArea(output, t), 0.0);
                for (const int v : t) {
                    EXPECT_EQ(std::count(c.repeats.begin(), c.repeats.end(), v), 0) << v;
                    EXPECT_EQ(output.points[v].z, 0.0) << v;
                }
            }
        }
    }
}

// Every row would end the process (exit or crash), hang it or exhaust its
// memory inside the library; all run in this one process.
TEST(RunTriangle, RefusesWhatTheLibraryCannotSurviveAndLeavesTheOutputAlone) {
    struct Case {
        const char* what;
        Points points;
        TriangleSwitches switches;
        bool accepted;
    };
    const Points unit = square(1.0, false).points;
    const Points collinear = {onPlane(0, 0), onPlane(1, 1), onPlane(2, 2), onPlane(3, 3)};
    const Points wide = square(1000.0, false).points;
    const Case cases[] = {
        {"x not a number", {onPlane(0, 0), onPlane(1, 0), {kNaN, 1, 0}}, {}, false},
        {"infinite y", {onPlane(0, 0), onPlane(1, 0), {0, kInf, 0}}, {}, false},
        {"height not a number", {onPlane(0, 0), onPlane(1, 0), {0, 1, kNaN}}, {}, false},
        {"infinite height", {onPlane(0, 0), onPlane(1, 0), {0, 1, -kInf}}, {}, false},
        {"two points", {onPlane(0, 0), onPlane(1, 0)}, {}, false},
        {"three points, two distinct", {onPlane(0, 0), onPlane(1, 0), onPlane(1, 0)}, {}, false},
        {"all on one point", {onPlane(1, 1), onPlane(1, 1), onPlane(1, 1)}, {}, false},
        {"collinear under an angle limit", collinear, {false, 0.0, 20.0}, false},
        {"collinear, plain", collinear, {}, false},
        {"area written as zero", unit, {true, 4e-7, 0.0}, false},
        {"infinite area", unit, {true, kInf, 0.0}, false},
        {"angle above the bound", unit, {false, 0.0, 34.5}, false},
        {"infinite angle", unit, {false, 0.0, kInf}, false},
        {"area asking for 1e8 triangles", wide, {true, 0.01, 0.0}, false},
        // What lies just inside the bounds is triangulated.
        {"nearly flat triangle", {onPlane(0, 0), onPlane(1, 0), onPlane(2, 1e-9)}, {}, true},
        {"nearly flat, angle limit",
         {onPlane(0, 0), onPlane(1, 0), onPlane(2, 1e-9)},
         {false, 0.0, 20.0},
         true},
        {"angle at the bound", unit, {false, 0.0, 34.0}, true},
        {"area asking for 1e4 triangles", wide, {true, 100.0, 0.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TriangulationRecord input;
        input.points = c.points;
        input.segments = ring(0, static_cast<int>(c.points.size()));
        TriangulationRecord output = square(7.0, false);
        output.triangles = {{0, 1, 2}};
        const bool accepted = runTriangle(c.switches, input, output);
        EXPECT_EQ(accepted, c.accepted);
        if (accepted) {
            EXPECT_FALSE(output.triangles.empty());
        } else {
            EXPECT_TRUE(samePoints(output.points, square(7.0, false).points));
            EXPECT_EQ(output.triangles, Triangles({{0, 1, 2}}));
        }
    }
}

// A locale whose decimal mark is a comma, built with localedef in the test's
// own folder; null where this system cannot build one.
locale_t commaLocale() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(kalderTestScratch) / "locale";
    fs::create_directories(folder);
    std::ofstream(folder / "comma.src") << "LC_NUMERIC\ndecimal_point \"<U002C>\"\n"
                                           "thousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n";
    const std::string command = "localedef -c -i '" + (folder / "comma.src").string() +
                                "' -f UTF-8 '" + (folder / "comma").string() + "' >/dev/null 2>&1";
    // localedef warns about the categories the source leaves out; the locale
    // is there all the same, which newlocale tells.
    (void)std::system(command.c_str());
    setenv("LOCPATH", folder.string().c_str(), 1);
    locale_t locale;
    {
#ifdef __SANITIZE_ADDRESS__
        // The C library keeps the search path it splits LOCPATH into.
        __lsan::ScopedDisabler libraryKeepsThePath;
#endif
        locale = newlocale(LC_NUMERIC_MASK, "comma", locale_t(0));
    }
    unsetenv("LOCPATH");
    return locale;
}

TEST(RunTriangle, ReadsItsLimitsWithAPointUnderACommaLocale) {
    const locale_t comma = commaLocale();
    if (!comma)
        GTEST_SKIP() << "no comma locale can be built here";
    const locale_t previous = uselocale(comma);
    const bool commaReads = std::strtod("0.5", nullptr) == 0.0;
    TriangulationRecord output;
    // Read in this locale, "a0.500000" would be an area of 0, and Triangle
    // would end the process.
    const bool accepted = runTriangle({true, 0.5, 0.0}, square(2.0, true), output);
    const std::string text = triangleSwitchText({true, 0.5, 0.0});
    uselocale(previous);
    freelocale(comma);
    ASSERT_TRUE(commaReads) << "the locale does not use a decimal comma";
    EXPECT_EQ(text, "zpa0.500000Q");
    ASSERT_TRUE(accepted);
    EXPECT_GE(output.triangles.size(), 8u);
    for (const auto& t : output.triangles)
        EXPECT_LE(signedArea(output, t), 0.5 + 1e-12);
}

TEST(TriangulationRecord, AppendMeshAddsVerticesAfterThePointsAndOpenEdgesAsSegments) {
    // Two triangles on the edge 1-2: its four other edges are open.
    Mesh mesh =
        meshFromLists({pt(0, 0, 1), pt(1, 0, 2), pt(0, 1, 3), pt(1, 1, 4)}, {{0, 1, 2}, {1, 3, 2}});
    TriangulationRecord record;
    record.points = {onPlane(-1, -1), onPlane(-2, -1)};
    record.segments = {{0, 1}};
    const Matrix3 moved = TransMatrix(pt(10, 0, 0));

    appendMeshToTriangulateio(record, mesh, moved, false);
    EXPECT_TRUE(samePoints(
        record.points,
        {onPlane(-1, -1), onPlane(-2, -1), {10, 0, 1}, {11, 0, 2}, {10, 1, 3}, {11, 1, 4}}));
    EXPECT_EQ(record.segments, Segments({{0, 1}}));

    freeTriangulateio(record);
    EXPECT_TRUE(record.points.empty() && record.segments.empty() && record.triangles.empty());
    record.points = {onPlane(-1, -1), onPlane(-2, -1)};
    appendMeshToTriangulateio(record, mesh, Matrix3(), true);
    EXPECT_EQ(record.segments, Segments({{2, 3}, {4, 2}, {3, 5}, {5, 4}}));

    // A face on a vertex the mesh does not have gives no segment to it: it
    // would name a point of whatever comes next.
    mesh.faces[1].v[1] = 9;
    freeTriangulateio(record);
    appendMeshToTriangulateio(record, mesh, Matrix3(), true);
    EXPECT_EQ(record.segments, Segments({{0, 1}, {2, 0}}));
}

TEST(TriangulationRecord, AppendShapeJoinsThePointsOfEachLine) {
    const auto line = [](std::vector<Point3> points, bool closed) {
        PolyLine result;
        for (const Point3& p : points)
            result.pts.push_back({p});
        result.closed = closed;
        return result;
    };
    PolyShape shape;
    shape.lines = {
        line({pt(0, 0, 5), pt(1, 0, 5), pt(1, 1, 5)}, false),  // points 1-3
        line({}, true),                                        // nothing, no segment
        line({pt(2, 0, 0), pt(3, 0, 0), pt(3, 1, 0)}, true),   // points 4-6
        line({pt(5, 5, 0), pt(6, 5, 0)}, true),                // points 7-8: one segment
        line({pt(9, 9, 0)}, true),                             // point 9: no segment
    };
    TriangulationRecord record;
    record.points = {onPlane(-1, -1)};
    appendShapeToTriangulateio(record, shape, TransMatrix(pt(0, 0, 1)), true);
    ASSERT_EQ(record.points.size(), 10u);
    EXPECT_TRUE(samePoints({record.points[1], record.points[9]}, {{0, 0, 6}, {9, 9, 1}}));
    EXPECT_EQ(record.segments, Segments({{1, 2}, {2, 3}, {4, 5}, {5, 6}, {6, 4}, {7, 8}}));

    record = TriangulationRecord();
    appendShapeToTriangulateio(record, shape, Matrix3(), false);
    EXPECT_EQ(record.points.size(), 9u);
    EXPECT_TRUE(record.segments.empty());
}

TEST(TriangulationGatherers, BezierKnotsJoinAsLinePointsDo) {
    const BezierShape shape = shapeFromPointLists(
        {{pt(0, 0, 5), pt(1, 0, 5), pt(1, 1, 5)}, {}, {pt(5, 5, 0), pt(6, 5, 0)}}, true);
    TriangulationRecord record;
    record.points = {onPlane(-1, -1)};
    appendBezierShapeToTriangulateio(record, shape, TransMatrix(pt(0, 0, 1)), true);
    ASSERT_EQ(record.points.size(), 6u);
    EXPECT_TRUE(samePoints({record.points[1], record.points[5]}, {{0, 0, 6}, {6, 5, 1}}));
    // A closed spline of two knots has no closing segment of its own.
    EXPECT_EQ(record.segments, Segments({{1, 2}, {2, 3}, {3, 1}, {4, 5}}));
}

TEST(TriangulationGatherers, PolyGathersLiveVerticesAndBorderEdges) {
    // Two quads side by side, and a dead face on a dead vertex 0 with its
    // dead edges, as an edit leaves them: points follow without a gap.
    MNMesh mesh = polyFromLists(
        {pt(3, 3, 6), pt(0, 0, 0), pt(1, 0, 1), pt(2, 0, 2), pt(0, 1, 3), pt(1, 1, 4), pt(2, 1, 5)},
        {{1, 2, 5, 4}, {2, 3, 6, 5}, {3, 0, 6}});
    mesh.f[2].SetFlag(MN_DEAD);
    mesh.v[0].flags |= MN_DEAD;
    for (MNEdge& edge : mesh.e) {
        if (edge.v1 == 0 || edge.v2 == 0)
            edge.flags |= MN_DEAD;
        if (edge.f2 == 2)
            edge.f2 = -1;
    }
    TriangulationRecord record;
    record.points = {onPlane(-1, -1)};
    appendPolyToTriangulateio(record, mesh, TransMatrix(pt(10, 0, 0)), true);
    ASSERT_EQ(record.points.size(), 7u);
    EXPECT_TRUE(samePoints({record.points[1], record.points[6]}, {{10, 0, 0}, {12, 1, 5}}));
    // The six border edges of the two quads, and no edge of the middle one.
    std::vector<std::array<int, 2>> undirected;
    for (auto segment : record.segments)
        undirected.push_back({std::min(segment[0], segment[1]), std::max(segment[0], segment[1])});
    std::sort(undirected.begin(), undirected.end());
    EXPECT_EQ(undirected, Segments({{1, 2}, {1, 4}, {2, 3}, {3, 6}, {4, 5}, {5, 6}}));
}

TEST(TriangulationRecord, MeshFromTriangulateioReplacesAllTheMeshHeld) {
    Mesh mesh = planeGrid(2.0f, 2.0f, 2, 2);
    mesh.faceSel.Set(3);
    mesh.setMapSupport(1);
    mesh.faces[0].setMatID(4);
    TriangulationRecord record;
    record.points = {{0, 0, 0.5}, {1, 0, 1.5}, {0, 1, 2.5}, {1, 1, 3.5}};
    record.triangles = {{0, 1, 3}, {0, 3, 2}};
    meshFromTriangulateio(record, mesh);
    ASSERT_EQ(mesh.getNumVerts(), 4);
    EXPECT_EQ(mesh.getVert(3), Point3(1.0f, 1.0f, 3.5f));
    ASSERT_EQ(mesh.getNumFaces(), 2);
    EXPECT_EQ(mesh.faces[1].v[1], 3u);
    for (const Face& face : mesh.faces) {
        EXPECT_EQ(face.flags & EDGE_ALL, EDGE_ALL);
        EXPECT_EQ(face.smGroup, 1u);
        EXPECT_EQ(face.getMatID(), 0);
    }
    EXPECT_EQ(mesh.faceSel.NumberSet(), 0);
    EXPECT_EQ(mesh.getNumMaps(), 0);
}

TEST(TriangulationRecord, PolyFromTriangulateioMakesEachTriangleAThreeCornerFace) {
    MNMesh mesh;
    mesh.SetFromTri(planeGrid(2.0f, 2.0f, 2, 2));
    mesh.f[2].SetFlag(MN_SEL);
    mesh.f[0].material = 4;
    TriangulationRecord record;
    record.points = {{0, 0, 0.5}, {1, 0, 1.5}, {0, 1, 2.5}, {1, 1, 1.0 / 3.0}};
    record.triangles = {{0, 1, 3}, {0, 3, 2}};
    polyFromTriangulateio(record, mesh);
    ASSERT_EQ(mesh.numv(), 4);
    EXPECT_EQ(mesh.v[3].p, Point3(1.0f, 1.0f, static_cast<float>(1.0 / 3.0)));
    EXPECT_EQ(mesh.v[1].p, Point3(1.0f, 0.0f, 1.5f));
    ASSERT_EQ(mesh.numf(), 2);
    EXPECT_EQ(mesh.f[0].vtx, std::vector<int>({0, 1, 3}));
    EXPECT_EQ(mesh.f[1].vtx, std::vector<int>({0, 3, 2}));
    for (const MNFace& face : mesh.f) {
        EXPECT_EQ(face.smGroup, 1u);
        EXPECT_EQ(face.material, 0);
        EXPECT_EQ(face.flags, 0u);
        EXPECT_EQ(face.edg.size(), 3u);
    }
    // Four border edges and the diagonal, which both faces share.
    ASSERT_EQ(mesh.nume(), 5);
    int shared = 0;
    for (const MNEdge& edge : mesh.e) {
        if (edge.f1 >= 0 && edge.f2 >= 0) {
            ++shared;
            EXPECT_EQ(std::min(edge.v1, edge.v2), 0);
            EXPECT_EQ(std::max(edge.v1, edge.v2), 3);
        }
    }
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(mesh.MNum(), 0);
}

}  // namespace
