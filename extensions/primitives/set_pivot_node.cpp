// Putting a node's pivot onto a given frame while its object stays where it
// is in the world.
#include <cmath>

#include "plugin/conventions.h"
#include "plugin/host_conversions.h"
#include "plugin/pivot_move.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

namespace {

// A frame the node transform can take: finite, with axes spanning space, so
// the object offset that keeps the geometry in place exists.
bool invertibleFrame(const Matrix3& m) {
    const Matrix3d frame = toMatrix3d(m);
    for (const Point3d& row : {frame.Row0, frame.Row1, frame.Row2, frame.Row3}) {
        if (!std::isfinite(row.x) || !std::isfinite(row.y) || !std::isfinite(row.z))
            return false;
    }
    const double det = frame.Row0.dot(frame.Row1.cross(frame.Row2));
    return det != 0.0 && std::isfinite(det);
}

}  // namespace

// The offset takes all of O * Inverse(M), scale and mirroring included, so a
// scaled or mirrored node keeps its geometry in place too. The node
// transform is set at time 0 whatever the current time; the object's place
// is read at the current time.
Value* SetPivotNode_cf(Value** arg_list, int count) {
    checkArgCount(KT("SetPivotNode"), 2, arg_list, count);
    INode* node = arg_list[0]->to_node();
    const Matrix3 pivot = arg_list[1]->to_matrix3();
    if (!invertibleFrame(pivot))
        return &false_value;
    const Matrix3 objectToWorld = node->GetObjTMAfterWSM(currentTime());
    movePivot(node, objectToWorld, pivot, 0);
    return &ok;
}
