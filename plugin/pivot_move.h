// Moving a node's pivot while its geometry keeps its world place: the object
// offset takes up whatever the node transform no longer carries.
#pragma once

#include "host/scene/inode.h"

// Sets the node transform to `pivot` (at time t) and the object offset to
// objectToWorld * Inverse(pivot) (computed in double precision, split by
// splitScaleRotation), so the object's world place stays `objectToWorld`,
// scaled, mirrored and flattened nodes included. `pivot` must be invertible.
void movePivot(INode* node, const Matrix3& objectToWorld, const Matrix3& pivot, TimeValue t);
