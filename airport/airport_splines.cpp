// Whole splines and shapes between longitude/latitude degrees and the
// document's local metres.
#include "airport/airport.h"
#include "geometry/knot.h"
#include "geometry/spline.h"

namespace {

// Converts the knot's point, and its handles unless it is a corner (whose
// handles then sit on its point), each keeping its own z.
template <class Convert>
void convertKnot(Knot& knot, const Convert& convert) {
    knot.point = convert(knot.point);
    if (knot.type == Knot::Corner) {
        knot.outVec = knot.point;
        knot.inVec = knot.outVec;
    } else {
        knot.inVec = convert(knot.inVec);
        knot.outVec = convert(knot.outVec);
    }
}

}  // namespace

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
