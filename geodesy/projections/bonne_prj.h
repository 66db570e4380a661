// Bonne projection (spherical, equal area) with standard parallel phi1.
#pragma once

#include "geodesy/projections/analytical_projection.h"

namespace GeoMath {

class bonne_prj : public CAnaliticalProjection {
  public:
    // Central meridian lon0 and standard parallel lat1 (radians). A standard parallel
    // within 1e-10 of the equator gives the sinusoidal projection, its limit.
    void setup(double lon0, double lat1);
    CPlanePoint extent() const override { return extentFromProjectedPoints(); }

  protected:
    CPlanePoint forwardUnit(double phi, double lam) const override;
    // Points beyond a pole or more than pi from the central meridian answer
    // (HUGE_VAL, HUGE_VAL) without an error code.
    CGeoPoint inverseUnit(double x, double y) const override;

  private:
    double cotPhi1 = 0.0;
    double phi1 = 0.0;
};

}  // namespace GeoMath
