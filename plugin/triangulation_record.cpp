#include "plugin/triangulation_record.h"

#include "host/scene/adj_edge_list.h"

namespace {

void appendPoint(TriangulationRecord& record, const Point3& p, const Matrix3& tm) {
    const Point3 q = p * tm;
    record.points.push_back({q.x, q.y, q.z});
}

}  // namespace

void appendMeshToTriangulateio(TriangulationRecord& record, const Mesh& mesh, const Matrix3& tm,
                               bool withSegments) {
    const int base = static_cast<int>(record.points.size());
    for (const Point3& p : mesh.verts)
        appendPoint(record, p, tm);
    if (!withSegments)
        return;
    const auto isVertex = [&mesh](std::uint32_t v) {
        return v < static_cast<std::uint32_t>(mesh.getNumVerts());
    };
    for (const MEdge& edge : AdjEdgeList(mesh).edges) {
        // An out-of-range end would name another geometry's point.
        if (edge.f[1] == UNDEFINED && isVertex(edge.v[0]) && isVertex(edge.v[1])) {
            record.segments.push_back(
                {base + static_cast<int>(edge.v[0]), base + static_cast<int>(edge.v[1])});
        }
    }
}

void appendShapeToTriangulateio(TriangulationRecord& record, const PolyShape& shape,
                                const Matrix3& tm, bool withSegments) {
    for (const PolyLine& line : shape.lines) {
        const int base = static_cast<int>(record.points.size());
        const int n = line.numPts();
        for (const PolyPt& point : line.pts)
            appendPoint(record, point.p, tm);
        if (!withSegments)
            continue;
        for (int k = 0; k + 1 < n; ++k)
            record.segments.push_back({base + k, base + k + 1});
        // One or two points have no closing segment of their own: it would
        // join a point to itself or repeat the line's one segment.
        if (line.closed && n >= 3)
            record.segments.push_back({base + n - 1, base});
    }
}

void meshFromTriangulateio(const TriangulationRecord& record, Mesh& mesh) {
    mesh = Mesh();
    mesh.setNumVerts(static_cast<int>(record.points.size()));
    mesh.setNumFaces(static_cast<int>(record.triangles.size()));
    for (size_t i = 0; i < record.points.size(); ++i) {
        const TriangulationPoint& p = record.points[i];
        mesh.verts[i] = Point3(p.x, p.y, p.z);
    }
    for (size_t m = 0; m < record.triangles.size(); ++m) {
        Face& face = mesh.faces[m];
        face.setVerts(record.triangles[m][0], record.triangles[m][1], record.triangles[m][2]);
        face.smGroup = 1;
    }
}
