// Transverse Mercator (series on the ellipsoid, exact on the sphere) and UTM.
#pragma once

#include <optional>

#include "geodesy/projections/analytical_projection.h"
#include "geodesy/projections/projection_math.h"

namespace GeoMath {

class tmerc_prj : public CAnaliticalProjection {
  public:
    // Origin (lat0, lon0) in radians, with the current scale factor. The ellipsoidal
    // series holds 1e-9 degrees in a round trip within about 4.5 degrees of lon0.
    void setupTransverseMercator(double lat0, double lon0);
    // UTM zone 1..60, false northing 10000 km when south. On a sphere sets errno
    // errUtmOnSphere; a zone outside 1..60 sets errUtmZone. After a failed set-up
    // forward and inverse fail with the same code until the next set-up.
    void setupUtm(int zone, bool south);
    CPlanePoint extent() const override { return CPlanePoint(HUGE_VAL, HUGE_VAL); }

  protected:
    // On the sphere a point 90 degrees from the central meridian on the equator fails
    // with errNotProjectable. On the ellipsoid every point 90 degrees or more from
    // the central meridian fails so, and so does an inverse whose series answers a
    // latitude beyond the poles.
    CPlanePoint forwardUnit(double phi, double lam) const override;
    CGeoPoint inverseUnit(double x, double y) const override;

  private:
    CPlanePoint forwardSphere(double phi, double lam) const;
    CGeoPoint inverseSphere(double x, double y) const;
    void useEllipsoidSeries();

    // Ellipsoid: e'^2. Sphere: the scale factor.
    double esp = 0.0;
    // Ellipsoid: meridian distance of lat0. Sphere: half the scale factor.
    double ml0 = 0.0;
    // Series coefficients, present on an ellipsoid only.
    std::optional<MeridianCoefficients> coefficients;
    // errno code of a failed UTM set-up, 0 otherwise.
    int setupError = 0;
};

}  // namespace GeoMath
