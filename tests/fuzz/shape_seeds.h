// Shapes whose files seed the shape readers' fuzz targets.
#pragma once

#include <QColor>
#include <memory>

#include "geometry/curves/knot.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace fuzz_seeds {

inline std::unique_ptr<Spline> plainSpline(const QString& name) {
    return std::make_unique<Spline>(name, -1.0, QColor(Qt::black), QColor(Qt::gray));
}

// A curved open spline, a closed filled square and a flagged spline, placed
// at airport-like longitudes and latitudes.
inline Shape sampleShape() {
    Shape shape;
    shape.Name = QStringLiteral("apron");
    auto curve = plainSpline(QStringLiteral("taxiway"));
    curve->insertKnot(Knot({37.1, 55.9, 0}, {37.1, 55.9, 0}, {37.2, 55.95, 0}, Knot::Aligned));
    curve->insertKnot(Knot({37.4, 55.9, 10}, {37.3, 55.85, 10}, {37.5, 55.95, 10}, Knot::Aligned));
    curve->insertKnot(Knot({37.6, 56.0, 0}, {37.55, 56.0, 0}, {37.6, 56.0, 0}, Knot::Corner));
    shape.addSpline(std::move(curve));
    auto square = plainSpline(QStringLiteral("stand"));
    for (const Point3d& p : {Point3d(37, 55, 0), Point3d(37.01, 55, 0), Point3d(37.01, 55.01, 0),
                             Point3d(37, 55.01, 0)}) {
        square->addPoint(p);
    }
    square->setClosed(true);
    square->filled = true;
    square->addFlags(Flag::KmlParking);
    shape.addSpline(std::move(square));
    return shape;
}

// Two curves with handles at 1e28: their lengths once took a million
// splits each.
inline Shape hugeHandleShape() {
    Shape shape;
    for (int i = 0; i < 2; ++i) {
        auto curve = plainSpline(QStringLiteral("huge"));
        curve->insertKnot(Knot({double(i), 0, 0}, {double(i), 0, 0}, {0, 1e28, 0}, Knot::Aligned));
        curve->insertKnot(Knot({1e28, 0, 0}, {1e28, 1e28, 0}, {1e28, 0, 0}, Knot::Aligned));
        shape.addSpline(std::move(curve));
    }
    return shape;
}

}  // namespace fuzz_seeds
