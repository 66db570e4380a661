// Profile: a runway's longitudinal profile, a list of pickets (stations with
// heights and cross-sections) in runway-local metres (x along the runway from
// the first threshold, y to the left, z up), with the shape, profile line and
// outline generated from them.
#pragma once

#include <memory>
#include <vector>

#include "airport/picket.h"
#include "geometry/math/custom_flag.h"
#include "geometry/math/point3d.h"
#include "geometry/shape/shape.h"

class QDomDocument;
class QDomElement;
class QDomNode;
class Spline;

class Profile : public CustomFlag {
  public:
    // The generated shape (buildShape), or none.
    std::unique_ptr<Shape> shape;
    // Station spacing of a generated profile; -1 when unset. Not stored in files.
    double step = -1.0;
    // The stations, normally by ascending x.
    std::vector<std::unique_ptr<Picket>> pickets;

    // No shape, no pickets, step -1, flags 0.
    Profile();
    // A new profile, then readXml.
    explicit Profile(const QDomElement& element);
    // Deep copies of the shape, the step and every picket; flags 0.
    Profile(const Profile& other);
    // As the copy; this profile keeps its own flags.
    Profile& operator=(const Profile& other);
    // A profile of constant slope from height z0 at x = 0 to z1 at x =
    // `length`: a station every `step` metres measured along the slope (so on
    // a slope the last lies short of `length`), each with a level section
    // (-width/2, 0, width/2), then buildShape(width). Without stations (and
    // shape) when the step is not above 0, the step or length is not finite,
    // or there would be more than 100 000 stations.
    Profile(double step, double width, double length, double z0, double z1);
    ~Profile();

    // Deletes the shape and every picket.
    void clear();
    // Appends a deep copy.
    void addPicket(const Picket& picket);

    // Replaces the pickets by one per element child of a "Profile" element,
    // then orders them by ascending x (stable, NaN last); nothing for a null
    // element. The shape and step stay.
    void readXml(const QDomElement& element);
    // Appends "Profile" with the pickets in list order; nothing when flagged
    // Removed or without pickets.
    void writeXml(QDomDocument& document, QDomNode& runway) const;

    // Rebuilds the shape "Profile|<n>pickets": per picket i a copy of its
    // section (a level one of `width` for a picket without), thickness -1,
    // named "<i>:<x>|<z>" (six significant digits) and placed by
    // Picket::sectionFrame(), when it has more than one knot; then the profile
    // line, unnamed, when it has more than one knot. Without splines the
    // shape becomes none; otherwise every length cache is rebuilt.
    void buildShape(double width);
    // Fills `line` with the line through the stations (x, y, z), one corner
    // knot each in list order: named "Spline", thickness -1, green, identity
    // Transform, no length cache. Returns it.
    Spline& profileLine(Spline& line) const;
    // Fills `outline` with the closed, filled surface outline: along the
    // first section points from the first picket to the last, then back
    // along the last section points, each placed by Picket::sectionFrame()
    // (a picket without section spans `width`; one whose section has no
    // knots is passed over). Blue, thickness -1. Returns it.
    Spline& outline(Spline& outline, double width) const;
    // Grows [min, max] by every picket (Picket::extendBoundingBox).
    void extendBoundingBox(Point3d& min, Point3d& max) const;
};
