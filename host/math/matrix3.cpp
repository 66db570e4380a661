/*
 * Composes, inverts and takes apart affine matrices whose four rows are three axes and a
 * translation. SetRow, PreScale and products drop an identity flag when its part may have changed,
 * and ValidateFlags works the flags out again from the rows. Equality and IsIdentity compare rows
 * and ignore the flags.
 */
#include "host/math/matrix3.h"

#include <cmath>

Matrix3::Matrix3() {
    IdentityMatrix();
}

// Flags start clear even when the rows form an identity; a clear flag means unknown, not
// different.
Matrix3::Matrix3(const Point3& row0, const Point3& row1, const Point3& row2, const Point3& row3)
    : rows_{row0, row1, row2, row3}, flags_(0) {}

void Matrix3::SetRow(int i, const Point3& row) {
    rows_[i] = row;
    flags_ &= i == 3 ? ~POS_IDENT : ~(ROT_IDENT | SCL_IDENT);
}

void Matrix3::SetTrans(const Point3& p) {
    SetRow(3, p);
}

void Matrix3::IdentityMatrix() {
    rows_[0] = {1.0f, 0.0f, 0.0f};
    rows_[1] = {0.0f, 1.0f, 0.0f};
    rows_[2] = {0.0f, 0.0f, 1.0f};
    rows_[3] = {0.0f, 0.0f, 0.0f};
    flags_ = MAT_IDENT;
}

void Matrix3::ValidateFlags() {
    const bool axesIdentity = rows_[0] == Point3(1.0f, 0.0f, 0.0f) &&
                              rows_[1] == Point3(0.0f, 1.0f, 0.0f) &&
                              rows_[2] == Point3(0.0f, 0.0f, 1.0f);
    flags_ = (rows_[3] == Point3() ? POS_IDENT : 0u) | (axesIdentity ? ROT_IDENT | SCL_IDENT : 0u);
}

bool Matrix3::IsIdentity() const {
    return *this == Matrix3();
}

Matrix3 Matrix3::operator*(const Matrix3& m) const {
    Matrix3 r;
    // Rows 0 to 2 are directions and skip m's translation; row 3 is a point and takes it. The
    // product keeps a flag when both factors have it.
    for (int i = 0; i < 3; ++i)
        r.rows_[i] = VectorTransform(m, rows_[i]);
    r.rows_[3] = rows_[3] * m;
    r.flags_ = flags_ & m.flags_;
    return r;
}

bool Matrix3::operator==(const Matrix3& m) const {
    for (int i = 0; i < 4; ++i) {
        if (rows_[i] != m.rows_[i])
            return false;
    }
    return true;
}

float Matrix3::Determinant() const {
    return rows_[0] % (rows_[1] ^ rows_[2]);
}

void Matrix3::Translate(const Point3& p) {
    SetTrans(rows_[3] + p);
}

void Matrix3::PreTranslate(const Point3& p) {
    // p is measured along the matrix's own axes: with row 0 at (2, 0, 0), p = (1, 0, 0) moves the
    // translation by (2, 0, 0).
    SetTrans(rows_[3] + VectorTransform(*this, p));
}

void Matrix3::PreScale(const Point3& s) {
    for (int i = 0; i < 3; ++i)
        rows_[i] *= s[i];
    flags_ &= ~SCL_IDENT;
}

void Matrix3::NoScale() {
    for (int i = 0; i < 3; ++i)
        rows_[i] = Normalize(rows_[i]);
}

// With the rows of Rz(r) * Rx(p) * Ry(y):
//   row 0 = (cr cy + sr sp sy, sr cp, sr sp cy - cr sy)
//   row 1 = (cr sp sy - sr cy, cr cp, sr sy + cr sp cy)
//   row 2 = (cp sy, -sp, cp cy)
void Matrix3::GetYawPitchRoll(float* yaw, float* pitch, float* roll) const {
    Matrix3 unit = *this;
    unit.NoScale();
    const Point3 x = unit.GetRow(0), y = unit.GetRow(1), z = unit.GetRow(2);
    *pitch = std::asin(std::fmax(-1.0f, std::fmin(1.0f, -z.y)));
    // Near a pitch of 90 degrees either way cp nears 0, so z.x and z.z no longer fix the yaw. Roll
    // is then set to 0, which leaves row 0 as (cy, 0, -sy) to read the yaw from.
    if (std::fabs(z.y) < 0.99999f) {
        *yaw = std::atan2(z.x, z.z);
        *roll = std::atan2(x.y, y.y);
    } else {
        *yaw = std::atan2(-x.z, x.x);
        *roll = 0.0f;
    }
}

Point3 operator*(const Point3& p, const Matrix3& m) {
    return m.GetRow(0) * p.x + m.GetRow(1) * p.y + m.GetRow(2) * p.z + m.GetRow(3);
}

Point3 VectorTransform(const Matrix3& m, const Point3& v) {
    return m.GetRow(0) * v.x + m.GetRow(1) * v.y + m.GetRow(2) * v.z;
}

Matrix3 Inverse(const Matrix3& m) {
    const Point3 a = m.GetRow(0), b = m.GetRow(1), c = m.GetRow(2);
    const float det = m.Determinant();
    if (det == 0.0f || !std::isfinite(det))
        return Matrix3();
    // Rows of the inverse 3x3 are the columns of the adjugate over the determinant.
    const Point3 bc = b ^ c, ca = c ^ a, ab = a ^ b;
    Matrix3 r(Point3(bc.x, ca.x, ab.x) / det, Point3(bc.y, ca.y, ab.y) / det,
              Point3(bc.z, ca.z, ab.z) / det, Point3());
    // Undoing p * A + t needs the translation -t times the inverse of A: scale 2 with translation
    // (4, 0, 0) inverts to scale 0.5 and (-2, 0, 0).
    r.SetTrans(-VectorTransform(r, m.GetTrans()));
    return r;
}

// Starting from the identity keeps the rotation and scale flags, unlike the builders below.
Matrix3 TransMatrix(const Point3& p) {
    Matrix3 m;
    m.SetTrans(p);
    return m;
}

Matrix3 ScaleMatrix(const Point3& s) {
    return Matrix3({s.x, 0.0f, 0.0f}, {0.0f, s.y, 0.0f}, {0.0f, 0.0f, s.z}, {});
}

Matrix3 RotateXMatrix(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return Matrix3({1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}, {});
}

Matrix3 RotateYMatrix(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return Matrix3({c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}, {});
}

// A positive angle turns X towards Y; RotateXMatrix turns Y towards Z, and RotateYMatrix turns Z
// towards X.
Matrix3 RotateZMatrix(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return Matrix3({c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}, {});
}

void Matrix3::RotateZ(float angle) {
    *this = *this * RotateZMatrix(angle);
}
