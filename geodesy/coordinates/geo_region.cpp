/*
 * Tests points against a rectangle and a polygon in plain longitude and latitude. The polygon test
 * grows a rectangle around its vertices, rejects points outside it, and then counts the edges at
 * or south of the point.
 */
#include "geodesy/coordinates/geo_region.h"

#include <algorithm>

namespace GeoMath {

// All four limits are tested for each point, since the first one has to replace all four infinite
// defaults.
void CGeoRect::extend(const CGeoPoint& point) {
    east = std::max(east, point.longitude());
    west = std::min(west, point.longitude());
    north = std::max(north, point.latitude());
    south = std::min(south, point.latitude());
}

bool CGeoRect::contains(const CGeoPoint& point) const {
    return west <= point.longitude() && point.longitude() <= east && south <= point.latitude() &&
           point.latitude() <= north;
}

bool CGeoPolygon::contains(const CGeoPoint& point) const {
    CGeoRect bounds;
    for (const CGeoPoint& vertex : m_vertices)
        bounds.extend(vertex);
    if (!bounds.contains(point))
        return false;

    const double lambda = point.longitude();
    const double phi = point.latitude();
    const size_t n = m_vertices.size();
    int crossings = 0;
    for (size_t i = 0; i < n; ++i) {
        const CGeoPoint& from = m_vertices[i];
        const CGeoPoint& to = m_vertices[(i + 1) % n];
        const double dLambda = to.longitude() - from.longitude();
        // An edge along a meridian has no single latitude there, and the interpolation below would
        // divide by zero.
        if (dLambda == 0.0)
            continue;
        // The half-open range counts a shared vertex once: with edges over longitudes 0 to 1 and 1
        // to 2, longitude 1 belongs to the first edge alone.
        if (!(std::min(from.longitude(), to.longitude()) < lambda &&
              lambda <= std::max(from.longitude(), to.longitude()))) {
            continue;
        }
        const double edgeLatitude =
            (lambda - from.longitude()) * (to.latitude() - from.latitude()) / dLambda +
            from.latitude();
        if (edgeLatitude >= bounds.south && phi >= edgeLatitude)
            ++crossings;
    }
    // In a square from 0 to 2, the point (1, 1) has the south edge below it and the north edge
    // above: one crossing, so inside.
    return crossings % 2 == 1;
}

}  // namespace GeoMath
