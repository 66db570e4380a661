// The runway's outline and centre line as splines.
#include <QColor>

#include "airport/runway.h"
#include "geometry/math/point_tolerances.h"
#include "geometry/spline/spline.h"

namespace {
// Empties `s` into a plain spline, keeping where it is held.
void refill(Spline& s) {
    s.assign(*newPlainSpline());
}

void finish(Spline& s, const Matrix3d& frame, bool toAirport) {
    if (toAirport)
        s.transform(frame);
    s.updateLengths();
}
}  // namespace

Point3d Runway::run() const {
    return Point3d(Length, 0.0, TCH_1.local.z - TCH_0.local.z);
}

Spline& Runway::rectSpline(Spline& s, bool safeArea, bool toAirport) const {
    refill(s);
    s.Name = Name + QStringLiteral("_rect");
    s.line_color = QColor(Qt::transparent);
    s.fill_color = safeArea ? QColor(100, 100, 100, 40) : QColor(0, 0, 100, 40);
    s.filled = true;
    s.Closed = true;
    s.thickness = 0.0;

    const double h = (safeArea ? safe_width : Width) / 2.0;
    const Point3d u = run().normalized();
    Point3d start, end = run();
    if (safeArea) {
        // The safe lengths are horizontal; a runway whose direction has no
        // horizontal part (or a NaN one) has no slope to divide them along.
        const Point3d along = u.x >= Tolerance::kNoLength ? u : Point3d(1.0, 0.0, 0.0);
        start = along * (-TCH_0.safe_length / along.x);
        end = along * ((Length + TCH_1.safe_length) / along.x);
    }
    const Point3d side(0.0, h, 0.0);
    for (const Point3d& corner : {start + side, end + side, end - side, start - side})
        s.addPoint(corner);
    s.replaceFlags(flags & ~Flag::NameShown);
    finish(s, frame, toAirport);
    return s;
}

Spline& Runway::centerLineSpline(Spline& s, bool withSafe, bool toAirport) const {
    refill(s);
    s.line_color = QColor(Qt::darkGreen);
    const Point3d u = run().normalized();
    if (withSafe)
        s.addPoint(u * -TCH_0.safe_length);
    s.addPoint(Point3d());
    s.addPoint(u * Length);
    if (withSafe)
        s.addPoint(u * (Length + TCH_1.safe_length));
    finish(s, frame, toAirport);
    return s;
}
