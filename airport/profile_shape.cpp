// The geometry generated from a profile's pickets: its shape, profile line
// and surface outline.
#include <QColor>

#include "airport/airport.h"
#include "airport/profile.h"
#include "geometry/spline/spline.h"

namespace {

// The section of a picket that has none: level across `width` at its height.
std::unique_ptr<Spline> levelSection(const Picket& picket, double width) {
    // For a width of 40 and a height of 12 the knots are (-20, 0, 12), (0, 0, 12) and (20, 0, 12),
    // in the section's own coordinates; sectionFrame later places them on the runway.
    auto section = std::make_unique<Spline>(QStringLiteral("Spline"), -1.0, Qt::darkGray, QColor());
    for (const double d : {-width / 2.0, 0.0, width / 2.0}) {
        const Point3d point(d, 0.0, picket.z);
        section->insertKnot(Knot(point, point, point, Knot::Corner));
    }
    return section;
}

}  // namespace

void Profile::buildShape(double width) {
    auto built = std::make_unique<Shape>();
    built->Name = QStringLiteral("Profile|%1pickets").arg(pickets.size());
    for (size_t i = 0; i < pickets.size(); ++i) {
        const Picket& picket = *pickets[i];
        // Always a new spline, because the name, thickness and Transform are changed below and the
        // picket's own section must stay as it is.
        auto section = picket.section ? std::make_unique<Spline>(*picket.section)
                                      : levelSection(picket, width);
        section->thickness = -1.0;
        // Picket 2 at x = 1250.5 and z = 12.25 gives "2:1250.5|12.25".
        section->Name =
            QStringLiteral("%1:%2|%3").arg(i).arg(picket.x, 0, 'g', 6).arg(picket.z, 0, 'g', 6);
        section->Transform = picket.sectionFrame();
        built->addSpline(section);
    }
    Spline line;
    profileLine(line);
    line.Name.clear();
    addSplineCopy(*built, line);

    // A profile with nothing to draw holds no shape at all, so callers test the pointer rather
    // than look for an empty shape.
    if (built->isEmpty()) {
        shape.reset();
        return;
    }
    // Called for its effect of filling the length caches; the result is not needed. The old shape
    // is replaced only once the new one is complete.
    built->length();
    shape = std::move(built);
}

Spline& Profile::profileLine(Spline& line) const {
    // Assigned rather than rebuilt, so a spline held by a Shape keeps its owner.
    line = Spline(QStringLiteral("Spline"), -1.0, Qt::green, Qt::gray);
    for (const auto& picket : pickets)
        line.addPoint(picket->x, picket->y, picket->z);
    return line;
}

Spline& Profile::outline(Spline& outline, double width) const {
    outline = Spline(QStringLiteral("Spline"), -1.0, Qt::blue, Qt::gray);
    // Copied while the outline has no points yet, so that it takes over the attributes and nothing
    // else.
    Spline right = outline;
    for (const auto& picket : pickets) {
        const Spline* section = picket->section.get();
        // Such a section has no first or last point to ask for. A missing section is a different
        // case and falls back to `width` below.
        if (section && section->isEmpty())
            continue;
        const Point3d first =
            section ? section->firstPoint() : Point3d(-width / 2.0, 0.0, picket->z);
        const Point3d last = section ? section->lastPoint() : Point3d(width / 2.0, 0.0, picket->z);
        const Matrix3d frame = picket->sectionFrame();
        outline.addPoint(first * frame);
        right.addPoint(last * frame);
    }
    // Reversed so the way back starts at the last picket: with first points A0, A1, A2 and last
    // points B0, B1, B2 the outline runs A0 A1 A2 B2 B1 B0. Unreversed, it would cross itself.
    right.reverse();
    outline.append(right, 0);
    outline.setClosed(true);
    outline.filled = true;
    return outline;
}
