// Mollweide, Wagner IV and Wagner V projections (spherical pseudocylindrical).
#pragma once

#include "geodesy/projections/analytical_projection.h"

namespace GeoMath {

class moll_prj : public CAnaliticalProjection {
  public:
    // Each set-up takes the central meridian lon0 (radians) and makes the projection
    // spherical (es = 0) on the semi-major axis.
    void setupMollweide(double lon0);
    void setupWagner4(double lon0);
    void setupWagner5(double lon0);
    CPlanePoint extent() const override { return extentFromProjectedPoints(); }

  protected:
    CPlanePoint forwardUnit(double phi, double lam) const override;
    // Points more than pi (and 1e-10 for rounding, taken as pi) from the central meridian
    // answer (HUGE_VAL, HUGE_VAL) without an error code; |y| beyond the pole line sets
    // errArcArgument.
    CGeoPoint inverseUnit(double x, double y) const override;

  private:
    void setupFromParallel(double lon0, double p);
    void setupSpherical(double lon0, double cx, double cy, double cp);

    double cx = 0.0;
    double cy = 0.0;
    double cp = 0.0;
    // Newton on the auxiliary angle converges only linearly near the poles: 10 passes
    // leave points above about 89.15 degrees unconverged, 30 reach beyond 89.99.
    int iterationLimit = 30;
    double tolerance = 1e-7;
};

}  // namespace GeoMath
