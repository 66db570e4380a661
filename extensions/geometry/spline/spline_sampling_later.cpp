// The later builds' sampling of a spline into a polyline, segment by segment
// at an angular step.
#include "geometry/shape/pline.h"
#include "geometry/spline/spline.h"

void Spline::toPLine(PLine& target, double step, bool local) const {
    const int n = count();
    if (n == 1) {
        target.append(local ? firstPoint() : firstPoint() * Transform);
        return;
    }
    // A point per segment at least, and the start.
    target.reserve(target.size() + n + 1);
    // At most n segments: a closed spline ends with its closing one.
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        if (j == 0 && !Closed) {
            break;
        }
        segmentBetween(i, j, local).appendToPLine(target, step);
    }
}

PLine Spline::toPLine(double step, bool local) const {
    PLine line;
    toPLine(line, step, local);
    return line;
}
