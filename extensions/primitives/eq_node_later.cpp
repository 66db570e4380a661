// eqNode of releases from 22000 on: besides the boxes and, when asked, the
// points themselves, the two nodes' sizes must agree within the bias: the
// summed edge lengths of polys, the doubled face areas of meshes, the spline
// lengths of shapes, all in object space so that a node's own scale leaves
// them alone.
#include <cmath>
#include <cstdint>

#include "host/scene/poly_object.h"
#include "host/scene/spline_shape.h"
#include "host/scene/tri_object.h"
#include "plugin/conventions.h"
#include "plugin/node_points.h"
#include "plugin/oriented_box_results.h"
#include "plugin/primitives.h"

namespace {

bool isVertex(int index, int count) {
    return index >= 0 && index < count;
}

// The lengths of the live edges, each taken in single precision.
double edgeLengthSum(const MNMesh& mesh) {
    double sum = 0.0;
    for (const MNEdge& edge : mesh.e) {
        if (edge.GetFlag(MN_DEAD) || !isVertex(edge.v1, mesh.numv()) ||
            !isVertex(edge.v2, mesh.numv()))
            continue;
        sum += (mesh.v[static_cast<size_t>(edge.v2)].p - mesh.v[static_cast<size_t>(edge.v1)].p)
                   .Length();
    }
    return sum;
}

// Twice the area of every face; a face naming a missing vertex counts nothing.
double doubledAreaSum(const Mesh& mesh) {
    const auto vertexCount = static_cast<std::uint32_t>(mesh.getNumVerts());
    double sum = 0.0;
    for (const Face& face : mesh.faces) {
        if (face.v[0] >= vertexCount || face.v[1] >= vertexCount || face.v[2] >= vertexCount)
            continue;
        const Point3 c0 = mesh.verts[face.v[0]], c1 = mesh.verts[face.v[1]],
                     c2 = mesh.verts[face.v[2]];
        sum += ((c1 - c0) ^ (c2 - c0)).Length();
    }
    return sum;
}

double splineLengthSum(const BezierShape& shape) {
    double sum = 0.0;
    for (int s = 0; s < shape.SplineCount(); ++s)
        sum += shape.GetSpline(s)->SplineLength();
    return sum;
}

// The size the two nodes must agree on; 0 for objects without points.
double sizeOf(const NodePoints& gathered) {
    switch (gathered.source()) {
        case NodePoints::Source::Poly:
            return edgeLengthSum(static_cast<PolyObject*>(gathered.object())->mm);
        case NodePoints::Source::Mesh:
            return doubledAreaSum(static_cast<TriObject*>(gathered.object())->mesh);
        case NodePoints::Source::Spline:
            return splineLengthSum(static_cast<SplineShape*>(gathered.object())->shape);
        case NodePoints::Source::Other:
        case NodePoints::Source::Unreadable:
            break;
    }
    return 0.0;
}

}  // namespace

namespace later {

Value* eqNode_cf(Value** arg_list, int count) {
    const EqNodeArguments read = eqNodeArguments(arg_list, count);
    if (!read.sameClass)
        return &false_value;
    NodePoints first = gatherNodePoints(read.node1, read.t, true);
    NodePoints second = gatherNodePoints(read.node2, read.t, true);
    if (first.source() == NodePoints::Source::Unreadable ||
        second.source() == NodePoints::Source::Unreadable)
        return &false_value;
    // Written so that a bias or a size that is not a number matches nothing.
    if (!(std::fabs(sizeOf(first) - sizeOf(second)) < read.bias))
        return &false_value;
    return sameShapeFrame(first.points(), second.points(), read.bias, read.fast);
}

}  // namespace later
