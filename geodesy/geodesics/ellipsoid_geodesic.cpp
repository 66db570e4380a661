// The direct and inverse geodesic problems of CEllipsoid on the ellipsoid itself
// (Vincenty's forms with the series truncated after the u⁶ terms).
#include <cmath>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/ellipsoid/ellipsoid.h"
#include "geodesy/geodesics/geodesic_tolerances.h"

namespace GeoMath {

namespace {

// Latitudes are kept this far from the poles, where tan φ is unbounded.
constexpr double kLatitudeLimit = kHalfPi - 1e-15;

double square(double x) {
    return x * x;
}

// The reduced latitude U of a geodetic latitude: tan U = (1 − f)·tan φ.
struct ReducedLatitude {
    double tanU, sinU, cosU;
};

ReducedLatitude reducedLatitude(double phi, double f) {
    const double tanU = (1.0 - f) * std::tan(phi);
    const double cosU = 1.0 / std::sqrt(tanU * tanU + 1.0);
    return {tanU, tanU * cosU, cosU};
}

// Vincenty's A and B for the given cos²α, truncated after u⁶.
struct SeriesFactors {
    double a, b;
};

SeriesFactors seriesFactors(double cos2Alpha, double a, double b) {
    const double u2 = cos2Alpha * (a * a / (b * b) - 1.0);
    return {1.0 + (u2 / 256.0) * (64.0 + u2 * (5.0 * u2 - 12.0)),
            (u2 / 512.0) * (128.0 + u2 * (37.0 * u2 - 64.0))};
}

// Δσ, the correction of the arc on the auxiliary sphere.
double deltaSigma(double bFactor, double sinSigma, double cosSigma, double cos2SigmaM) {
    return bFactor * sinSigma *
           (cos2SigmaM + bFactor * cosSigma * (square(cos2SigmaM) / 2.0 - 0.25));
}

// The longitude difference between the ellipsoid and the auxiliary sphere.
double longitudeCorrection(double f, double sinAlpha, double cos2Alpha, double sigma,
                           double sinSigma, double cosSigma, double cos2SigmaM) {
    const double c = (f / 16.0) * cos2Alpha * (4.0 + f * (4.0 - 3.0 * cos2Alpha));
    return (1.0 - c) * f * sinAlpha *
           (sigma + c * sinSigma * (cos2SigmaM + c * cosSigma * (2.0 * square(cos2SigmaM) - 1.0)));
}

double wrapOnce(double lambda) {
    if (lambda > kPi)
        return lambda - kTwoPi;
    if (lambda < -kPi)
        return lambda + kTwoPi;
    return lambda;
}

// True for a point the geodesics answer with their failure value: a latitude
// beyond the poles or an infinite coordinate. NaN is not refused; it runs
// through into the result.
bool outsideTheGlobe(const CGeoPoint& p) {
    return std::fabs(p.latitude()) > kLatitudeBound || std::isinf(p.longitude());
}

double clampLatitude(double phi, bool& atPole) {
    atPole = std::fabs(phi) > kLatitudeLimit;
    return atPole ? std::copysign(kLatitudeLimit, phi) : phi;
}

}  // namespace

CGeoPoint CEllipsoid::geodesicDirect(const CGeoPoint& start, const PolarVector& path) const {
    if (outsideTheGlobe(start))
        return CGeoPoint();
    const double s = path.distance();
    if (s < Tolerance::kGeodesicRoundingNoise)
        return start;
    const double f = flattening();
    const double alpha1 = path.azimuth();
    const double sinAlpha1 = std::sin(alpha1), cosAlpha1 = std::cos(alpha1);

    const ReducedLatitude u1 = reducedLatitude(start.latitude(), f);
    const double sinU1 = u1.sinU, cosU1 = u1.cosU;
    const double sigma1 = std::atan2(u1.tanU, cosAlpha1);
    const double sinAlpha = cosU1 * sinAlpha1;
    const double cos2Alpha = 1.0 - sinAlpha * sinAlpha;
    const SeriesFactors series = seriesFactors(cos2Alpha, m_a, m_b);

    const double sigma0 = s / (m_b * series.a);
    double sigma = sigma0;
    double next = sigma;
    double sinSigma = 0.0, cosSigma = 1.0, cos2SigmaM = 1.0;
    for (int pass = 0; pass < Tolerance::kMaxGeodesicPasses; ++pass) {
        cos2SigmaM = std::cos(2.0 * sigma1 + sigma);
        sinSigma = std::sin(sigma);
        cosSigma = std::cos(sigma);
        next = sigma0 + deltaSigma(series.b, sinSigma, cosSigma, cos2SigmaM);
        if (std::fabs(sigma - next) <= Tolerance::kSettledGeodesicStep)
            break;
        sigma = next;
    }
    sigma = next;

    const double latitude =
        std::atan2(sinU1 * cosSigma + cosU1 * sinSigma * cosAlpha1,
                   (1.0 - f) * std::sqrt(sinAlpha * sinAlpha +
                                         square(sinU1 * sinSigma - cosU1 * cosSigma * cosAlpha1)));
    const double lambda =
        std::atan2(sinSigma * sinAlpha1, cosU1 * cosSigma - sinU1 * sinSigma * cosAlpha1);
    return CGeoPoint(latitude, start.longitude() + lambda -
                                   longitudeCorrection(f, sinAlpha, cos2Alpha, sigma, sinSigma,
                                                       cosSigma, cos2SigmaM));
}

PolarVector CEllipsoid::geodesicInverse(const CGeoPoint& p1, const CGeoPoint& p2) const {
    if (outsideTheGlobe(p1) || outsideTheGlobe(p2))
        return {HUGE_VAL, HUGE_VAL};
    if (p1 == p2)
        return {0.0, 0.0};
    const double f = flattening();
    const double bigL = wrapOnce(p2.longitude() - p1.longitude());
    bool p1AtPole = false, p2AtPole = false;
    const ReducedLatitude u1 = reducedLatitude(clampLatitude(p1.latitude(), p1AtPole), f);
    const ReducedLatitude u2 = reducedLatitude(clampLatitude(p2.latitude(), p2AtPole), f);

    double lambda = bigL;
    double sinLambda = 0.0, cosLambda = 1.0;
    double sigma = 0.0, sinSigma = 0.0, cosSigma = 1.0, cos2Alpha = 1.0, cos2SigmaM = 1.0;
    bool settled = false;
    for (int pass = 0; pass < Tolerance::kMaxGeodesicPasses && !settled; ++pass) {
        sinLambda = std::sin(lambda);
        cosLambda = std::cos(lambda);
        sinSigma = std::sqrt(square(u1.cosU * u2.sinU - u1.sinU * u2.cosU * cosLambda) +
                             square(u2.cosU * sinLambda));
        // The points coincide (their longitudes differ by a whole turn); the
        // azimuth below would divide by zero.
        if (sinSigma == 0.0)
            return {0.0, 0.0};
        cosSigma = u1.sinU * u2.sinU + u1.cosU * u2.cosU * cosLambda;
        // atan2 keeps every digit near a quarter circle, where asin loses half
        // of them (decimetres on the ground).
        sigma = std::fmax(std::atan2(sinSigma, cosSigma), Tolerance::kGeodesicRoundingNoise);
        const double sinAlpha = u1.cosU * u2.cosU * sinLambda / sinSigma;
        cos2Alpha = std::fmax(1.0 - sinAlpha * sinAlpha, Tolerance::kGeodesicRoundingNoise);
        cos2SigmaM = cosSigma - 2.0 * u1.sinU * u2.sinU / cos2Alpha;
        // λ is not wrapped: past ±π its sine, and with it sin α, would change
        // sign, and nearly antipodal points would swing between two values.
        const double next = bigL + longitudeCorrection(f, sinAlpha, cos2Alpha, sigma, sinSigma,
                                                       cosSigma, cos2SigmaM);
        settled = std::fabs(lambda - next) <= Tolerance::kSettledGeodesicStep;
        lambda = next;
    }
    // Nearly antipodal points where the iteration does not settle have no
    // answer rather than a wrong one.
    if (!settled)
        return {HUGE_VAL, HUGE_VAL};

    const SeriesFactors series = seriesFactors(cos2Alpha, m_a, m_b);
    const double s =
        m_b * series.a * (sigma - deltaSigma(series.b, sinSigma, cosSigma, cos2SigmaM));
    if (s < 1e-5)
        return {0.0, 0.0};
    const double azimuth = p1AtPole ? 0.0
                                    : std::atan2(u2.cosU * sinLambda,
                                                 u1.cosU * u2.sinU - u1.sinU * u2.cosU * cosLambda);
    return {azimuth, s};
}

}  // namespace GeoMath
