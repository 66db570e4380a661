// What the painting forms of a spline share: device lengths and the outline's
// colours by selection and fixed state.
#pragma once

#include <QColor>
#include <QRectF>
#include <QTransform>
#include <cmath>

class Spline;

// A length of |size| device units in the units the painter drew in while
// `view` was its transform (positive).
inline double deviceLength(const QTransform& view, double size) {
    // mapRect leaves the rectangle as given for a view that neither scales
    // nor turns, so the width of a negative size would stay negative.
    return std::abs(view.inverted().mapRect(QRectF(0.0, 0.0, size, size)).width());
}

// The pen and brush colours of the spline's outline: red and the fill colour
// blended `selectedBlend` towards red when Selected, else both halfway to gray
// when Fixed, else its line and fill colours.
void outlineColours(const Spline& spline, double selectedBlend, QColor& pen, QColor& brush);
