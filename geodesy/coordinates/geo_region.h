// Areas on the globe: a latitude/longitude rectangle and a polygon of geographic
// points, both compared on plain longitudes (no wrap at the antimeridian).
#pragma once

#include <cmath>
#include <vector>

#include "geodesy/coordinates/geo_point.h"

namespace GeoMath {

// Extremes of longitude (east, west) and latitude (south, north) in radians; a
// default rectangle is empty and contains nothing.
struct CGeoRect {
    double east = -HUGE_VAL;
    double west = HUGE_VAL;
    double south = HUGE_VAL;
    double north = -HUGE_VAL;

    // Grows the rectangle to include `point`.
    void extend(const CGeoPoint& point);
    // west ≤ longitude ≤ east and south ≤ latitude ≤ north.
    bool contains(const CGeoPoint& point) const;
};

// A polygon of geographic vertices, closed implicitly (the last joins the first).
class CGeoPolygon {
  public:
    void append(const CGeoPoint& vertex) { m_vertices.push_back(vertex); }
    int size() const { return static_cast<int>(m_vertices.size()); }
    const CGeoPoint& operator[](int i) const { return m_vertices[i]; }

    // Crossing-count test along the point's meridian, counting edges whose
    // longitude range (min, max] holds the point's longitude and which pass at or
    // south of it. An empty polygon contains nothing.
    bool contains(const CGeoPoint& point) const;

  private:
    std::vector<CGeoPoint> m_vertices;
};

}  // namespace GeoMath
