/*
 * Selected is tested before Fixed, so a spline carrying both flags is painted as selected; each
 * branch writes both pen and brush, so whatever the caller passed in is overwritten.
 */
#include "geometry/spline/outline_style.h"

#include "geometry/math/interpolate.h"
#include "geometry/spline/spline.h"

void outlineColours(const Spline& spline, double selectedBlend, QColor& pen, QColor& brush) {
    if (spline.hasFlag(Flag::Selected)) {
        pen = QColor(Qt::red);
        brush = interpolateColor(spline.fill_color, Qt::red, selectedBlend);
    } else if (spline.hasFlag(Flag::Fixed)) {
        pen = interpolateColor(spline.line_color, Qt::gray, 0.5);
        brush = interpolateColor(spline.fill_color, Qt::gray, 0.5);
    } else {
        pen = spline.line_color;
        brush = spline.fill_color;
    }
}
