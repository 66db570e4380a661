// Whole splines and shapes between longitude/latitude degrees and the
// document's local metres.
#include "airport/airport.h"
#include "airport/knot_conversion.h"
#include "geometry/spline/spline.h"

// Converts knots in place, with x as longitude and y as latitude on the degree side and z kept.
// Nothing marks which units a spline holds, so the caller must know: converting twice would read
// metres as degrees. Lengths are recomputed after the last knot when going to metres, but only
// invalidated when going to degrees.
void Airport::splineGeoToLocal(Spline& spline) const {
    const auto toLocal = [this](const Point3d& p) {
        const Point3d local = geoToLocal(GeoPosition(p.x, p.y, p.z));
        return Point3d(local.x, local.y, p.z);
    };
    for (int i = 0; i < spline.count(); ++i)
        convertKnot(spline.knot(i), toLocal);
    spline.updateLengths();
}

void Airport::splineLocalToGeo(Spline& spline) const {
    const auto toGeo = [this](const Point3d& p) {
        const GeoPosition g = localToGeo(p);
        return Point3d(g.longitude, g.latitude, p.z);
    };
    for (int i = 0; i < spline.count(); ++i)
        convertKnot(spline.knot(i), toGeo);
    // The cached lengths are metres, the knots now degrees.
    spline.invalidateLengths();
}

void Airport::shapeGeoToLocal(Shape& shape) const {
    for (Spline* spline : shape.splines())
        splineGeoToLocal(*spline);
}

void Airport::shapeLocalToGeo(Shape& shape) const {
    for (Spline* spline : shape.splines())
        splineLocalToGeo(*spline);
}
