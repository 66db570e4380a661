/*
 * Turns a marker's stored size and state flags into a disc radius and a fill.
 */
#include "airport/marker_painting.h"

#include <cmath>

#include "geometry/math/custom_flag.h"
#include "geometry/math/interpolate.h"

double markerRadius(double size, double screenScale) {
    // Size -6 at scale 2 gives radius 3.
    if (size < 0.0)
        return std::fabs(size / screenScale);
    return size;
}

QBrush markerBrush(const QColor& colour, int flags, const QBrush& plain) {
    if (flags & Flag::Selected)
        return QBrush(interpolateColor(colour, QColor(Qt::red), 0.5));
    if (flags & Flag::Fixed)
        return QBrush(Qt::darkGray);
    return plain;
}
