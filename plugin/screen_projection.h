// World points projected to pixels of the active viewport.
#pragma once

#include "host/math/point3.h"

// Truncates toward zero into `out`; false for a value that is not finite or
// lies outside the int range.
bool toPixel(float value, int& out);

// Projects the world point p into the active viewport's window: x grows to
// the right and y downwards from the window's top left corner, the view axis
// meeting the window's centre. `distance` receives p's distance from the eye
// whenever p is transformed. Returns 1 with x and y written (truncated toward
// zero); 0 with them unwritten when p lies at the eye's depth, a coordinate is
// not finite or does not fit an int, and with `clip` also when p lies behind
// the eye or outside the window.
int worldToScreen(const Point3& p, int& x, int& y, float& distance, bool clip);
