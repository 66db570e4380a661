// getMinBB of releases from 22000 on: at a sub-object level only the selected
// components are boxed, knots without their handles, and the pivot moves onto
// the box alone, the geometry staying where it is.
#include "geometry/math/oriented_box.h"
#include "host/scene/poly_object.h"
#include "host/scene/spline_shape.h"
#include "host/scene/tri_object.h"
#include "plugin/conventions.h"
#include "plugin/host_conversions.h"
#include "plugin/node_points.h"
#include "plugin/oriented_box_results.h"
#include "plugin/pivot_move.h"
#include "plugin/poly_access.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

namespace {

// A bit past the end of its array (a selection not sized to its spline yet)
// counts as clear.
bool isSet(const BitArray& bits, int i) {
    return i >= 0 && i < bits.GetSize() && bits[i];
}

bool isSet(const std::vector<BitArray>& selections, int entry, int i) {
    return entry < static_cast<int>(selections.size()) &&
           isSet(selections[static_cast<size_t>(entry)], i);
}

// At level 0 every live vertex; at a component level the live vertices of
// the selected components of that level, marked with MN_MARK (left set).
template <typename Add>
void addPolyPoints(MNMesh& mesh, int level, Add add) {
    for (MNVert& v : mesh.v)
        v.flags &= ~MN_MARK;
    if (level != 0)
        mesh.PropegateComponentFlags(MNM_SL_VERTEX, MN_MARK, level, MN_SEL);
    for (const MNVert& v : mesh.v) {
        if (!v.GetFlag(MN_DEAD) && (level == 0 || v.GetFlag(MN_MARK)))
            add(v.p);
    }
}

// A mesh keeps its vertex selection at every level, so that is what a
// sub-object level boxes.
template <typename Add>
void addMeshPoints(const Mesh& mesh, int level, Add add) {
    for (int i = 0; i < mesh.getNumVerts(); ++i) {
        if (level == 0 || isSet(mesh.vertSel, i))
            add(mesh.verts[static_cast<size_t>(i)]);
    }
}

// A knot counts when its spline is selected (or no level is active), when
// the knot itself is selected (the middle of its three vertex bits), or when
// its segment is: the one it starts, or for the last knot of an open spline
// the one it ends (a lone open knot has none).
template <typename Add>
void addKnotPoints(const BezierShape& shape, int level, Add add) {
    for (int s = 0; s < shape.SplineCount(); ++s) {
        const Spline3D& spline = *shape.GetSpline(s);
        const bool all = level == 0 || isSet(shape.splineSel, s);
        const int last = spline.KnotCount() - 1;
        for (int k = 0; k <= last; ++k) {
            const int segment = (k == last && !spline.Closed()) ? k - 1 : k;
            if (all || isSet(shape.vertSel, s, 3 * k + 1) || isSet(shape.segSel, s, segment))
                add(spline.GetKnotPoint(k));
        }
    }
}

}  // namespace

namespace later {

Value* getMinBB_cf(Value** arg_list, int count) {
    checkArgCount(KT("getMinBB"), 1, arg_list, count);
    const bool pivot = keyArg(arg_list, count, n_pivot, &false_value)->to_bool();
    INode* node = arg_list[0]->to_node();
    const TimeValue t = currentTime();
    Object* object = node->EvalWorldState(t).obj;
    ConvertedObject read;
    const NodePoints::Source source = readNodeObject(object, t, read);
    if (source == NodePoints::Source::Other)
        return &undefined;
    const int level = object->GetSubselState();
    const Matrix3 objectToWorld = node->GetObjTMAfterWSM(t);
    const Matrix3d toWorld = toMatrix3d(objectToWorld);
    QVector<Point3d> points;
    auto add = [&points, &toWorld](const Point3& p) {
        points.append(transformPoint(toPoint3d(p), toWorld));
    };
    switch (source) {
        case NodePoints::Source::Poly:
            addPolyPoints(static_cast<PolyObject*>(read.get())->mm, level, add);
            break;
        case NodePoints::Source::Mesh:
            addMeshPoints(static_cast<TriObject*>(read.get())->mesh, level, add);
            break;
        case NodePoints::Source::Spline:
            addKnotPoints(static_cast<SplineShape*>(read.get())->shape, level, add);
            break;
        case NodePoints::Source::Other:
        case NodePoints::Source::Unreadable:
            break;
    }
    Point3d min, max;
    const Matrix3d frame = minBoundingBoxLocal(points, min, max, false);
    // The frame goes to the node transform and the rest to the object offset:
    // a turn by the quaternion of frame * Inverse(node) cannot carry the
    // scale or mirror of a node, and the pivot would miss the box.
    if (pivot && !points.isEmpty()) {
        movePivot(node, objectToWorld, toMatrix3(frame), t);
        node->InvalidateTM();
        coreInterface()->RedrawViews(t);
    }
    return boxResult(min, max, frame);
}

}  // namespace later
