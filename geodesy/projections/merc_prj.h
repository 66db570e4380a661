// Mercator projection on the ellipsoid (spherical when e = 0).
#pragma once

#include "geodesy/projections/analytical_projection.h"

namespace GeoMath {

class merc_prj : public CAnaliticalProjection {
  public:
    merc_prj();
    // Central meridian lon0 and latitude of true scale latTs (radians; its sign is
    // ignored, and |latTs| >= pi/2 counts as the equator). Answers true.
    bool setup(double lon0, double latTs);
    // y is taken at 88.3 degrees, where the unbounded projection is cut.
    CPlanePoint extent() const override { return extentFromProjectedPoints(1.5411257295109932); }

  protected:
    // The poles fail with errNotProjectable.
    CPlanePoint forwardUnit(double phi, double lam) const override;
    // x more than pi from the central meridian answers (HUGE_VAL, HUGE_VAL) without a code.
    CGeoPoint inverseUnit(double x, double y) const override;
};

}  // namespace GeoMath
