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

// With A and R the rotation matrices of scaleAxes and rotation:
// Inverse(A) * ScaleMatrix(scale) * A * R equals m's 3x3 part (products apply
// the left factor first), to single-precision round-off. A mirroring part
// gives a negative scale on every axis; a singular part keeps its scale and
// gives the identity rotation. The translation is not looked at.
ScaleRotation splitScaleRotation(const Matrix3& m);
