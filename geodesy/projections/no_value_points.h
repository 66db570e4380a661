// The results the projections give for a point they cannot map or invert.
#pragma once

#include <cmath>

#include "geodesy/coordinates/geo_point.h"
#include "geodesy/coordinates/polar_vector.h"

namespace GeoMath {

inline const CPlanePoint noPlanePoint(HUGE_VAL, HUGE_VAL);
inline const CGeoPoint noGeoPoint(HUGE_VAL, HUGE_VAL);
inline const PolarVector noPolarVector(HUGE_VAL, HUGE_VAL);

}  // namespace GeoMath
