// The host's 4x3 affine matrix: rows X, Y, Z and translation, points as row
// vectors (p' = p.x*row0 + p.y*row1 + p.z*row2 + row3). The flag word records
// which parts are known to be identity; products of matrices apply the left
// factor first.
#pragma once

#include "host/math/point3.h"

class Quat;

constexpr unsigned POS_IDENT = 1;
constexpr unsigned ROT_IDENT = 2;
constexpr unsigned SCL_IDENT = 4;
constexpr unsigned MAT_IDENT = POS_IDENT | ROT_IDENT | SCL_IDENT;

class Matrix3 {
  public:
    // The identity matrix with all identity flags set.
    Matrix3();
    Matrix3(const Point3& row0, const Point3& row1, const Point3& row2, const Point3& row3);

    Point3 GetRow(int i) const { return rows_[i]; }
    void SetRow(int i, const Point3& row);
    Point3 GetTrans() const { return rows_[3]; }
    void SetTrans(const Point3& p);
    void IdentityMatrix();
    bool IsIdentity() const;

    unsigned GetIdentFlags() const { return flags_; }
    void ClearIdentFlag(unsigned mask) { flags_ &= ~mask; }
    void SetIdentFlags(unsigned mask) { flags_ = mask; }
    // Sets each identity flag whose part is exactly identity (POS_IDENT: zero
    // translation; ROT_IDENT and SCL_IDENT: the 3x3 part is the identity) and
    // clears the others.
    void ValidateFlags();

    Matrix3 operator*(const Matrix3& m) const;
    Matrix3& operator*=(const Matrix3& m) { return *this = *this * m; }
    bool operator==(const Matrix3& m) const;

    // The 3x3 part's determinant.
    float Determinant() const;
    // Translation, rotation and scale applied after (in the parent's axes).
    void Translate(const Point3& p);
    void PreTranslate(const Point3& p);
    // Scale applied before (in the matrix's own axes): axis row i times s[i];
    // the translation stays.
    void PreScale(const Point3& s);
    // Takes the scale out: each axis row becomes a unit vector (a zero row
    // stays zero); the directions, a mirroring included, and the translation stay.
    void NoScale();
    // Rotation about the parent's Z axis applied after (as Translate): the
    // matrix becomes itself times RotateZMatrix(angle).
    void RotateZ(float angle);
    // The rotation of the 3x3 part (scale taken out) as angles in radians:
    // the part equals RotateZMatrix(roll) * RotateXMatrix(pitch) *
    // RotateYMatrix(yaw), roll applied first. Pitch is in [-pi/2, pi/2]; at
    // +-pi/2 the roll is 0. A flattened part gives whatever its rows allow.
    void GetYawPitchRoll(float* yaw, float* pitch, float* roll) const;

  private:
    Point3 rows_[4];
    unsigned flags_ = MAT_IDENT;
};

// Transforms a point as a row vector.
Point3 operator*(const Point3& p, const Matrix3& m);
// Transforms a direction (ignores translation).
Point3 VectorTransform(const Matrix3& m, const Point3& v);
// The inverse; a singular matrix gives the identity.
Matrix3 Inverse(const Matrix3& m);
Matrix3 TransMatrix(const Point3& p);
Matrix3 ScaleMatrix(const Point3& s);
Matrix3 RotateXMatrix(float angle);
Matrix3 RotateYMatrix(float angle);
Matrix3 RotateZMatrix(float angle);
