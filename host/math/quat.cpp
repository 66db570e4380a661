#include "host/math/quat.h"

#include <cmath>

// The host's quaternions turn row vectors: a quaternion (x, y, z, w) built
// from a matrix has the matrix's rotation, and MakeMatrix gives it back.
Quat::Quat(const Matrix3& m) {
    const Point3 r0 = Normalize(m.GetRow(0)), r1 = Normalize(m.GetRow(1)),
                 r2 = Normalize(m.GetRow(2));
    const float trace = r0.x + r1.y + r2.z;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        w = 0.25f * s;
        x = (r1.z - r2.y) / s;
        y = (r2.x - r0.z) / s;
        z = (r0.y - r1.x) / s;
    } else if (r0.x > r1.y && r0.x > r2.z) {
        const float s = std::sqrt(1.0f + r0.x - r1.y - r2.z) * 2.0f;
        w = (r1.z - r2.y) / s;
        x = 0.25f * s;
        y = (r1.x + r0.y) / s;
        z = (r2.x + r0.z) / s;
    } else if (r1.y > r2.z) {
        const float s = std::sqrt(1.0f + r1.y - r0.x - r2.z) * 2.0f;
        w = (r2.x - r0.z) / s;
        x = (r1.x + r0.y) / s;
        y = 0.25f * s;
        z = (r2.y + r1.z) / s;
    } else {
        const float s = std::sqrt(1.0f + r2.z - r0.x - r1.y) * 2.0f;
        w = (r0.y - r1.x) / s;
        x = (r2.x + r0.z) / s;
        y = (r2.y + r1.z) / s;
        z = 0.25f * s;
    }
    // The host keeps rotations as the conjugate of the row-vector rotation.
    x = -x;
    y = -y;
    z = -z;
}

void Quat::MakeMatrix(Matrix3& m) const {
    // Undo the conjugate kept by the constructor.
    const float qx = -x, qy = -y, qz = -z, qw = w;
    m = Matrix3({1 - 2 * (qy * qy + qz * qz), 2 * (qx * qy + qz * qw), 2 * (qx * qz - qy * qw)},
                {2 * (qx * qy - qz * qw), 1 - 2 * (qx * qx + qz * qz), 2 * (qy * qz + qx * qw)},
                {2 * (qx * qz + qy * qw), 2 * (qy * qz - qx * qw), 1 - 2 * (qx * qx + qy * qy)},
                {});
}
