// Whether geometry can be re-expressed in a new frame (a pivot moved onto
// it, or the geometry baked into it) without leaving the numbers the scene
// holds: every primitive that moves a pivot or collapses a node asks this
// first, so that none reports success with infinite or NaN vertices.
#pragma once

#include <vector>

#include "host/math/matrix3.h"

// True when every coordinate of `p` is a finite number (no NaN, no
// infinity).
bool isFinite(const Point3& p);

// True when `frame` is finite with an invertible 3x3 part (its determinant,
// in single precision as the host's Inverse takes it, non-zero and finite),
// the transform from object coordinates into it, objectToWorld *
// Inverse(frame), is finite, and so is each of `objectPoints` moved by it (in
// single precision, as the host moves points). Writes that transform to
// `toFrame` when given and true.
bool keepsFiniteInFrame(const Matrix3& objectToWorld, const Matrix3& frame,
                        const std::vector<Point3>& objectPoints, Matrix3* toFrame = nullptr);
