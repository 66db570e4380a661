// The lines the geodesic benchmarks solve: the first kSettlingLines have an
// answer, the rest lie so near the antipode that the inverse refuses them.
#pragma once

#include <cmath>

#include "geometry/math/angles.h"
#include "geometry/math/point3d.h"

struct GeodesicLine {
    const char* name;
    double lat1, lon1, lat2, lon2;  // degrees
};

inline const GeodesicLine kLines[] = {
    {"100 m", 0.0, 37.0, -0.00089062992215, 36.99984400921532},
    {"12 km", 55.0, 37.0, 55.1, 37.1},
    {"4395 km", 29.551643686, 133.189161707, 31.573292957, 179.279230605},
    {"nearly antipodal", 0.0, 0.0, 0.5, 179.5},
    // The iteration swings across the antipode between two values.
    {"refused, swinging", 0.0, 0.0, 0.1, 179.5},
    // It closes in, but too slowly to settle within its passes.
    {"refused, slow", -30.0, 0.0, 29.7, 179.5},
};
constexpr int kSettlingLines = 4;

// (longitude, latitude, 0) in radians.
inline Point3d geodesicPoint(double latitude, double longitude) {
    return {longitude * Angle::kRadiansPerDegree, latitude * Angle::kRadiansPerDegree, 0.0};
}
