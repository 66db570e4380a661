// Our side of the Triangle library: a record of points, segments and
// triangles that we own, and one guarded call of the library on it. Triangle's
// own header defines macros that clash with other code, so only
// triangle_adapter.cpp includes it; everything else goes through this header.
#pragma once

#include <array>
#include <string>
#include <vector>

// One input or output point: x and y place it in the plane; z rides along as
// the point's one attribute, which Triangle interpolates for points it adds.
struct TriangulationPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Points with the segments between them (pairs of point indices, from 0) and
// the triangles made of them (three point indices, from 0, anticlockwise).
struct TriangulationRecord {
    std::vector<TriangulationPoint> points;
    std::vector<std::array<int, 2>> segments;
    std::vector<std::array<int, 3>> triangles;
};

// Releases the record's arrays and leaves it empty, ready to be filled again.
void freeTriangulateio(TriangulationRecord& record);

// What Triangle is asked for beyond a plain triangulation of the points.
struct TriangleSwitches {
    // The segments bound the mesh and stay edges of it ("p"); triangles outside
    // every closed run of segments are removed.
    bool planarGraph = false;
    // Largest triangle area ("a"), used when above 0.
    double maxArea = 0.0;
    // Smallest triangle angle in degrees ("q"), used when above 0.
    double minAngle = 0.0;
    // How the text is written: decimals of the limits, and "pz" rather than
    // "zp" in front. The library reads both alike; the limits it works to are
    // the numbers as written.
    int decimals = 6;
    bool planarFirst = false;
};

// Triangle cannot promise to finish when asked for smallest angles above this
// (degrees); larger angles are refused.
constexpr double kTriangleMaxMinAngle = 34.0;
// The most triangles an area limit may ask for, reckoned as the points' XY
// bounding-box area over the largest triangle area; above it Triangle would
// run out of memory, and the call is refused.
constexpr double kTriangleMaxExpectedTriangles = 1e7;

// The switch text: "z" (numbered from 0), then "p", "a<area>" and "q<angle>" as
// asked, then "Q" (quiet); numbers in fixed notation with `decimals` decimals
// in the C locale ('.' as the decimal mark), e.g. "zpa2.500000Q", or with
// `planarFirst` and three decimals "pzq25.000Q".
std::string triangleSwitchText(const TriangleSwitches& switches);

// Triangulates the input's points in XY (the segments are used only with
// `planarGraph`) into `output`: its points are the input's followed by any
// the library adds, its triangles number them from 0. A point at the XY
// place of an earlier one is merged into it before the library sees it
// (CoincidentPointMerge: the first keeps its height, segments move to it):
// the repeat stays in the output but no triangle uses it. Returns false, leaving
// `output` untouched and without calling the library, for input that would
// make Triangle end the process, crash or not return: a non-finite x or y,
// fewer than three distinct points or all points on one line, an area limit
// that is infinite or is written as zero, a smallest angle above
// kTriangleMaxMinAngle, or an area limit that would need more than
// kTriangleMaxExpectedTriangles triangles, or a non-finite height. Under an
// area or angle limit the input points keep their heights and each added
// point takes the height of its place on the input triangulated without the
// limits (see interpolateAddedHeights), so heights stay within the range of
// the input's and planes stay planar. An output without triangles (all
// removed by the segments) is still a success. Numbers are read in the C
// locale whatever locale the process or thread has set.
bool runTriangle(const TriangleSwitches& switches, const TriangulationRecord& input,
                 TriangulationRecord& output);
