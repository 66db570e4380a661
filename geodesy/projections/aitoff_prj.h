// Aitoff and Winkel Tripel projections (spherical, forward only).
#pragma once

#include "geodesy/projections/analytical_projection.h"

namespace GeoMath {

class aitoff_prj : public CAnaliticalProjection {
  public:
    // Aitoff on central meridian lon0 (radians); answers true.
    bool setupAitoff(double lon0);
    // Winkel Tripel on lon0 with standard parallel lat1 (radians); lat1 = HUGE_VAL
    // takes cos lat1 = 2/pi. Answers false when cos lat1 is exactly 0.
    bool setupWinkelTripel(double lon0, double lat1);
    CPlanePoint extent() const override { return extentFromProjectedPoints(); }

  protected:
    CPlanePoint forwardUnit(double phi, double lam) const override;
    // No inverse: always (HUGE_VAL, HUGE_VAL), without an error code.
    CGeoPoint inverseUnit(double x, double y) const override;

  private:
    double cosPhi1 = 0.0;
    bool winkelTripel = false;
};

}  // namespace GeoMath
