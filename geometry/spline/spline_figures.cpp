// Splines made as a whole: the arc spline, arcs through three points and
// rectangles.
#include "geometry/curves/arc3d.h"
#include "geometry/spline/spline.h"

Spline::Spline(const Arc3d& arc)
    : line_color(Qt::black),
      fill_color(Qt::black),
      thickness(1.0),
      Name(QStringLiteral("Spline_Arc")) {
    addArc(arc, 1, false);
}

double Spline::addArcThrough(const Point3d& a, const Point3d& b, const Point3d& c, int n,
                             bool clear) {
    const Arc3d arc(a, b, c);
    // A bad arc or piece count returns 0.0 before addArc runs, so the existing knots stay as they
    // are.
    if (!arc.isValid() || n < 1 || n > kMaxArcPieces) {
        return 0.0;
    }
    addArc(arc, n, clear);
    return arc.radius();
}

double Spline::makeRectangle(double w, double h) {
    return makeRectangle(Point3d(-w / 2.0, -h / 2.0, 0.0), Point3d(w / 2.0, h / 2.0, 0.0));
}

double Spline::makeRectangle(const Point3d& a, const Point3d& b) {
    refill();
    Name = QStringLiteral("Rectangle");
    // The corners on a's x take a.z and those on b's x take b.z, so the four stay in one plane
    // even when the heights differ.
    addPoint(a);
    addPoint(b.x, a.y, b.z);
    addPoint(b);
    addPoint(a.x, b.y, a.z);
    // Set before the lengths are rebuilt so that the closing side counts.
    Closed = true;
    return updateLengths();
}
