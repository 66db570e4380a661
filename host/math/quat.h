// The host's rotation quaternion (x, y, z vector part, w scalar part).
#pragma once

#include "host/math/matrix3.h"

class Quat {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // The rotation of a matrix's 3x3 part (its axes normalised first).
    explicit Quat(const Matrix3& m);

    bool operator==(const Quat& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    // The rotation matrix; translation zero.
    void MakeMatrix(Matrix3& m) const;
};
