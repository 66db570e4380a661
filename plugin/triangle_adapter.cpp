// The one file that sees Triangle's header: it defines function-like macros
// (org, dest, mark, ...) and REAL/VOID, so it must not meet host headers.
#include "plugin/triangle_adapter.h"

#include "plugin/added_point_heights.h"
#include "plugin/coincident_points.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <triangle.h>

namespace {

// Any finite double in fixed notation fits: 309 integer digits, a sign, the
// point and the decimals asked for (at most six here).
constexpr int kNumberTextSize = 400;

std::string fixedDecimals(double value, int decimals) {
    char text[kNumberTextSize];
    const auto written = std::to_chars(text, text + kNumberTextSize, value,
                                       std::chars_format::fixed, std::clamp(decimals, 0, 6));
    return std::string(text, written.ptr);
}

// The value Triangle reads back from the switch text: what the limit really is.
double asWritten(double value, int decimals) {
    const std::string text = fixedDecimals(value, decimals);
    double read = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
}

// Heights too: one non-finite height would spread to every point
// interpolated from it.
bool finitePoints(const TriangulationRecord& input) {
    return std::all_of(input.points.begin(), input.points.end(), [](const TriangulationPoint& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    });
}

// Bound on the rounding error of the orientation determinant relative to the
// sum of its two products, as in the exact predicate Triangle starts from.
constexpr double kHalfUlp = std::numeric_limits<double>::epsilon() / 2.0;
constexpr double kOrientationErrorBound = (3.0 + 16.0 * kHalfUlp) * kHalfUlp;

// True when c lies off the line through a and b beyond doubt: the determinant
// is larger than its rounding error, so the library's exact test agrees.
bool certainlyOffLine(const TriangulationPoint& a, const TriangulationPoint& b,
                      const TriangulationPoint& c) {
    const double left = (a.x - c.x) * (b.y - c.y);
    const double right = (a.y - c.y) * (b.x - c.x);
    const double det = left - right;
    // Products of opposite signs (or a zero one) cannot cancel.
    if ((left > 0.0) != (right > 0.0) || left == 0.0 || right == 0.0)
        return det != 0.0;
    return std::fabs(det) > kOrientationErrorBound * std::fabs(left + right);
}

// Three points not on one line exist. Triangle crashes on collinear input
// under a quality switch and makes nothing of it otherwise; doubtful cases
// count as collinear.
bool spansPlane(const std::vector<TriangulationPoint>& points) {
    if (points.size() < 3)
        return false;
    const TriangulationPoint& a = points.front();
    const auto squaredDistance = [&a](const TriangulationPoint& p) {
        return (p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y);
    };
    const TriangulationPoint& b =
        *std::max_element(points.begin(), points.end(),
                          [&](const TriangulationPoint& p, const TriangulationPoint& q) {
                              return squaredDistance(p) < squaredDistance(q);
                          });
    if (squaredDistance(b) == 0.0)
        return false;
    return std::any_of(points.begin(), points.end(),
                       [&](const TriangulationPoint& c) { return certainlyOffLine(a, b, c); });
}

double boundingBoxArea(const std::vector<TriangulationPoint>& points) {
    const auto [minX, maxX] = std::minmax_element(
        points.begin(), points.end(),
        [](const TriangulationPoint& p, const TriangulationPoint& q) { return p.x < q.x; });
    const auto [minY, maxY] = std::minmax_element(
        points.begin(), points.end(),
        [](const TriangulationPoint& p, const TriangulationPoint& q) { return p.y < q.y; });
    return (maxX->x - minX->x) * (maxY->y - minY->y);
}

bool safeForTriangle(const TriangleSwitches& switches, const TriangulationRecord& input) {
    if (!finitePoints(input) || !spansPlane(input.points))
        return false;
    if (switches.maxArea > 0.0) {
        // Triangle exits on an area written as zero.
        const double area = asWritten(switches.maxArea, switches.decimals);
        if (!std::isfinite(area) || area <= 0.0)
            return false;
        if (!(boundingBoxArea(input.points) / area <= kTriangleMaxExpectedTriangles))
            return false;
    }
    return !(switches.minAngle > 0.0 &&
             asWritten(switches.minAngle, switches.decimals) > kTriangleMaxMinAngle);
}

// Triangle reads the numbers of the switch text with strtod, which follows
// the thread's locale; the text is always written with '.'.
class CNumericLocale {
  public:
    CNumericLocale() : previous_(uselocale(cLocale())) {}
    ~CNumericLocale() { uselocale(previous_); }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

  private:
    static locale_t cLocale() {
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
        return locale;
    }
    locale_t previous_;
};

// The library's output record, freed with the library's own free function.
// The hole and region lists are not the output's: Triangle copies the input's
// pointers into it, so freeing them here would free the input's a second time.
struct TriangleOutput {
    triangulateio record{};
    TriangleOutput() = default;
    TriangleOutput(const TriangleOutput&) = delete;
    TriangleOutput& operator=(const TriangleOutput&) = delete;
    ~TriangleOutput() {
        trifree(record.pointlist);
        trifree(record.pointattributelist);
        trifree(record.pointmarkerlist);
        trifree(record.trianglelist);
        trifree(record.triangleattributelist);
        trifree(record.trianglearealist);
        trifree(record.neighborlist);
        trifree(record.segmentlist);
        trifree(record.segmentmarkerlist);
        trifree(record.edgelist);
        trifree(record.edgemarkerlist);
        trifree(record.normlist);
    }
};

TriangulationRecord recordFrom(const triangulateio& out) {
    TriangulationRecord result;
    result.points.resize(static_cast<size_t>(std::max(out.numberofpoints, 0)));
    for (size_t i = 0; i < result.points.size(); ++i) {
        TriangulationPoint& p = result.points[i];
        p.x = out.pointlist[2 * i];
        p.y = out.pointlist[2 * i + 1];
        if (out.pointattributelist && out.numberofpointattributes > 0)
            p.z = out.pointattributelist[i * static_cast<size_t>(out.numberofpointattributes)];
    }
    result.triangles.resize(static_cast<size_t>(std::max(out.numberoftriangles, 0)));
    const size_t corners = static_cast<size_t>(out.numberofcorners);
    for (size_t m = 0; m < result.triangles.size(); ++m) {
        for (size_t k = 0; k < 3; ++k)
            result.triangles[m][k] = out.trianglelist[m * corners + k];
    }
    return result;
}

}  // namespace

void freeTriangulateio(TriangulationRecord& record) {
    record = TriangulationRecord();
}

std::string triangleSwitchText(const TriangleSwitches& switches) {
    std::string text = !switches.planarGraph ? "z" : switches.planarFirst ? "pz" : "zp";
    if (switches.maxArea > 0.0)
        text += 'a' + fixedDecimals(switches.maxArea, switches.decimals);
    if (switches.minAngle > 0.0)
        text += 'q' + fixedDecimals(switches.minAngle, switches.decimals);
    return text + 'Q';
}

namespace {

// One call of the library, the switch text after `prefix`, into `out`.
// Triangle only reads the input arrays; they stay their owner's.
void callTriangle(const char* prefix, const TriangleSwitches& switches, triangulateio& in,
                  TriangleOutput& out) {
    in.numberofcorners = 3;
    out.record.numberofcorners = 3;
    std::string text = prefix + triangleSwitchText(switches);
    CNumericLocale cNumbers;
    triangulate(text.data(), &in, &out.record, nullptr);
}

// The input, already found safe for the library, triangulated from its points.
void triangulatePoints(const TriangleSwitches& switches, const TriangulationRecord& input,
                       TriangleOutput& out) {
    std::vector<double> xy;
    std::vector<double> heights;
    xy.reserve(2 * input.points.size());
    heights.reserve(input.points.size());
    for (const TriangulationPoint& p : input.points) {
        xy.push_back(p.x);
        xy.push_back(p.y);
        heights.push_back(p.z);
    }
    std::vector<int> segments;
    segments.reserve(2 * input.segments.size());
    for (const std::array<int, 2>& s : input.segments) {
        segments.push_back(s[0]);
        segments.push_back(s[1]);
    }
    triangulateio in{};
    in.pointlist = xy.data();
    in.pointattributelist = heights.data();
    in.numberofpoints = static_cast<int>(input.points.size());
    in.numberofpointattributes = 1;
    in.segmentlist = segments.empty() ? nullptr : segments.data();
    in.numberofsegments = static_cast<int>(input.segments.size());
    callTriangle("", switches, in, out);
}

// A triangulation the library made refined under the switches ("r"): its
// points keep their places and numbers, and the points are not triangulated
// a second time.
void refineTriangulation(const TriangleSwitches& switches, const triangulateio& mesh,
                         TriangleOutput& out) {
    triangulateio in{};
    in.pointlist = mesh.pointlist;
    in.pointattributelist = mesh.pointattributelist;
    in.numberofpoints = mesh.numberofpoints;
    in.numberofpointattributes = mesh.numberofpointattributes;
    in.trianglelist = mesh.trianglelist;
    in.numberoftriangles = mesh.numberoftriangles;
    in.segmentlist = mesh.segmentlist;
    in.numberofsegments = mesh.segmentlist ? mesh.numberofsegments : 0;
    callTriangle("r", switches, in, out);
}

}  // namespace

bool runTriangle(const TriangleSwitches& switches, const TriangulationRecord& given,
                 TriangulationRecord& output) {
    if (!safeForTriangle(switches, given))
        return false;
    const CoincidentPointMerge merge(given);
    const TriangulationRecord& input = merge.merged();
    // Under an area or angle limit the library extrapolates the heights of
    // the points it adds; they take their place on the surface of the input
    // triangulated without the limits instead. That triangulation is made
    // first and then refined under the limits, so that the points are
    // triangulated once. Without limits the only added points are segment
    // crossings, interpolated along the segment already.
    TriangulationRecord refined;
    if (switches.maxArea > 0.0 || switches.minAngle > 0.0) {
        TriangleSwitches plain;
        plain.planarGraph = switches.planarGraph;
        TriangleOutput surface;
        triangulatePoints(plain, input, surface);
        TriangleOutput limited;
        refineTriangulation(switches, surface.record, limited);
        refined = recordFrom(limited.record);
        interpolateAddedHeights(recordFrom(surface.record), input.points.size(), refined);
    } else {
        TriangleOutput direct;
        triangulatePoints(switches, input, direct);
        refined = recordFrom(direct.record);
    }
    merge.restoreInputNumbering(given, refined);
    output = std::move(refined);
    return true;
}
