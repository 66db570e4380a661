/*
 * Blends numbers linearly, and colours channel by channel with the same formula.
 */
#include "geometry/math/interpolate.h"

double interpolate(double a, double b, double t) {
    // At t = 1 this gives exactly b for finite a.
    return (1.0 - t) * a + b * t;
}

QColor interpolateColor(const QColor& a, const QColor& b, double t) {
    QColor c;
    c.setRedF(interpolate(a.redF(), b.redF(), t));
    c.setGreenF(interpolate(a.greenF(), b.greenF(), t));
    c.setBlueF(interpolate(a.blueF(), b.blueF(), t));
    c.setAlphaF(interpolate(a.alphaF(), b.alphaF(), t));
    return c;
}
