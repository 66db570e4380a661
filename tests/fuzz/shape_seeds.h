// Shapes whose files seed the shape readers' fuzz targets.
#pragma once

#include <QColor>
#include <memory>
#include <vector>

#include "geometry/curves/knot.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "tests/fuzz/fuzz_target.h"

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

// `count` curves with handles at 1e28: their lengths once took a million
// splits each, and 1,000 still took 13 ms each.
inline Shape hugeHandleShape(int count) {
    Shape shape;
    for (int i = 0; i < count; ++i) {
        auto curve = plainSpline(QStringLiteral("huge"));
        curve->insertKnot(Knot({double(i), 0, 0}, {double(i), 0, 0}, {0, 1e28, 0}, Knot::Aligned));
        curve->insertKnot(Knot({1e28, 0, 0}, {1e28, 1e28, 0}, {1e28, 0, 0}, Knot::Aligned));
        shape.addSpline(std::move(curve));
    }
    return shape;
}

// The shape's XML as the linked library's writer makes it.
inline QByteArray savedXml(const Shape& shape, const QString& name) {
    const QString path = fuzzFile(name, QByteArray());
    shape.saveXml(path);
    return fuzzFileBytes(path);
}

// The XML shape readers' seeds: the sample shape with a dashed spline
// (written only by the later builds), 1,000 huge curves, and elements nested
// far deeper than any file's.
inline std::vector<FuzzSeed> shapeXmlSeeds() {
    Shape sample = sampleShape();
    sample.spline(0)->addFlags(Flag::Dashed);
    sample.spline(0)->dush = 3.0;
    sample.spline(0)->dush_aspect = 0.5;
    return {
        {"shape.xml", savedXml(sample, QStringLiteral("seed.xml"))},
        {"huge-handles.xml", savedXml(hugeHandleShape(1000), QStringLiteral("huge.xml"))},
        {"deep-nesting.xml", repeated("<a>", 26000) + "<Shape/>"},
    };
}

}  // namespace fuzz_seeds
