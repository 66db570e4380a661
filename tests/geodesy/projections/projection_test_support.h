// Builders, ellipsoids and checks shared by the projection tests.
#pragma once

#include <cmath>
#include <functional>
#include <memory>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/ellipsoid/ellipsoid.h"
#include "geodesy/projections/analytical_projection.h"

namespace projection_test {

using GeoMath::CAnaliticalProjection;
using GeoMath::CEllipsoid;
using GeoMath::CGeoPoint;
using GeoMath::CPlanePoint;

inline const CEllipsoid krass("krass");
inline const CEllipsoid wgs84("WGS84");
// The spherical kernels only scale by a, so their references use +R=6378245 (krass's a).
inline const CEllipsoid krassSphere(6378245.0, 0.0, "sphere of krass's a");
constexpr double krassA = 6378245.0;

inline double deg(double degrees) {
    return GeoMath::degToRad(degrees);
}

using Builder = std::function<std::unique_ptr<CAnaliticalProjection>()>;

// A projection of class P on the ellipsoid, set up by setUp.
template <class P, class SetUp>
Builder on(const CEllipsoid& ellipsoid, SetUp setUp) {
    return [ellipsoid, setUp]() -> std::unique_ptr<CAnaliticalProjection> {
        auto projection = std::make_unique<P>();
        projection->setEllipsoid(ellipsoid);
        setUp(*projection);
        return projection;
    };
}

inline bool failed(const CPlanePoint& p) {
    return p.x == HUGE_VAL && p.y == HUGE_VAL;
}

inline bool failed(const CGeoPoint& p) {
    return p.latitude() == HUGE_VAL && p.longitude() == HUGE_VAL;
}

}  // namespace projection_test
