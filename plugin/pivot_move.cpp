/*
 * Computes the offset in double, then writes the node transform and all three offset parts.
 */
#include "plugin/pivot_move.h"

#include "geometry/math/matrix3d.h"
#include "host/math/scale_rotation.h"
#include "plugin/host_conversions.h"

void movePivot(INode* node, const Matrix3& objectToWorld, const Matrix3& pivot, TimeValue t) {
    // Points go through the offset first and the pivot second, so offset * pivot gives
    // objectToWorld back: unrotated, object at x = 0 and pivot at x = 10 leave Row3.x at -10.
    const Matrix3d offset = toMatrix3d(objectToWorld) * inverse(toMatrix3d(pivot));
    const Point3d axes[3] = {offset.Row0, offset.Row1, offset.Row2};
    double rows[3][3];
    for (int i = 0; i < 3; ++i) {
        rows[i][0] = axes[i].x;
        rows[i][1] = axes[i].y;
        rows[i][2] = axes[i].z;
    }
    const ScaleRotation split = splitScaleRotation(rows);
    node->SetNodeTM(t, pivot);
    node->SetObjOffsetScale({split.scale, split.scaleAxes});
    node->SetObjOffsetRot(split.rotation);
    node->SetObjOffsetPos(toPoint3(offset.Row3));
}
