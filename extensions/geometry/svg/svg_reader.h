// The number and coordinate scanning of the SVG reader (Shape::loadSvg):
// numbers found anywhere after a position, the current point of path data,
// and the element transforms it takes.
#pragma once

#include <QRegExp>
#include <QString>

#include "geometry/math/point3d.h"

class Matrix3d;
class QDomNode;

// A copy of the process-wide number pattern: an optional sign, then digits
// with an optional fraction or a point and digits, each with an optional
// exponent introduced by a lower-case "e" only.
QRegExp copySvgNumberPattern();

// What a number that is not there reads as: singularFill() (matrix3d.h), a
// value no coordinate of a drawing has.
double svgNoNumber();

// The next number at or after `position` in `text`; `position` moves past
// it. Everything between numbers is skipped, so "10-5" reads 10, then -5.
// Without a further number, or when it does not fit in a finite double,
// the result is svgNoNumber() and `position` stays.
double readSvgNumber(const QString& text, int& position);
// Reads `count` numbers from `position` into `values`; all or nothing: when
// one is missing, false with `position` unchanged.
bool readSvgNumbers(const QString& text, int& position, double* values, int count);

// The process-wide current point of path data (z always 0); each path's
// first moveto sets it.
Point3d currentPathPoint();
// Reads two numbers from `position`: absolute, they become the current
// point; relative, they are added to it. Returns the current point. When a
// number is missing, the current point and `position` stay and `read`, when
// given, is set false (true otherwise).
Point3d readPathPoint(const QString& text, int& position, bool absolute, bool* read = nullptr);

// Reads the "transform" attribute of `node` into `matrix`: "matrix" with its
// first six numbers a, b, c, d, e, f gives the rows (a, b, 0), (c, d, 0),
// (0, 0, 1), (e, f, 0); otherwise "translate" with tx and ty (0 when only
// one is given) sets the translation alone. Other transforms, too few
// numbers or no attribute leave `matrix` as it is.
void readSvgTransform(Matrix3d& matrix, const QDomNode& node);
