// Runways: the surface test and the runway's extent in airport coordinates.
#include <array>

#include "airport/runway.h"
#include "airport/runway_frame.h"
#include "geometry/spline/spline.h"

bool Runway::isOnSurface(const Point3d& p) {
    Matrix3d plane = frame;
    plane.Row3.z = 0.0;
    if (!isInvertibleRunwayFrame(plane))
        return false;
    const Point3d q = p * inverse(plane);
    if (!surfaceValid) {
        // Without a profile shape of its own the runway is taken as the
        // profile generated at the profile's step between the thresholds.
        std::unique_ptr<Profile> generated;
        const Shape* source = profile.shape.get();
        if (!source) {
            generated = std::make_unique<Profile>(profile.step, Width, Length, TCH_0.local.z,
                                                  TCH_1.local.z);
            source = generated->shape.get();
        }
        if (!source)
            return false;
        surface.clear();
        surface.mergeCopy(*source);
        surface.setTransform(Matrix3d(), true);
        surface.length();  // the height tests need every length cache
        surfaceValid = true;
    }
    bool on = false;
    for (int i = 0; i < surface.count(); ++i) {
        // The profile line comes last; the others are cross-sections.
        const bool line = i == surface.count() - 1;
        Point3d probe = q;
        if (surface.spline(i)->blendHeight(probe, line ? Width / 2.0 : 0.1,
                                           line ? safe_width : 10.0))
            on = true;
    }
    return on;
}

void Runway::extendBoundingBox(Point3d& min, Point3d& max) const {
    Point3d low;
    Point3d high;
    profile.extendBoundingBox(low, high);
    if (strip)
        strip->extendBox(low, high);
    for (const auto& light : lights)
        extendBox(light->position, low, high);
    // Every corner: a runway not aligned with the axes reaches out of the
    // box of two opposite ones.
    for (int corner = 0; corner < 8; ++corner) {
        const Point3d local((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                            (corner & 4) ? high.z : low.z);
        extendBox(local * frame, min, max);
    }
    extendBox(TCH_0.local, min, max);
    extendBox(TCH_1.local, min, max);
}
