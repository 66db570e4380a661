// Moving a node's pivot while its geometry keeps its world place: the object
// offset takes up whatever the node transform no longer carries.
#pragma once

#include "geometry/matrix3d.h"
#include "host/scene/inode.h"

// An object offset in the parts a node keeps it in: a scale along turned
// axes, then a rotation, then a position.
struct ObjectOffset {
    Point3 scale{1.0f, 1.0f, 1.0f};
    Quat scaleAxes;
    Quat rotation;
    Point3 position;
};

// Splits an affine transform into the parts of an object offset, so that
// Inverse(A) * ScaleMatrix(scale) * A * R * TransMatrix(position) gives it
// back to single precision (A and R the matrices of scaleAxes and rotation).
// A mirroring transform gets a negative scale on its least scaled axis; a
// singular one a zero scale on each axis it flattens.
ObjectOffset splitObjectOffset(const Matrix3d& offset);

// Sets the node transform to `pivot` (at time t) and the object offset to
// objectToWorld * Inverse(pivot), so the object's world place stays
// `objectToWorld`, scaled and mirrored nodes included. `pivot` must be
// invertible.
void movePivot(INode* node, const Matrix3& objectToWorld, const Matrix3& pivot, TimeValue t);
