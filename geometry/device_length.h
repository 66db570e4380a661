// Lengths given in device units (negative thicknesses and marker sizes)
// taken into the units a painter drew in.
#pragma once

#include <QRectF>
#include <QTransform>
#include <cmath>

// A length of |size| device units in the units the painter drew in while
// `view` was its transform (positive).
inline double deviceLength(const QTransform& view, double size) {
    // mapRect leaves the rectangle as given for a view that neither scales
    // nor turns, so the width of a negative size would stay negative.
    return std::abs(view.inverted().mapRect(QRectF(0.0, 0.0, size, size)).width());
}
