// Runway: one runway of the airport document, a strip of given width and
// length laid in the airport's local plane by its frame, between its two
// thresholds, with its marking properties, longitudinal profile and marking
// strip. Geometry it owns (profile, strip) is in runway-local metres: x along
// the runway from TCH_0, y to the left, z up.
#pragma once

#include <QString>
#include <memory>

#include "airport/profile.h"
#include "airport/runway_prop.h"
#include "airport/runway_threshold.h"
#include "geometry/custom_flag.h"
#include "geometry/matrix3d.h"
#include "geometry/shape.h"

class Airport;
class Spline;

// Flags: Removed, NotPainted, Fixed (the thresholds' geographic positions
// are not recomputed from the frame) and NameShown.
class Runway : public CustomFlag {
  public:
    // Row0 the unit vector from TCH_0 towards TCH_1, Row1 = Row2 x Row0,
    // Row2 (0, 0, 1), Row3 TCH_0's local position.
    Matrix3d frame;
    QString Name = QStringLiteral("Runway");  // also the stem of its file names
    RunwayThreshold TCH_0;                    // the origin end
    RunwayThreshold TCH_1;                    // the far end
    double Width = 40.0;
    double safe_width = 20.0;  // width of the safe area
    double Length = 3000.0;    // horizontal distance from TCH_0 to TCH_1
    Profile profile;
    std::unique_ptr<Shape> strip;  // marking strip, or none
    RunwayProp prop;

    // The defaults above, thresholds named "01" and "02".
    Runway();
    Runway(const Runway&) = delete;
    Runway& operator=(const Runway&) = delete;
    ~Runway();

    // ---- frame and thresholds ----

    // Stores the frame and places the thresholds on it: TCH_0 at its origin,
    // TCH_1 Length further along its X axis in the plane (so by the stored
    // Length, not by where TCH_1 was), each at its own altitude, directions
    // the unit X axis and its opposite.
    void setFrame(const Matrix3d& frame);
    // Places the thresholds on the frame as setFrame does and, unless the
    // runway is Fixed, gives them the geographic positions of their local
    // ones. Nothing for a null or not valid document.
    void updateThresholds(const Airport* airport);
    // Length and frame from the thresholds' local positions (zero X and Y
    // axes when they coincide in the plane), then setFrame.
    void frameFromThresholds();

    // ---- outline and centre line ----
    //
    // Both refill `s` (its owner kept) with the attributes of newPlainSpline
    // and knots in runway-local coordinates, or mapped through the frame
    // with `toAirport`, and rebuild its lengths. They run along the slope
    // u = unit(Length, 0, dz), dz the height of TCH_1 over TCH_0.

    // The closed, filled outline Name + "_rect" with the runway's flags but
    // NameShown: Width wide from TCH_0 to TCH_1, or with `safeArea`
    // safe_width wide and reaching each threshold's safe_length beyond it,
    // measured horizontally. A runway of no horizontal length takes its
    // safe area along x.
    Spline& rectSpline(Spline& s, bool safeArea, bool toAirport) const;
    // The centre line from TCH_0 Length along u, in dark green; with
    // `withSafe` also each threshold's safe_length beyond it, along u.
    Spline& centerLineSpline(Spline& s, bool withSafe, bool toAirport) const;

    // ---- profile and marking strip ----

    // Replaces the profile's pickets by those of a shape placed in airport
    // coordinates: one spline is the profile line (a picket at each knot),
    // several are cross-sections (a picket each). The pickets are ordered by
    // x as the profile reader orders them, and the profile's shape is
    // rebuilt. False, the profile unchanged, when the frame cannot be
    // inverted.
    bool setProfileFromShape(const Shape& s);
    // Replaces the strip by the generated markings, the safe-area outline and
    // both thresholds' designator glyphs read from `folder`; the strip, its
    // splines and knots are Fixed, the glyphs added after that are not.
    void buildStrip(const QString& folder);

  private:
    // Directions and local positions of both thresholds from the frame.
    void placeThresholds();
    // (Length, 0, dz): from TCH_0 to TCH_1 in runway-local coordinates.
    Point3d run() const;
};
