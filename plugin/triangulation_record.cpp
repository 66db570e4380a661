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

namespace {

// The segments along a run of n points from `base`, closed back to its first
// point when `closed`. One or two points have no closing segment of their
// own: it would join a point to itself or repeat the run's one segment.
void appendRun(TriangulationRecord& record, int base, int n, bool closed) {
    for (int k = 0; k + 1 < n; ++k)
        record.segments.push_back({base + k, base + k + 1});
    if (closed && n >= 3)
        record.segments.push_back({base + n - 1, base});
}

}  // namespace

void appendShapeToTriangulateio(TriangulationRecord& record, const PolyShape& shape,
                                const Matrix3& tm, bool withSegments) {
    for (const PolyLine& line : shape.lines) {
        const int base = static_cast<int>(record.points.size());
        for (const PolyPt& point : line.pts)
            appendPoint(record, point.p, tm);
        if (withSegments)
            appendRun(record, base, line.numPts(), line.closed);
    }
}

void appendBezierShapeToTriangulateio(TriangulationRecord& record, const BezierShape& shape,
                                      const Matrix3& tm, bool withSegments) {
    for (int i = 0; i < shape.SplineCount(); ++i) {
        const Spline3D& spline = *shape.GetSpline(i);
        const int base = static_cast<int>(record.points.size());
        const int n = spline.KnotCount();
        for (int k = 0; k < n; ++k)
            appendPoint(record, spline.GetKnotPoint(k), tm);
        if (withSegments)
            appendRun(record, base, n, spline.Closed());
    }
}

void appendPolyToTriangulateio(TriangulationRecord& record, const MNMesh& mesh, const Matrix3& tm,
                               bool withSegments) {
    // The record index of each live vertex; -1 for dead ones.
    std::vector<int> pointOf(mesh.v.size(), -1);
    for (size_t i = 0; i < mesh.v.size(); ++i) {
        if (mesh.v[i].GetFlag(MN_DEAD))
            continue;
        pointOf[i] = static_cast<int>(record.points.size());
        appendPoint(record, mesh.v[i].p, tm);
    }
    if (!withSegments)
        return;
    const auto pointFor = [&pointOf](int v) {
        return v >= 0 && static_cast<size_t>(v) < pointOf.size() ? pointOf[v] : -1;
    };
    for (const MNEdge& edge : mesh.e) {
        const int a = pointFor(edge.v1);
        const int b = pointFor(edge.v2);
        const bool border = (edge.f1 < 0) != (edge.f2 < 0);
        if (!edge.GetFlag(MN_DEAD) && border && a >= 0 && b >= 0)
            record.segments.push_back({a, b});
    }
}

namespace {

// A vertex of either mesh kind: the point narrowed, z from its attribute.
Point3 vertexAt(const TriangulationPoint& p) {
    return Point3(p.x, p.y, p.z);
}

}  // namespace

void meshFromTriangulateio(const TriangulationRecord& record, Mesh& mesh) {
    mesh = Mesh();
    mesh.setNumVerts(static_cast<int>(record.points.size()));
    for (size_t i = 0; i < record.points.size(); ++i)
        mesh.verts[i] = vertexAt(record.points[i]);
    mesh.setNumFaces(static_cast<int>(record.triangles.size()));
    for (size_t m = 0; m < record.triangles.size(); ++m) {
        Face& face = mesh.faces[m];
        face.setVerts(record.triangles[m][0], record.triangles[m][1], record.triangles[m][2]);
        face.smGroup = 1;
    }
}

void polyFromTriangulateio(const TriangulationRecord& record, MNMesh& mesh) {
    mesh = MNMesh();
    mesh.v.reserve(record.points.size());
    for (const TriangulationPoint& p : record.points)
        mesh.NewVert(vertexAt(p));
    for (const std::array<int, 3>& t : record.triangles)
        mesh.NewFace({t[0], t[1], t[2]}, 0, 1);
    // The edges are the poly's topology, which its edits need.
    mesh.FillInMesh();
}
