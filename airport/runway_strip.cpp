// What the runway builds in its own coordinates: the profile from a drawn
// shape and the marking strip.
#include <algorithm>

#include "airport/airport.h"
#include "airport/ascending_order.h"
#include "airport/runway.h"
#include "airport/runway_frame.h"
#include "geometry/spline/spline.h"

bool Runway::setProfileFromShape(const Shape& s) {
    // The height of the frame's origin is not the runway's: the pickets keep
    // their own heights.
    Matrix3d level = frame;
    level.Row3.z = 0.0;
    if (!isInvertibleRunwayFrame(level))
        return false;
    Shape copy(s);
    if (!copy.isEmpty())
        copy.alignToMinBox();
    const Matrix3d toRunway = copy.Transform * inverse(level);

    profile.clear();
    for (Spline* spline : copy)
        spline->Transform = spline->Transform * toRunway;
    if (copy.count() == 1) {
        Spline& line = *copy.spline(0);
        line.transform(line.Transform);
        line.Transform = Matrix3d();
        for (int i = 0; i < line.count(); ++i)
            profile.pickets.push_back(std::make_unique<Picket>(line.knotPoint(i)));
    } else {
        for (const Spline* section : copy)
            profile.pickets.push_back(std::make_unique<Picket>(*section));
    }
    // As the reader orders them, so the profile reads back as it was saved.
    std::stable_sort(profile.pickets.begin(), profile.pickets.end(),
                     [](const auto& a, const auto& b) { return ascendingNanLast(a->x, b->x); });
    profile.buildShape(Width);
    return true;
}

void Runway::buildStrip(const QString& folder) {
    strip = std::make_unique<Shape>();
    prop.buildMarkings(*strip, Length, Width);
    Spline safeArea;
    addSplineCopy(*strip, rectSpline(safeArea, true, false));
    strip->setFlag(Flag::Fixed, true);
    TCH_0.addDesignatorGlyphs(*strip, frame, folder);
    TCH_1.addDesignatorGlyphs(*strip, frame, folder);
}
