// Linear blends of numbers and colours.
#pragma once

#include <QColor>

// (1 - t)*a + b*t; t outside [0, 1] extrapolates.
double interpolate(double a, double b, double t);
// Red, green, blue and alpha each blended as (1 - t)*a + t*b on the
// floating-point channels; channels leaving [0, 1] are clamped by QColor.
QColor interpolateColor(const QColor& a, const QColor& b, double t);
