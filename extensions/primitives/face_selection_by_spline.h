// Face selection of a mesh or poly node by the closed splines of a shape
// node, seen from above: the routine behind the later builds' spline
// selection primitives.
#pragma once

#include "host/scene/inode.h"

// Sets, clears or copies the selection of the faces whose centre (the mean
// of its corners in world space) lies in XY inside a closed spline of the
// shape, each spline flattened with the shape's own interpolation steps.
//   set: 0 clears the faces found, 2 gives them the selection state of the
//        spline that found them, any other value selects them;
//   selOnly: only the selected splines take part;
//   keep: false clears the whole face selection first.
// A face inside several splines ends with the last one's value. Dead faces
// and faces naming a missing vertex are passed over. False, with every
// selection as it was, when the first node is not geometric or is neither an
// editable poly nor an editable mesh, or the second is not a shape that is
// or converts to an editable spline.
bool applyFaceSelectionBySpline(INode* meshNode, INode* shapeNode, int set, bool selOnly,
                                bool keep);
