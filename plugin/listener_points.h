// Points and matrices printed to the calling thread's listener, in the fixed
// notations the primitives' diagnostics use.
#pragma once

#include "host/math/matrix3.h"

// "[x, y, z]" with `decimals` digits after the point (C-style "%.*f"), then a
// line break when `newline` is set.
void printPoint3WithDecimals(const Point3& p, int decimals, bool newline);

// "[x, y, z]" with six decimals, then a line break when `newline` is set.
void printPoint3Precise(const Point3& p, bool newline);

// "[x, y, z]" with two decimals, then a line break when `newline` is set.
void printPoint3(const Point3& p, bool newline);

// The matrix's yaw, pitch and roll in degrees as "[y, p, r]" and a line
// break, then its translation the same way and a line break.
void printYawPitchRoll(const Matrix3& m);

namespace first {
// "Matrix3 ", then each of the four rows as "[x, y, z] " with two decimals,
// then a line break when `newline` is set.
void printMatrix3(const Matrix3& m, bool newline);
}  // namespace first

namespace later {
// "matrix3 ", then the four rows as "[x, y, z]" with six decimals, separated
// by blanks, then a line break (always: `newline` is not read).
void printMatrix3(const Matrix3& m, bool newline);
}  // namespace later

// The matrix in this build's notation (see first:: and later::printMatrix3).
void printMatrix3(const Matrix3& m, bool newline);
// The first builds' notation, which the later builds (only) keep under this name.
void printMatrix3Short(const Matrix3& m, bool newline);
