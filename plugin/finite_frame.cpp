#include "plugin/finite_frame.h"

#include <cmath>

bool isFinite(const Point3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

namespace {

bool isFinite(const Matrix3& m) {
    for (int row = 0; row < 4; ++row) {
        if (!isFinite(m.GetRow(row)))
            return false;
    }
    return true;
}

}  // namespace

bool keepsFiniteInFrame(const Matrix3& objectToWorld, const Matrix3& frame,
                        const std::vector<Point3>& objectPoints, Matrix3* toFrame) {
    if (!isFinite(frame))
        return false;
    // The host's Inverse gives the identity for a determinant that is 0 or
    // not finite in single precision, which would move the geometry silently.
    const float det = frame.Determinant();
    if (det == 0.0f || !std::isfinite(det))
        return false;
    const Matrix3 into = objectToWorld * Inverse(frame);
    if (!isFinite(into))
        return false;
    for (const Point3& p : objectPoints) {
        if (!isFinite(p * into))
            return false;
    }
    if (toFrame)
        *toFrame = into;
    return true;
}
