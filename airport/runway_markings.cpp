// The marking generators: rectangles for the runway strip, two-knot lines
// for the centre-line drawing, both laid out the same way.
#include <QColor>
#include <cmath>
#include <cstdint>
#include <memory>

#include "airport/runway_prop.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {

// Dash counts beyond this are refused: they only come from broken
// parameters and would fill the strip with millions of splines.
constexpr double kMaxDashes = 10000.0;

// Makes a mark `along` x `across` metres about the spline's own origin.
using MarkMaker = void (*)(Spline& mark, double along, double across);

void rectangleMark(Spline& mark, double along, double across) {
    mark.makeRectangle(along, across);
}

void lineMark(Spline& mark, double along, double /*across*/) {
    mark.addPoint(-along / 2.0, 0.0, 0.0);
    mark.addPoint(along / 2.0, 0.0, 0.0);
}

void addMark(Shape& shape, MarkMaker make, const QString& name, double along, double across,
             double x, double y) {
    auto mark = std::make_unique<Spline>(name, 0.0, Qt::white, Qt::white);
    make(*mark, along, across);
    mark->Name = name;  // the figure builders name their splines themselves
    mark->filled = true;
    mark->Transform.setTranslation(Point3d(x, y, 0.0));
    shape.addSpline(mark);
}

// The centre line's n dashes and n - 1 gaps, stretched by one factor to fill
// the runway less the offset at each end.
struct Dashes {
    int count = 0;
    double length = 0.0;  // of one dash
    double pitch = 0.0;   // from one dash centre to the next
};

Dashes centreLineDashes(const RunwayProp& prop, double runwayLength) {
    const double span = runwayLength - 2.0 * prop.centerLineOffset;
    // In double: a zero or tiny divisor gives an infinite, NaN or huge count,
    // which no integer can hold.
    const double n = std::floor(span / (prop.centerLineDistance + prop.centerLineLength));
    if (!(n >= 1.0 && n <= kMaxDashes))
        return {};
    const double pattern = (n - 1.0) * prop.centerLineDistance + n * prop.centerLineLength;
    if (!(pattern > 0.0))
        return {};
    const double k = span / pattern;
    Dashes dashes;
    dashes.count = static_cast<int>(n);
    dashes.length = k * prop.centerLineLength;
    dashes.pitch = k * prop.centerLineDistance + dashes.length;
    return dashes;
}

void buildMarks(const RunwayProp& prop, Shape& shape, double length, double width, MarkMaker make) {
    const Dashes dashes = centreLineDashes(prop, length);
    for (int i = 0; i < dashes.count; ++i)
        addMark(shape, make, QStringLiteral("center_line_%1").arg(i), dashes.length,
                prop.centerLineWidth, prop.centerLineOffset + i * dashes.pitch, 0.0);

    const std::vector<bool> built = prop.groupsBuilt();
    for (const int side : {1, -1}) {
        const QString letter = side > 0 ? QStringLiteral("L") : QStringLiteral("R");
        addMark(shape, make, QStringLiteral("ruler_line_") + letter,
                length - 2.0 * prop.rulerOffset, prop.rulerWidth, length / 2.0,
                side * (width / 2.0 - prop.rulerCOffset));
        for (size_t g = 0; g < prop.landBrakes.size(); ++g) {
            if (!built[g])
                continue;
            const LandBrake& group = prop.landBrakes[g];
            for (int j = 0; j < group.Count; ++j) {
                const double y = side * ((group.Distance + group.Width) * j + group.cOffset);
                const QString number = letter + QString::number(j);
                addMark(shape, make, group.Name + QStringLiteral("_0_") + number, group.Length,
                        group.Width, group.Offset, y);
                addMark(shape, make, group.Name + QStringLiteral("_1_") + number, group.Length,
                        group.Width, length - (group.flip_offset + group.Offset), y);
            }
        }
    }
}

// The marks of one group: near and far on each side.
std::int64_t groupMarks(const LandBrake& group) {
    return 4 * static_cast<std::int64_t>(group.Count);
}

}  // namespace

std::vector<bool> RunwayProp::groupsBuilt() const {
    std::vector<bool> built;
    built.reserve(landBrakes.size());
    std::int64_t left = kMaxRunwayGroupMarks;
    for (const LandBrake& group : landBrakes) {
        const bool fits = group.Count >= 1 && groupMarks(group) <= left;
        if (fits)
            left -= groupMarks(group);
        built.push_back(fits);
    }
    return built;
}

QStringList RunwayProp::groupsLeftOut() const {
    const std::vector<bool> built = groupsBuilt();
    QStringList leftOut;
    for (size_t g = 0; g < landBrakes.size(); ++g) {
        if (!built[g] && landBrakes[g].Count >= 1)
            leftOut << QStringLiteral("%1: %2 marks")
                           .arg(landBrakes[g].Name)
                           .arg(groupMarks(landBrakes[g]));
    }
    return leftOut;
}

void RunwayProp::buildMarkings(Shape& strip, double length, double width) const {
    strip.Name = QStringLiteral("Runway_strip");
    buildMarks(*this, strip, length, width, rectangleMark);
}

void RunwayProp::buildCentralMarkings(Shape& shape, double length, double width) const {
    shape.Name = QStringLiteral("Runway_central_strip");
    buildMarks(*this, shape, length, width, lineMark);
}
