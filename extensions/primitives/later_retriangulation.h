// The later builds' re-triangulation: a node's outline (vertices, or knots of
// a shape, with its open edges or splines as segments when asked) made into a
// new triangle mesh by Triangle in world XY.
#pragma once

#include <optional>

#include "host/scene/inode.h"
#include "host/script/value.h"
#include "plugin/triangle_adapter.h"

// Appends the node's outline in world space (its object transform at time
// t): an editable poly's live vertices and border edges, a triangle mesh's
// vertices and open edges, a shape's splines flattened through their knots
// at t (or, when that adds no point, its knots), or the mesh of any other
// object that converts to one at t. The node's object is the one it holds
// at time 0, and a shape that is not an editable spline is converted to one
// at time 0. An object of none of these kinds adds nothing.
void appendNodeToTriangulateio(TriangulationRecord& record, INode* node, bool withSegments,
                               TimeValue t);

// The switches of the later builds: the segments bound the mesh when there
// are any. Without an angle (releases up to 21000, and srtg) "zpQ" or "zQ";
// with one, "pz" or "z", the smallest angle with three decimals when above 0,
// and "Q" ("pzq25.000Q").
TriangleSwitches laterSwitches(const TriangulationRecord& input, std::optional<float> angle);

// rtg: the node value with its object replaced, or false; `angle` as for
// laterSwitches.
Value* retriangulateNodeValue(Value** arg_list, int count, std::optional<float> angle);
