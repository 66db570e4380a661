// Runway: one runway of the airport document, a strip of given width and
// length laid in the airport's local plane by its frame, between its two
// thresholds, with its marking properties, longitudinal profile and marking
// strip. Geometry it owns (profile, strip) is in runway-local metres: x along
// the runway from TCH_0, y to the left, z up.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "airport/light.h"
#include "airport/light_group.h"
#include "airport/profile.h"
#include "airport/runway_files.h"
#include "airport/runway_prop.h"
#include "airport/runway_threshold.h"
#include "geometry/math/custom_flag.h"
#include "geometry/math/matrix3d.h"
#include "geometry/shape/shape.h"

class Airport;
class QDomDocument;
class QDomElement;
class QDomNode;
class QPainter;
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
    // Copies of the profile's sections and line in runway-local coordinates,
    // built by the first isOnSurface; valid while surfaceValid.
    Shape surface;
    bool surfaceValid = false;
    // The runway's own lights, in runway-local coordinates, each listed in
    // lightTree too.
    std::vector<std::unique_ptr<Light>> lights;
    LightGroup lightTree;

    // The defaults above, thresholds named "01" and "02".
    Runway();
    // Defaults, then readXml(node, folder, problems).
    Runway(const QDomNode& node, const QString& folder, QStringList* problems = nullptr);
    // A new item: flags 0 and no surface; every other field deep-copied, the
    // thresholds with their flags, each light copied (keeping its type entry)
    // into the new lights list and tree.
    Runway(const Runway& other);
    Runway& operator=(const Runway&) = delete;
    ~Runway();

    // Length 3000, Width 40, safe_width 20, thresholds "01" and "02", Name
    // "Runway", the strip deleted and the surface reset; the rest stays.
    void setDefaults();
    // Deletes the strip and every light (the tree emptied first, so it never
    // lists a deleted light) and resets the surface.
    void clear();

    // ---- the "Runway" element ----

    // Reads a "Runway" element into this runway: "Width", "safe_width" and
    // "Length" as doubles (missing or unreadable as 0), "Name" whole, "flags"
    // ORed in, the thresholds, marking properties and profile (whose shape is
    // rebuilt and shows names as the runway does). The strip and lights
    // replace those held: inline, or from the files named by "filename"
    // relative to `folder` (see resolveSubFilePath). Every named file that
    // is refused or cannot be read is appended, as the path it names, to
    // `problems`; the inline element is used instead.
    void readXml(const QDomElement& element, const QString& folder,
                 QStringList* problems = nullptr);
    // Appends a "Runway" element to `parent`; nothing when Removed. With
    // `files` the strip and lights go to files of their own named after the
    // runway (see RunwaySubFiles) and the element names them; without, they
    // are written inline. A file that cannot be written is written inline
    // instead, its path appended to `problems`, and the result is false.
    bool writeXml(QDomDocument& document, QDomNode& parent, RunwaySubFiles* files = nullptr,
                  QStringList* problems = nullptr) const;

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

    // ---- surface, extent and painting ----

    // Forgets the built surface.
    void resetSurface();
    // True when the airport-local point lies on the runway's surface: within
    // Width/2 (blending out to safe_width) of the profile line, or within 0.1
    // (blending out to 10) of a cross-section. The surface is built once,
    // from the profile's shape or, without one, from a profile generated at
    // the profile's step; changing the profile or frame later needs
    // resetSurface. False, nothing built, without such a shape or when the
    // frame cannot be inverted.
    bool isOnSurface(const Point3d& p);
    // Grows [min, max] by the runway's extent in airport coordinates: the
    // box of its pickets, strip and lights (and the runway-local origin)
    // with all eight corners through the frame, and both thresholds.
    void extendBoundingBox(Point3d& min, Point3d& max) const;
    // Paints the strip, the lights and the name through the plane part of
    // the frame; nothing when Removed or NotPainted. The painter's transform
    // is restored.
    void draw(QPainter& painter);

    // ---- lights ----

    // Files the light in lightTree by its on/off group and type; the caller
    // puts it in `lights`.
    void addLight(Light& light);
    // Takes the light out of lightTree and, when it is one of `lights`, out
    // of the list too, handing it back moved into airport coordinates (the
    // caller owns it then). Null when it is not this runway's.
    std::unique_ptr<Light> detachLight(const Light* light);
    // Deletes one of this runway's lights; false, nothing touched, for
    // another.
    bool deleteLight(const Light* light);
    // Deletes every light, tree first.
    void deleteLights();

  private:
    // Directions and local positions of both thresholds from the frame.
    void placeThresholds();
    // (Length, 0, dz): from TCH_0 to TCH_1 in runway-local coordinates.
    Point3d run() const;
};
