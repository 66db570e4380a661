// Orthographic projection (spherical): the globe seen from infinitely far away.
#pragma once

#include <string>

#include "geodesy/projections/analytical_projection.h"

namespace GeoMath {

class ortho_prj : public CAnaliticalProjection {
  public:
    ortho_prj();
    // Centre (lat0, lon0) in radians. Answers true.
    bool setup(double lat0, double lon0);
    // Centre latitude from the degrees after the first "lat_0=" in the text (0 when the
    // text has none); lon0 is kept. Answers true.
    bool setupFromText(const std::string& text);
    // Unit-figure radius in metres on both axes.
    CPlanePoint extent() const override { return CPlanePoint(a, a); }

  protected:
    // Points beyond the visible hemisphere fail with errNotProjectable.
    CPlanePoint forwardUnit(double phi, double lam) const override;
    // Points farther than 1 + 1e-10 from the centre fail with errNotProjectable.
    CGeoPoint inverseUnit(double x, double y) const override;

  private:
    enum Mode { NorthPole = 0, SouthPole = 1, Equatorial = 2, Oblique = 3 };

    void chooseMode();

    double sinLat0 = 0.0;
    double cosLat0 = 1.0;
    Mode mode = Equatorial;
};

}  // namespace GeoMath
