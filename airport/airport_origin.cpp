// Moving the document to a new geodetic origin.
#include <cmath>
#include <utility>
#include <vector>

#include "airport/airport.h"
#include "airport/knot_conversion.h"
#include "geometry/math/finite_point.h"
#include "geometry/spline/spline.h"

namespace {

// Everything changeOrigin changes, worked out before anything is changed.
struct OriginMove {
    std::vector<std::pair<Point3d*, Point3d>> points;
    // Only Row3 differs from the runway's present frame, which is why isFinite tests no other row.
    std::vector<std::pair<Runway*, Matrix3d>> frames;
    // The second Knot is a converted copy; only its point and two handles are written back.
    std::vector<std::pair<Knot*, Knot>> knots;

    bool isFinite() const {
        for (const auto& point : points) {
            // The :: is needed because the member isFinite hides the free function of that name
            // here.
            if (!::isFinite(point.second))
                return false;
        }
        for (const auto& frame : frames) {
            if (!::isFinite(frame.second.Row3))
                return false;
        }
        for (const auto& knot : knots) {
            const Knot& k = knot.second;
            if (!::isFinite(k.point) || !::isFinite(k.inVec) || !::isFinite(k.outVec))
                return false;
        }
        return true;
    }
};

}  // namespace

// Works in two passes: new values are computed into `move` against the old origin, then written
// once all of them prove finite. When it returns false the document is unchanged.
bool Airport::changeOrigin(const GeoPosition& position) {
    // A scratch document that gives geoToLocal the new origin while this one's localToGeo still
    // uses the old.
    Airport target;
    target.setOrigin(position);
    // x and y carried from this origin to the new one; z stays.
    const auto moved = [&](const Point3d& p) {
        const Point3d q = target.geoToLocal(localToGeo(p));
        return Point3d(q.x, q.y, p.z);
    };

    OriginMove move;
    // Worked out from the stored degrees, as are the runway origins below, so no rounding is added
    // by a trip through the old local metres.
    move.points.emplace_back(&ktaLocal, target.geoToLocal(kta));
    for (const auto& runway : runways) {
        Matrix3d frame = runway->frame;
        // The axes are kept, and z comes from the threshold's altitude, not from the old frame.
        frame.Row3 = target.geoToLocal(runway->TCH_0.position);
        move.frames.emplace_back(runway.get(), frame);
    }
    for (const auto& light : lights)
        move.points.emplace_back(&light->position, moved(light->position));
    for (const auto& parking : parkings)
        move.points.emplace_back(&parking->Position, moved(parking->Position));
    for (const auto& point : portPoints)
        move.points.emplace_back(&point->Transform.Row3, moved(point->Transform.Row3));
    for (const auto& label : labels)
        move.points.emplace_back(&label->Transform.Row3, moved(label->Transform.Row3));

    std::vector<Spline*> splines;
    for (const auto& track : tracks)
        splines.push_back(track.get());
    for (const Shape* shape : {airplaneRoute.get(), carRoute.get()}) {
        if (shape)
            splines.insert(splines.end(), shape->begin(), shape->end());
    }
    for (const auto& object : objects)
        splines.insert(splines.end(), object->begin(), object->end());
    for (Spline* spline : splines) {
        for (int i = 0; i < spline->count(); ++i) {
            Knot knot = spline->knot(i);
            convertKnot(knot, moved);
            // Holds the knot's address, so no knot may be added or removed until the new values
            // are written back.
            move.knots.emplace_back(&spline->knot(i), knot);
        }
    }

    // A point the geodesics cannot place would leave the document half moved.
    if (!move.isFinite())
        return false;

    for (const auto& point : move.points)
        *point.first = point.second;
    for (const auto& frame : move.frames)
        frame.first->setFrame(frame.second);
    for (const auto& knot : move.knots) {
        knot.first->point = knot.second.point;
        knot.first->inVec = knot.second.inVec;
        knot.first->outVec = knot.second.outVec;
    }
    // The knots were written directly, so lengths cached before still belong to the old positions.
    for (Spline* spline : splines)
        spline->updateLengths();
    for (const auto& track : tracks)
        track->placePoints();
    // Must not come before the first pass: localToGeo reads the origin, and old metres would be
    // taken as offsets from the new one.
    setOrigin(position);
    return true;
}
