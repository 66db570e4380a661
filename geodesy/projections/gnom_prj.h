// Gnomonic projection (spherical): great circles map to straight lines.
#pragma once

#include "geodesy/projections/analytical_projection.h"

namespace GeoMath {

class gnom_prj : public CAnaliticalProjection {
  public:
    // Starts centred on (0, 0).
    gnom_prj();
    // Centre (lat0, lon0) in radians.
    void setup(double lat0, double lon0);
    CPlanePoint extent() const override { return CPlanePoint(20000000.0, 20000000.0); }

  protected:
    // Points 90 degrees or more from the centre fail with errNotProjectable.
    CPlanePoint forwardUnit(double phi, double lam) const override;
    CGeoPoint inverseUnit(double x, double y) const override;

  private:
    enum Mode { NorthPole = 0, SouthPole = 1, Equatorial = 2, Oblique = 3 };

    double sinLat0 = 0.0;
    double cosLat0 = 1.0;
    Mode mode = Equatorial;
};

}  // namespace GeoMath
