// Oriented bounding boxes of point arrays and node geometry, and the equality
// of two nodes' geometry up to placement, by the boxes' frames.
#include "geometry/math/oriented_box.h"
#include "plugin/conventions.h"
#include "plugin/host_conversions.h"
#include "plugin/node_points.h"
#include "plugin/oriented_box_results.h"
#include "plugin/pivot_move.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

namespace {

// Puts the node's pivot on the box frame with the geometry staying where it
// is. The node's own poly, mesh or spline is rewritten in the frame's
// coordinates and the object offset cleared; a node read through a converted
// copy keeps its object, and only its pivot and offset change.
void pivotOntoFrame(INode* node, NodePoints& gathered, const Matrix3d& frame, TimeValue t) {
    if (!gathered.isNodesOwn()) {
        movePivot(node, gathered.objectToWorld(), toMatrix3(frame), t);
        return;
    }
    gathered.transformObject(toMatrix3d(gathered.objectToWorld()) * inverse(frame));
    node->SetObjOffsetPos(Point3());
    node->SetObjOffsetRot(Quat());
    node->SetObjOffsetScale(ScaleValue());
    node->SetNodeTM(t, toMatrix3(frame));
}

}  // namespace

Value* getMinBBPt_cf(Value** arg_list, int count) {
    checkArgCount(KT("getMinBBPt"), 1, arg_list, count);
    std::vector<Point3> table;
    if (!pointTableArgument(arg_list[0], table))
        return &undefined;
    QVector<Point3d> points;
    points.reserve(static_cast<int>(table.size()));
    for (const Point3& p : table)
        points.append(toPoint3d(p));
    Point3d min, max;
    const Matrix3d frame = minBoundingBoxLocal(points, min, max, false);
    return boxResult(min, max, frame);
}

Value* getMinBB_cf(Value** arg_list, int count) {
    checkArgCount(KT("getMinBB"), 1, arg_list, count);
    const bool pivot = keyArg(arg_list, count, n_pivot, &false_value)->to_bool();
    INode* node = arg_list[0]->to_node();
    const TimeValue t = currentTime();
    NodePoints gathered = gatherNodePoints(node, t);
    if (gathered.source() == NodePoints::Source::Other)
        return &undefined;
    Point3d min, max;
    const Matrix3d frame = minBoundingBoxLocal(gathered.points(), min, max, false);
    // Without points there is no box to move the pivot onto.
    if (pivot && !gathered.points().isEmpty()) {
        pivotOntoFrame(node, gathered, frame, t);
        coreInterface()->RedrawViews(t);
    }
    return boxResult(min, max, frame);
}

Value* eqNode_cf(Value** arg_list, int count) {
    const EqNodeArguments read = eqNodeArguments(arg_list, count);
    if (!read.sameClass)
        return &false_value;
    NodePoints first = gatherNodePoints(read.node1, read.t);
    NodePoints second = gatherNodePoints(read.node2, read.t);
    if (first.source() == NodePoints::Source::Unreadable ||
        second.source() == NodePoints::Source::Unreadable)
        return &false_value;
    return sameShapeFrame(first.points(), second.points(), read.bias, read.fast);
}
