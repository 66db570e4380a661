/*
 * Makes one call to Triangle and hands its point, height and triangle arrays to a
 * DirectTriangulation, which owns them from then on. The float overload splits the x, y, z triples
 * into plane coordinates and heights, then forwards to the double one. Pass a fresh output object
 * each time, since its pointers are overwritten without being freed.
 */
#include "bench/triangle_direct.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <triangle.h>

DirectTriangulation::~DirectTriangulation() {
    trifree(points);
    trifree(heights);
    trifree(triangles);
}

void triangulateDirectly(const std::vector<float>& xyz, const char* switches,
                         DirectTriangulation& out) {
    const size_t n = xyz.size() / 3;
    std::vector<double> xy(2 * n), heights(n);
    for (size_t i = 0; i < n; ++i) {
        xy[2 * i] = xyz[3 * i];
        xy[2 * i + 1] = xyz[3 * i + 1];
        heights[i] = xyz[3 * i + 2];
    }
    triangulateDirectly(xy, heights, switches, out);
}

void triangulateDirectly(const std::vector<double>& xy, const std::vector<double>& heights,
                         const char* switches, DirectTriangulation& out) {
    const size_t n = xy.size() / 2;
    triangulateio in{};
    in.numberofpoints = static_cast<int>(n);
    // The height travels as a point attribute, which Triangle interpolates for points it adds
    // itself.
    in.numberofpointattributes = 1;
    in.pointlist = static_cast<double*>(std::malloc(2 * n * sizeof(double)));
    in.pointattributelist = static_cast<double*>(std::malloc(n * sizeof(double)));
    std::copy(xy.begin(), xy.end(), in.pointlist);
    std::copy(heights.begin(), heights.end(), in.pointattributelist);
    in.numberofcorners = 3;
    // Null output pointers tell Triangle to allocate the arrays itself.
    triangulateio result{};
    std::string text = switches;
    triangulate(text.data(), &in, &result, nullptr);
    std::free(in.pointlist);
    std::free(in.pointattributelist);
    trifree(result.pointmarkerlist);
    trifree(result.segmentlist);
    trifree(result.segmentmarkerlist);
    out.pointCount = result.numberofpoints;
    out.triangleCount = result.numberoftriangles;
    out.points = result.pointlist;
    out.heights = result.pointattributelist;
    out.triangles = result.trianglelist;
}
