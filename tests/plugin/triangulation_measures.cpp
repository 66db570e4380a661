/*
 * Measures triangulations by their x and y alone, ignoring heights. recordOf turns a mesh into the
 * record form, which the area and angle functions then read. Point lookups use at(), so an index
 * outside the point list throws instead of reading past it.
 */
#include "tests/plugin/triangulation_measures.h"

#include <algorithm>
#include <cmath>

#include "geometry/math/angles.h"

double signedArea(const TriangulationRecord& record, const std::array<int, 3>& triangle) {
    const TriangulationPoint& a = record.points.at(triangle[0]);
    const TriangulationPoint& b = record.points.at(triangle[1]);
    const TriangulationPoint& c = record.points.at(triangle[2]);
    return 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// Triangles of opposite winding cancel here, so a flipped one lowers the sum.
double totalArea(const TriangulationRecord& record) {
    double sum = 0.0;
    for (const auto& triangle : record.triangles)
        sum += signedArea(record, triangle);
    return sum;
}

double smallestAngleDegrees(const TriangulationRecord& record) {
    double smallest = 180.0;
    for (const auto& t : record.triangles) {
        for (int k = 0; k < 3; ++k) {
            const TriangulationPoint& o = record.points.at(t[k]);
            const TriangulationPoint& p = record.points.at(t[(k + 1) % 3]);
            const TriangulationPoint& q = record.points.at(t[(k + 2) % 3]);
            // atan2 of the absolute cross product and the dot product gives 0 to 180 degrees
            // without normalising: for (1, 0) and (0, 1) it is atan2(1, 0), 90 degrees. A
            // zero-length side gives 0.
            const double angle =
                std::atan2(std::fabs((p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x)),
                           (p.x - o.x) * (q.x - o.x) + (p.y - o.y) * (q.y - o.y));
            smallest = std::min(smallest, angle * Angle::kDegreesPerRadian);
        }
    }
    return smallest;
}

TriangulationRecord recordOf(const Mesh& mesh) {
    TriangulationRecord record;
    for (const Point3& p : mesh.verts)
        record.points.push_back({p.x, p.y, p.z});
    for (const Face& f : mesh.faces) {
        record.triangles.push_back(
            {static_cast<int>(f.v[0]), static_cast<int>(f.v[1]), static_cast<int>(f.v[2])});
    }
    return record;
}
