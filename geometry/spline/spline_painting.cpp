// The spline's outline as a painter path, its style, and the point-in-outline
// test on its flattening.
#include "geometry/shape/pline.h"
#include "geometry/spline/spline.h"

bool Spline::contains(const Point3d& p) const {
    if (!Closed)
        return false;
    PLine outline;
    appendPolyline(outline, kPolylineAngle, true);
    return outline.contains(p);
}

QPainterPath& Spline::painterPath() {
    path = QPainterPath();
    const int n = count();
    if (n == 0 || hasFlag(Flag::Hidden))
        return path;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        // An open spline leaves here at its last knot: with 3 knots, i = 2 gives j = 0 after two
        // curves. A single open knot returns before moveTo, so the path stays empty.
        if (j == 0 && !Closed)
            return path;
        if (i == 0)
            path.moveTo(knotPoint(0).x, knotPoint(0).y);
        const Knot& from = knot(i);
        const Knot& to = knot(j);
        path.cubicTo(from.outVec.x, from.outVec.y, to.inVec.x, to.inVec.y, to.point.x, to.point.y);
    }
    if (filled)
        path.closeSubpath();
    return path;
}

// Adds the stored path without rebuilding it, so painterPath() has to run first for knot changes
// to show.
void Spline::addPathTo(QPainterPath& target) const {
    target.addPath(path);
}

// Switches filling on whatever the fill colour.
void Spline::setStyle(const QColor& line, double width, const QColor& fill) {
    line_color = line;
    thickness = width;
    fill_color = fill;
    filled = true;
}
