// The steps of a node collapse whose form depends on the host release; each
// form is a file of its own, listed for the generations that carry it.
#pragma once

#include "host/math/matrix3.h"
#include "host/scene/bezier_shape.h"
#include "host/scene/mn_mesh.h"

// Whether a collapse may go ahead with this weld threshold at all; one that
// is refused leaves the node untouched.
bool acceptsWeldThreshold(float threshold);
// Runs on the collapsed editable poly before its vertices move to the pivot
// frame (the later builds weld its open borders here).
void weldCollapsedPoly(MNMesh& mesh, float threshold);
// Puts the collapsed shape's knots and handles into the pivot frame.
void moveShapeToPivot(BezierShape& shape, const Matrix3& toPivot);
