// Collapsing a scene node into a plain editable object whose geometry lies in
// the node's pivot frame.
#pragma once

#include "host/math/matrix3.h"
#include "host/scene/inode.h"

// (Row0 x Row1) . Row2 of the transform: negative when it mirrors.
float tmParity(const Matrix3& tm);

// Collapses the node at the current time: an editable poly or mesh keeps its
// class, a shape becomes an editable spline, anything else that converts to
// an editable poly becomes one. The object offset and the node's scale are
// baked into the geometry, so the node transform keeps only rotation and
// position and every vertex (knot, handle) keeps its world position; a
// mirroring node transform becomes a rotation, with the faces turned over so
// the surface still faces the same way in world space. With SHIFT held the
// face orientation is made consistent first (not for shapes). A weld
// threshold above 0 welds the vertices of an editable mesh that lie within it
// of each other first. False, with the node unchanged, for a null node, an
// object that cannot become an editable poly, mesh or spline, or a collapse
// that would only reach a temporary copy of the object.
bool collapseNode(INode* node, float weldThreshold);
