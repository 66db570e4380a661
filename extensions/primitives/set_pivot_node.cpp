// Putting a node's pivot onto a given frame while its object stays where it
// is in the world.
#include "plugin/conventions.h"
#include "plugin/finite_frame.h"
#include "plugin/node_points.h"
#include "plugin/pivot_move.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

// The offset takes all of O * Inverse(M), scale and mirroring included, so a
// scaled or mirrored node keeps its geometry in place too. The node
// transform is set at time 0 whatever the current time; the object's place
// is read at the current time. A matrix that is not finite or not invertible,
// or under which the object would not stay finite, changes nothing.
Value* SetPivotNode_cf(Value** arg_list, int count) {
    checkArgCount(KT("SetPivotNode"), 2, arg_list, count);
    INode* node = arg_list[0]->to_node();
    const Matrix3 pivot = arg_list[1]->to_matrix3();
    const TimeValue t = currentTime();
    const Matrix3 objectToWorld = node->GetObjTMAfterWSM(t);
    if (!keepsFiniteInFrame(objectToWorld, pivot, storedObjectPoints(node, t)))
        return &false_value;
    movePivot(node, objectToWorld, pivot, 0);
    return &ok;
}
