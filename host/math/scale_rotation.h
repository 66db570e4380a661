// The split of a matrix's 3x3 part into a scale along turned axes followed by
// a rotation: the form in which nodes keep their object offset.
#pragma once

#include "host/math/quat.h"

struct ScaleRotation {
    Point3 scale{1.0f, 1.0f, 1.0f};
    // The axes the scale acts along.
    Quat scaleAxes;
    Quat rotation;
};

// Splits the 3x3 part `rows` (points as rows, p' = p * rows) so that, with A
// and R the rotation matrices of scaleAxes and rotation,
// Inverse(A) * ScaleMatrix(scale) * A * R gives it back to single-precision
// round-off (products apply the left factor first). A mirroring part gets a
// negative scale on its least scaled axis; a singular one a zero scale on
// each axis it flattens (below 1e-9 of the largest scale), and still a
// rotation that rebuilds it.
ScaleRotation splitScaleRotation(const double rows[3][3]);
// The same for m's 3x3 part; the translation is not looked at.
ScaleRotation splitScaleRotation(const Matrix3& m);
