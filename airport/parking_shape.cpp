#include <QVector>
#include <cmath>

#include "airport/parking.h"
#include "geometry/math/angles.h"
#include "geometry/spline/spline.h"

namespace {
double toFloat(double v) {
    return static_cast<float>(v);
}

// A spline of corner knots through `points` with the given look.
std::unique_ptr<Spline> markSpline(const QString& name, const QVector<Point3d>& points,
                                   double thickness, const QColor& line, const QColor& fill) {
    auto s = std::make_unique<Spline>(points);
    s->Name = name;
    s->thickness = thickness;
    s->line_color = line;
    s->fill_color = fill;
    return s;
}

// The three stop marks at x = o: a line along the stand of `run` (negative
// towards the back) and two short cross marks from `inner` to `outer` on
// either side.
void addStopMarks(Shape& shape, const QString& name, double o, double run, double inner,
                  double outer) {
    const auto mark = [&](const QString& suffix, const QVector<Point3d>& points) {
        shape.addSpline(markSpline(name + suffix, points, 0.3, Qt::white, Qt::gray));
    };
    mark(QString(), {{o, 0, 0}, {o + run, 0, 0}});
    mark(QStringLiteral("_right"), {{o, inner, 0}, {o, outer, 0}});
    mark(QStringLiteral("_left"), {{o, -inner, 0}, {o, -outer, 0}});
}
}  // namespace

std::unique_ptr<Shape> Parking::buildShape() const {
    const double w = toFloat(Width / 2);
    const double l = toFloat(Length / 2);
    const double e = toFloat(l - w);
    const double t = toFloat(w * std::tan(Angle::kPi / 8));

    auto shape = std::make_unique<Shape>();
    // A regular octagon of apothem w, corners taken clockwise from the top,
    // its right half moved by +e and its left half by -e: a stand of Length
    // along x and Width along y with cut corners.
    QVector<Point3d> corners;
    for (int i = 0; i < 8; ++i) {
        const double a = -i * Angle::kPi / 4;
        const double x = t * std::cos(a) - w * std::sin(a);
        const double y = t * std::sin(a) + w * std::cos(a);
        corners.append({x + (i < 4 ? e : -e), y, 0});
    }
    auto region =
        markSpline(QStringLiteral("Region"), corners, -1.0, Qt::darkRed, QColor(0, 170, 0, 40));
    region->filled = true;
    region->setClosed(true);
    shape->addSpline(std::move(region));

    const bool shortMarks = Category >= 4;
    const double run = shortMarks ? 8 : 12;
    const double inner = shortMarks ? 1 : 2;
    const double outer = shortMarks ? 3 : 5;
    if (fstop)
        addStopMarks(*shape, QStringLiteral("Stop_front"), toFloat(l - 2), -run, inner, outer);
    if (bstop)
        addStopMarks(*shape, QStringLiteral("Stop_end"), toFloat(2 - l), run, inner, outer);
    shape->setFlag(Flag::Fixed, true);
    return shape;
}

std::unique_ptr<Shape> Parking::arrowShape(double s) {
    auto shape = std::make_unique<Shape>();
    const QString name = QStringLiteral("Spline");
    shape->addSpline(markSpline(name, {{0, 0, 0}, {s, 0, 0}}, -1.0, Qt::green, Qt::gray));
    auto head = markSpline(name, {{s, -s / 9, 0}, {4 * s / 3, 0, 0}, {s, s / 9, 0}}, -1.0,
                           Qt::green, Qt::gray);
    head->setClosed(true);
    shape->addSpline(std::move(head));
    return shape;
}
