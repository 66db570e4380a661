// Filling a triangulation record from host geometry and a host mesh from a
// triangulation: x and y go to the plane, z rides along as the attribute.
#pragma once

#include "host/math/matrix3.h"
#include "host/scene/bezier_shape.h"
#include "host/scene/mesh.h"
#include "host/scene/mn_mesh.h"
#include "host/scene/poly_shape.h"
#include "plugin/triangle_adapter.h"

// Appends the mesh's vertices, each taken through `tm` (row vector,
// single precision) and widened, after the record's points. With
// `withSegments` also its open edges (a face on one side only, in the
// adjacency edge list's order) as segments between the points just appended;
// an edge that names no vertex of the mesh is left out.
void appendMeshToTriangulateio(TriangulationRecord& record, const Mesh& mesh, const Matrix3& tm,
                               bool withSegments);

// Appends the points of each line of the shape, taken through `tm`, after
// the record's points. With `withSegments` also a segment between each pair
// of consecutive points of a line and, for a closed line of three or more
// points, one from its last point back to its first; a line without points
// adds nothing.
void appendShapeToTriangulateio(TriangulationRecord& record, const PolyShape& shape,
                                const Matrix3& tm, bool withSegments);

// Appends the poly mesh's live vertices, taken through `tm`, after the
// record's points. With `withSegments` also its live border edges (a face on
// one side only) between live vertices, as segments between the points just
// appended; dead vertices are skipped and the segment ends renumbered.
void appendPolyToTriangulateio(TriangulationRecord& record, const MNMesh& mesh, const Matrix3& tm,
                               bool withSegments);

// Appends the knot points of each spline with knots, taken through `tm`,
// after the record's points. With `withSegments` the segments join
// consecutive knots as appendShapeToTriangulateio joins the points of a line.
void appendBezierShapeToTriangulateio(TriangulationRecord& record, const BezierShape& shape,
                                      const Matrix3& tm, bool withSegments);

// Replaces everything the mesh holds (selections and map channels too) by
// the record's points, narrowed to single precision with z from the
// attribute, and its triangles as faces: corners in the record's order, all
// edges visible, smoothing group 1, material id 0.
void meshFromTriangulateio(const TriangulationRecord& record, Mesh& mesh);

// The poly-mesh twin of meshFromTriangulateio: everything the poly mesh held
// is replaced by the record's points as vertices and each triangle as a
// three-corner face (corners in the record's order, smoothing group 1,
// material id 0), with its edges filled in. The triangles must name points
// of the record.
void polyFromTriangulateio(const TriangulationRecord& record, MNMesh& mesh);
