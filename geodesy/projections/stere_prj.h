// Stereographic projection on the ellipsoid (conformal; spherical when e = 0), in
// polar, equatorial and oblique aspects.
#pragma once

#include "geodesy/projections/analytical_projection.h"

namespace GeoMath {

class stere_prj : public CAnaliticalProjection {
  public:
    // Centre (lat0, lon0) in radians; scale 1 at the centre. Answers true.
    bool setup(double lat0, double lon0);
    CPlanePoint extent() const override { return CPlanePoint(HUGE_VAL, HUGE_VAL); }

  protected:
    // The antipode of the centre (equatorial and oblique aspects) fails with errNotProjectable.
    CPlanePoint forwardUnit(double phi, double lam) const override;
    // Fails with errNotProjectable when the latitude does not converge in 8 passes.
    CGeoPoint inverseUnit(double x, double y) const override;

  private:
    enum Mode { NorthPole = 0, SouthPole = 1, Equatorial = 2, Oblique = 3 };

    // Conformal latitude of phi, as an angle in [-pi/2, pi/2].
    double conformalLatitude(double phi, double sinPhi) const;

    double sinX1 = 0.0;
    double cosX1 = 1.0;
    double akm1 = 0.0;
    Mode mode = Equatorial;
};

}  // namespace GeoMath
