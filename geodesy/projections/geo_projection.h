// Handle on one map projection chosen by type code, with the ellipsoid of its
// validity test and great-circle helpers, a grid rotation and guarded calls.
#pragma once

#include <memory>
#include <string>

#include "geodesy/coordinates/geo_point.h"
#include "geodesy/ellipsoid/ellipsoid.h"
#include "geodesy/projections/analytical_projection.h"

namespace GeoMath {

class CGeoProjection {
  public:
    // Type codes of the setters; 0 means no projection.
    enum Type : int {
        NoProjection = 0,
        Orthographic = 1,
        TransverseMercator = 2,
        Gnomonic = 3,
        Aitoff = 4,
        WinkelTripel = 5,
        Wagner4 = 6,
        Wagner5 = 7,
        Mollweide = 8,
        Mercator = 9,
        Bonne = 10,
        Stereographic = 11,
    };

    // Ellipsoid "krass", no projection, no rotation.
    CGeoProjection();
    virtual ~CGeoProjection();
    // A copy holds its own projection of the same type and parameters, on the same
    // ellipsoid as the source's. Throws the integer 0 when the source's type code is
    // not 0..11 (the copy then holds the copied fields and no projection).
    CGeoProjection(const CGeoProjection& other);
    CGeoProjection& operator=(const CGeoProjection& other);
    CGeoProjection(CGeoProjection&& other) noexcept;
    CGeoProjection& operator=(CGeoProjection&& other) noexcept;

    // Each setter replaces the projection with a new one on the given ellipsoid (an
    // invalid ellipsoid leaves the projection on "krass" with errno errInvalidEllipsoid),
    // rotated by the holder's rotation; angles in radians. The holder's own ellipsoid is
    // not changed. Orthographic, Aitoff and Winkel Tripel set-ups that fail leave no projection.
    void setOrthographic(double lat0, double lon0, const CEllipsoid& ellipsoid);
    void setTransverseMercator(double lat0, double lon0, const CEllipsoid& ellipsoid);
    void setGnomonic(double lat0, double lon0, const CEllipsoid& ellipsoid);
    void setAitoff(double lon0, const CEllipsoid& ellipsoid);
    // lat1 = HUGE_VAL takes the standard parallel whose cosine is 2/pi.
    void setWinkelTripel(double lon0, double lat1, const CEllipsoid& ellipsoid);
    void setWagner4(double lon0, const CEllipsoid& ellipsoid);
    void setWagner5(double lon0, const CEllipsoid& ellipsoid);
    void setMollweide(double lon0, const CEllipsoid& ellipsoid);
    void setMercator(double lon0, double latTs, const CEllipsoid& ellipsoid);
    void setBonne(double lon0, double lat1, const CEllipsoid& ellipsoid);
    void setStereographic(double lat0, double lon0, const CEllipsoid& ellipsoid);

    // The holder's own ellipsoid (validity test, gridInverse, gridDirect); the
    // projection is not changed.
    void setEllipsoid(const CEllipsoid& ellipsoid);
    // Grid rotation in radians, passed on to the projection (see CAnaliticalProjection).
    void setRotation(double angle);
    double rotation() const { return rotation_; }
    int type() const { return type_; }

    // A projection exists and the own ellipsoid is valid.
    bool isValid() const;

    // The projection's answers while valid; otherwise (HUGE_VAL, HUGE_VAL), and
    // "Not itialized" for the texts.
    CPlanePoint forward(const CGeoPoint& point) const;
    CGeoPoint inverse(const CPlanePoint& point) const;
    CPlanePoint extent() const;
    std::string projectionName() const;
    std::string projectionId() const;
    PolarVector toGridPolar(const CGeoPoint& start, const PolarVector& path) const;
    PolarVector fromGridPolar(const CGeoPoint& start, const PolarVector& path) const;

    // Great-circle azimuth and distance on the own ellipsoid's sphere of radius a, the
    // azimuth turned into the grid by the rotation (normalised into [0, 2pi)).
    PolarVector gridInverse(const CGeoPoint& p1, const CGeoPoint& p2) const;
    // Point reached from start along a grid azimuth and distance (metres).
    CGeoPoint gridDirect(const CGeoPoint& start, const PolarVector& path) const;
    // Angle from the plane's y axis to the projected meridian at point, positive towards
    // x; 0 where it cannot be formed (near a pole, out of range, or invalid holder).
    double meridianConvergence(const CGeoPoint& point) const;

  protected:
    // Type code of the current projection (a Type).
    int type_ = NoProjection;

  private:
    // Builds a Projection on the ellipsoid with the holder's rotation and runs setup on
    // it (which answers whether it succeeded), then records the type and parameters.
    template <class Projection, class Setup>
    void install(Type type, double p1, double p2, const CEllipsoid& ellipsoid, Setup setup);
    void rebuild();

    CEllipsoid ellipsoid_{"krass"};
    std::unique_ptr<CAnaliticalProjection> projection;
    double rotation_ = 0.0;
    double param1 = HUGE_VAL;
    double param2 = HUGE_VAL;
    // The ellipsoid the last setter was given, so that a copy projects the same way.
    CEllipsoid projectionEllipsoid{"krass"};
};

}  // namespace GeoMath
