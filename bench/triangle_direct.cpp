#include "bench/triangle_direct.h"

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
    triangulateio in{};
    in.numberofpoints = static_cast<int>(n);
    in.numberofpointattributes = 1;
    in.pointlist = static_cast<double*>(std::malloc(2 * n * sizeof(double)));
    in.pointattributelist = static_cast<double*>(std::malloc(n * sizeof(double)));
    for (size_t i = 0; i < n; ++i) {
        in.pointlist[2 * i] = xyz[3 * i];
        in.pointlist[2 * i + 1] = xyz[3 * i + 1];
        in.pointattributelist[i] = xyz[3 * i + 2];
    }
    in.numberofcorners = 3;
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
