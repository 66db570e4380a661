// A geographic position of the GeoMath library: latitude and longitude in
// radians, north and east positive; HUGE_VAL marks a coordinate that is not set.
#pragma once

#include <cmath>

namespace GeoMath {

class CGeoPoint {
  public:
    // Not set: (HUGE_VAL, HUGE_VAL).
    CGeoPoint() = default;
    // Both values stored unchanged.
    CGeoPoint(double latitude, double longitude) : m_latitude(latitude), m_longitude(longitude) {}

    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }

    // Both values stored unchanged (radians, or degrees converted by kStoredDegToRad).
    void set(double latitude, double longitude);
    void setDegrees(double latitude, double longitude);

    // Stored unchanged.
    void setLatitude(double radians);
    void setLatitudeDegrees(double degrees);
    // Degrees in [0, 90], minutes and seconds in [0, 60], negated when sign < 0;
    // anything outside, NaN, or a result beyond π/2 + 1e-8 sets HUGE_VAL.
    void setLatitude(int sign, double degrees, double minutes, double seconds);

    // Reduced into [−π, π] unless HUGE_VAL.
    void setLongitude(double radians);
    void setLongitudeDegrees(double degrees);
    // Degrees in [0, 180], minutes and seconds in [0, 60], negated when sign < 0;
    // anything outside, NaN, or a result beyond π + 1e-8 sets HUGE_VAL, otherwise
    // the value is reduced into [−π, π].
    void setLongitude(int sign, double degrees, double minutes, double seconds);

    // The coordinate in sign, whole degrees and decimal minutes, or in sign,
    // degrees, minutes and decimal seconds (see radiansToDm/radiansToDms). The
    // forms with int seconds round them to whole seconds, carrying 60 seconds and
    // 60 minutes on. False (parts 0 / HUGE_VAL) for HUGE_VAL or NaN.
    bool latitudeDm(int& sign, int& degrees, double& minutes) const;
    bool longitudeDm(int& sign, int& degrees, double& minutes) const;
    bool latitudeDms(int& sign, int& degrees, int& minutes, double& seconds) const;
    bool longitudeDms(int& sign, int& degrees, int& minutes, double& seconds) const;
    bool latitudeDms(int& sign, int& degrees, int& minutes, int& seconds) const;
    bool longitudeDms(int& sign, int& degrees, int& minutes, int& seconds) const;

    // Reduces the longitude into [−π, π] unless it is HUGE_VAL.
    void normalizeLongitude();
    // |latitude| ≤ π/2 + 1e-14 and |longitude| ≤ 10.
    bool isValid() const;
    // Both coordinates within `tolerance` radians of the other point's.
    bool nearlyEqual(const CGeoPoint& other, double tolerance) const;
    // 30°20′a″ N, 11°21′b″ E.
    static CGeoPoint makeTestPoint(double a, double b);

    bool operator==(const CGeoPoint& other) const {
        return m_latitude == other.m_latitude && m_longitude == other.m_longitude;
    }
    bool operator!=(const CGeoPoint& other) const { return !(*this == other); }

  private:
    double m_latitude = HUGE_VAL;
    double m_longitude = HUGE_VAL;
};

// The smaller angle between the two points' longitudes (see angleDifference).
double longitudeDifference(const CGeoPoint& p, const CGeoPoint& q);

}  // namespace GeoMath
