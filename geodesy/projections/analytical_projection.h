// Common frame of the map projections: each subclass supplies formulas on the
// unit figure, and this base adds the range checks, longitude reduction,
// scaling by the semi-major axis, false origin, plane units and grid rotation.
#pragma once

#include <string>

#include "geodesy/coordinates/geo_point.h"
#include "geodesy/coordinates/polar_vector.h"
#include "geodesy/ellipsoid/ellipsoid.h"

namespace GeoMath {

class CAnaliticalProjection {
  public:
    // Starts on the ellipsoid "krass", without rotation, false origin or scale.
    CAnaliticalProjection();
    virtual ~CAnaliticalProjection() = default;
    CAnaliticalProjection(const CAnaliticalProjection&) = delete;
    CAnaliticalProjection& operator=(const CAnaliticalProjection&) = delete;

    virtual bool isValid() const { return true; }
    // Plane limits (x, y) in output units; HUGE_VAL means unbounded.
    virtual CPlanePoint extent() const = 0;

    // Takes a, e and es from a valid ellipsoid; an invalid one changes nothing
    // and sets errno to errInvalidEllipsoid.
    void setEllipsoid(const CEllipsoid& ellipsoid);
    // k <= 0 (or NaN) keeps the factor and sets errno to errScaleFactor.
    void setScaleFactor(double k);
    // False easting and northing in metres.
    void setFalseOrigin(const CPlanePoint& origin);
    // Turns plane points clockwise by angle (radians) about the plane origin, after
    // the false origin: a point east of the origin gets negative y for angle pi/2.
    void setRotation(double angle);
    // Length of one plane unit in metres (1 by default). Answers false and changes
    // nothing when it is not a positive finite number.
    bool setPlaneUnit(double metresPerUnit);

    // Geographic (radians) to plane (output units). Latitude beyond ±(pi/2 + 1e-13),
    // longitude beyond ±10 or a kernel failure answer (HUGE_VAL, HUGE_VAL) with a
    // negative code in errno; success leaves errno 0.
    CPlanePoint forward(const CGeoPoint& point) const;
    // Plane to geographic, longitude in [-pi, pi]. A coordinate without a value answers
    // (HUGE_VAL, HUGE_VAL) with errno errNoPlanePoint; kernel failures answer HUGE_VAL too.
    CGeoPoint inverse(const CPlanePoint& point) const;

    // Great-circle azimuth and distance (metres) between two plane points, on the
    // sphere of radius a; (HUGE_VAL, HUGE_VAL) when either does not unproject.
    PolarVector geodesicBetween(const CPlanePoint& p1, const CPlanePoint& p2) const;
    // Grid azimuth and distance from the plane origin of the point reached from start
    // along the great circle (azimuth, metres); (HUGE_VAL, HUGE_VAL) when it does not project.
    PolarVector toGridPolar(const CGeoPoint& start, const PolarVector& path) const;
    // Great-circle azimuth and distance from start to the plane point at grid polar
    // position path; (HUGE_VAL, HUGE_VAL) when that point does not unproject.
    PolarVector fromGridPolar(const CGeoPoint& start, const PolarVector& path) const;

    std::string id() const { return id_; }
    std::string name() const { return name_; }
    std::string description() const { return description_; }
    std::string flags() const { return flags_; }
    double semiMajorAxis() const { return a; }
    double eccentricitySquared() const { return es; }
    double centralMeridian() const { return lon0; }
    double originLatitude() const { return lat0; }
    double scaleFactor() const { return k0; }
    CPlanePoint falseOrigin() const { return CPlanePoint(x0, y0); }

  protected:
    // Unit-figure formulas: (phi, lambda - lon0) to (x, y) and back. A failure sets a
    // negative errno (any non-zero errno afterwards counts as one).
    virtual CPlanePoint forwardUnit(double phi, double lam) const = 0;
    virtual CGeoPoint inverseUnit(double x, double y) const = 0;

    // Extent from two projected points: x of (0, lon0 + 179.9999 degrees) and y of
    // (poleLatitude, lon0); (HUGE_VAL, HUGE_VAL) when either fails.
    CPlanePoint extentFromProjectedPoints(double poleLatitude = 1.5707945814656448) const;
    void setTexts(const char* id, const char* name, const char* description, const char* flags);
    // The ellipsoid of the projection's constants, for the great-circle problems.
    CEllipsoid ellipsoid() const;

    double a = 0.0;
    double e = 0.0;
    double es = 0.0;
    double lon0 = 0.0;
    double lat0 = 0.0;
    double x0 = 0.0;
    double y0 = 0.0;
    double k0 = 1.0;

  private:
    double sinRotation = 0.0;
    double cosRotation = 1.0;
    std::string id_ = "Not specified";
    std::string name_;
    std::string description_ = "Not specified";
    std::string flags_ = "Not specified";
    double toMeter = 1.0;
    double fromMeter = 1.0;
};

}  // namespace GeoMath
