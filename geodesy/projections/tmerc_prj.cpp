#include "geodesy/projections/tmerc_prj.h"

#include <cerrno>
#include <cmath>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/projections/projection_math.h"
#include "geodesy/projections/projection_tolerances.h"

namespace GeoMath {

namespace {
// Factors of the Transverse Mercator series: 1/1, 1/2, 1/6, ... 1/56.
constexpr double fc1 = 1.0;
constexpr double fc2 = 0.5;
constexpr double fc3 = 1.0 / 6.0;
constexpr double fc4 = 1.0 / 12.0;
constexpr double fc5 = 0.05;
constexpr double fc6 = 1.0 / 30.0;
constexpr double fc7 = 1.0 / 42.0;
constexpr double fc8 = 1.0 / 56.0;
}  // namespace

void tmerc_prj::setupTransverseMercator(double lat0, double lon0) {
    coefficients.reset();
    setupError = 0;
    this->lat0 = lat0;
    this->lon0 = lon0;
    setTexts("tmerc", "Transverse Mercator", "Cyl, Sph&Ell", "SEI");
    if (es != 0.0) {
        useEllipsoidSeries();
    } else {
        esp = k0;
        ml0 = 0.5 * k0;
    }
}

void tmerc_prj::setupUtm(int zone, bool south) {
    coefficients.reset();
    setupError = 0;
    setTexts("utm", "Universal Transverse Mercator (UTM)", "Cyl, Sph tzone= south", "SEI");
    if (es == 0.0) {
        errno = setupError = errUtmOnSphere;
        return;
    }
    x0 = 500000.0;
    y0 = south ? 10000000.0 : 0.0;
    if (zone < 1 || zone > 60) {
        errno = setupError = errUtmZone;
        return;
    }
    lat0 = 0.0;
    k0 = 0.9996;
    lon0 = (zone - 0.5) * kPi / 30.0 - kPi;
    useEllipsoidSeries();
}

void tmerc_prj::useEllipsoidSeries() {
    coefficients = meridianCoefficients(es);
    ml0 = meridianDistance(lat0, std::sin(lat0), std::cos(lat0), *coefficients);
    esp = es / (1.0 - es);
}

CPlanePoint tmerc_prj::forwardUnit(double phi, double lam) const {
    if (setupError != 0) {
        errno = setupError;
        return CPlanePoint(HUGE_VAL, HUGE_VAL);
    }
    if (!coefficients) {
        return forwardSphere(phi, lam);
    }
    // The series runs in powers of the longitude difference and is meaningless a
    // quarter turn from the central meridian and beyond: finite nonsense there,
    // so such points are refused.
    if (!(std::fabs(lam) < kHalfPi)) {
        errno = errNotProjectable;
        return CPlanePoint(HUGE_VAL, HUGE_VAL);
    }
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    double t = std::fabs(cosPhi) > Tolerance::kSameAngleOrLength ? sinPhi / cosPhi : 0.0;
    t *= t;
    double al = cosPhi * lam;
    const double als = al * al;
    al /= std::sqrt(1.0 - es * sinPhi * sinPhi);
    const double n = esp * cosPhi * cosPhi;
    const double x = k0 * al *
                     (fc1 + fc3 * als *
                                (1.0 - t + n +
                                 fc5 * als *
                                     (5.0 + t * (t - 18.0) + n * (14.0 - 58.0 * t) +
                                      fc7 * als * (61.0 + t * (t * (179.0 - t) - 479.0)))));
    const double y =
        k0 * (meridianDistance(phi, sinPhi, cosPhi, *coefficients) - ml0 +
              sinPhi * al * lam * fc2 *
                  (1.0 + fc4 * als *
                             (5.0 - t + n * (9.0 + 4.0 * n) +
                              fc6 * als *
                                  (61.0 + t * (t - 58.0) + n * (270.0 - 330.0 * t) +
                                   fc8 * als * (1385.0 + t * (t * (543.0 - t) - 3111.0))))));
    return CPlanePoint(x, y);
}

CPlanePoint tmerc_prj::forwardSphere(double phi, double lam) const {
    const double cosPhi = std::cos(phi);
    const double b = cosPhi * std::sin(lam);
    if (std::fabs(std::fabs(b) - 1.0) <= Tolerance::kSameAngleOrLength) {
        errno = errNotProjectable;
        return CPlanePoint(HUGE_VAL, HUGE_VAL);
    }
    // Angle along the central meridian to the foot of the point's great circle. The
    // arc cosine of cos(phi) cos(lam) / sqrt(1 - b^2) gives the same angle but loses
    // half the digits near the equator (1.5e-8 rad there); atan2 keeps them all.
    const double alongMeridian = std::atan2(std::sin(phi), cosPhi * std::cos(lam));
    return CPlanePoint(ml0 * std::log((1.0 + b) / (1.0 - b)), esp * (alongMeridian - lat0));
}

CGeoPoint tmerc_prj::inverseUnit(double x, double y) const {
    if (setupError != 0) {
        errno = setupError;
        return CGeoPoint(HUGE_VAL, HUGE_VAL);
    }
    if (!coefficients) {
        return inverseSphere(x, y);
    }
    double phi = latitudeFromMeridianDistance(ml0 + y / k0, es, *coefficients);
    if (std::fabs(phi) >= kHalfPi) {
        return CGeoPoint(y < 0.0 ? -kHalfPi : kHalfPi, 0.0);
    }
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    double t = std::fabs(cosPhi) > Tolerance::kSameAngleOrLength ? sinPhi / cosPhi : 0.0;
    const double n = esp * cosPhi * cosPhi;
    const double w = 1.0 - es * sinPhi * sinPhi;
    const double d = x * std::sqrt(w) / k0;
    const double q = w * t;
    t *= t;
    const double ds = d * d;
    phi -= (q * ds / (1.0 - es)) * fc2 *
           (1.0 - ds * fc4 *
                      (5.0 + t * (3.0 - 9.0 * n) + n * (1.0 - 4.0 * n) -
                       ds * fc6 *
                           (61.0 + t * (90.0 - 252.0 * n + 45.0 * t) + 46.0 * n -
                            ds * fc8 * (1385.0 + t * (3633.0 + t * (4095.0 + 1574.0 * t))))));
    const double lam =
        d *
        (fc1 - ds * fc3 *
                   (1.0 + 2.0 * t + n -
                    ds * fc5 *
                        (5.0 + t * (28.0 + 24.0 * t + 8.0 * n) + 6.0 * n -
                         ds * fc7 * (61.0 + t * (662.0 + t * (1320.0 + 720.0 * t)))))) /
        cosPhi;
    // Far from the central meridian the series answers latitudes beyond the poles.
    if (!(std::fabs(phi) <= kHalfPi)) {
        errno = errNotProjectable;
        return CGeoPoint(HUGE_VAL, HUGE_VAL);
    }
    return CGeoPoint(phi, lam);
}

CGeoPoint tmerc_prj::inverseSphere(double x, double y) const {
    const double g = std::sinh(x / esp);
    // Angle along the central meridian from the equator, whose sign is the hemisphere
    // also when lat0 moves the origin off the equator.
    const double alongMeridian = lat0 + y / esp;
    const double h = std::cos(alongMeridian);
    // sin(alongMeridian) / cosh equals sqrt((1 - h^2) / (1 + g^2)) with the hemisphere's
    // sign, without the cancellation of 1 - h^2 near the equator.
    const double phi = std::asin(std::sin(alongMeridian) / std::cosh(x / esp));
    const double lam = g != 0.0 || h != 0.0 ? std::atan2(g, h) : 0.0;
    return CGeoPoint(phi, lam);
}

}  // namespace GeoMath
