#include "geodesy/geodesics/fixed_geodesics.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/geodesics/geodesic_tolerances.h"
#include "geometry/math/angles.h"

namespace {

// The built-in ellipsoid. Every constant is used as stored: the airport files
// hold positions converted with exactly these numbers.
constexpr double kA = 6378138.12;
constexpr double kR = 0.996647186;  // 1 − f, the ratio of the axes
constexpr double kF = 0.003352814;
constexpr double kB = 6356753.409217331;
constexpr double kA2 = 40680645877797.13;
constexpr double kR2 = 0.9933056133617186;
constexpr double kE2 = 0.006694384925046841;  // 0.081819221², not 1 − r²
constexpr double kEp2 = 0.006739503480328812;
// The numerator a·(1 − e²) of the meridian radius of curvature.
constexpr double kMeridianNumerator = kA * (1.0 - kE2);
constexpr double kArcSecond = 4.848136811e-6;

// The inverse iteration is given up early when its steps show it will not
// settle within kMaxGeodesicPasses: when two passes in a row fail to take a step
// smaller than every one before (it swings between two values across the
// antipode), or when, from kSteadyPasses on, the steps shrink so slowly that
// at the rate of the last two passes the tolerance lies beyond
// kProjectedPasses. A line that settles takes a smaller step at every pass,
// and once past its first passes at a steady rate, so neither test refuses
// one (checked on sweeps of millions of near-antipodal lines against the
// plain 200-pass loop, which answers the same wherever it settles).
constexpr int kStalledPasses = 2;
constexpr int kSteadyPasses = 10;
constexpr double kProjectedPasses = Tolerance::kMaxGeodesicPasses + 10;

// True for a position the geodesics answer with their failure value: a
// latitude beyond the poles or an infinite coordinate. NaN is not refused;
// it runs through into the result.
bool outsideTheGlobe(const Point3d& p) {
    return std::fabs(p.y) > GeoMath::kLatitudeBound || std::isinf(p.x);
}

// tan U = (1 − f)·tan latitude, with the latitudes just past a pole that
// kLatitudeBound lets in taken as the pole: their cosine is negative, which
// would put them at the other one.
double tanReducedLatitude(double latitude) {
    const double onGlobe = std::clamp(latitude, -Angle::kHalfPi, Angle::kHalfPi);
    return kR * std::sin(onGlobe) / std::cos(onGlobe);
}

double square(double x) {
    return x * x;
}

// The coefficients of Vincenty's series in their nested form, shared by the
// direct and inverse problems: c = 1/(1 − x)·(1 + x²/4) and d = (3x²/8 − 1)·x
// for x from cos²α.
struct SeriesCoefficients {
    double c, d;
};

SeriesCoefficients seriesCoefficients(double cos2Alpha) {
    double x = std::sqrt(cos2Alpha * kEp2 + 1.0) + 1.0;
    x = (x - 2.0) / x;
    return {(x * x / 4.0 + 1.0) / (1.0 - x), (0.375 * x * x - 1.0) * x};
}

// The correction C of the longitude difference between ellipsoid and sphere.
double longitudeCorrection(double cos2Alpha) {
    return ((-3.0 * cos2Alpha + 4.0) * kF + 4.0) * cos2Alpha * kF / 16.0;
}

// sin y, cos y of the arc y on the auxiliary sphere of the direct problem, cz
// = cos(2σ1 + y) (baz = 2σ1) and e = 2·cz² − 1.
struct ArcTerms {
    double sy, cy, cz, e;
};

ArcTerms arcTerms(double baz, double y) {
    const double cz = std::cos(baz + y);
    return {std::sin(y), std::cos(y), cz, 2.0 * cz * cz - 1.0};
}

// Every term of the inverse problem at the longitude difference λ on the
// auxiliary sphere: the azimuth's parts p, q (scaled by sin σ), sin σ, cos σ and
// σ, sin α and cos²α of the geodesic's azimuth at the equator, cz = cos 2σm
// and e = 2·cz² − 1.
struct InverseTerms {
    double p, q, sy, cy, y, sa, c2a, cz, e;
};

InverseTerms inverseTerms(const InverseLatitudes& r, double lambda) {
    InverseTerms t;
    const double sx = std::sin(lambda);
    const double cx = std::cos(lambda);
    t.p = r.cu2 * sx;
    // sin U1·cos U2 is taken as s·tan U1, so that a point and itself give q =
    // 0 exactly and fall to the coincident-points rule below.
    t.q = r.baz - r.s * r.tu1 * cx;
    t.sy = std::sqrt(t.p * t.p + t.q * t.q);
    t.cy = r.s * cx + r.faz;
    t.y = std::atan2(t.sy, t.cy);
    // Coincident points: no direction, and sin α taken as 1.
    t.sa = (r.s * sx == 0.0 && t.sy == 0.0) ? 1.0 : r.s * sx / t.sy;
    t.c2a = 1.0 - t.sa * t.sa;
    t.cz = 2.0 * r.faz;
    if (t.c2a > 0.0)
        t.cz = t.cy - t.cz / t.c2a;
    t.e = 2.0 * t.cz * t.cz - 1.0;
    return t;
}

double seaLevelRadiusAt(double geocentricFootLatitude) {
    return std::sqrt(kA2 / (square(std::sin(geocentricFootLatitude)) * kEp2 + 1.0));
}

}  // namespace

Point3d vincentyDirect(const Point3d& start, double distance, double azimuth) {
    if (outsideTheGlobe(start))
        return {HUGE_VAL, HUGE_VAL, start.z};
    const double tu = tanReducedLatitude(start.y);
    const double sf = std::sin(azimuth);
    const double cf = std::cos(azimuth);
    const double baz = cf != 0.0 ? 2.0 * std::atan2(tu, cf) : 0.0;
    const double cu = 1.0 / std::sqrt(tu * tu + 1.0);
    const double su = tu * cu;
    const double sa = cu * sf;
    const double c2a = 1.0 - sa * sa;
    const SeriesCoefficients series = seriesCoefficients(c2a);
    const double d = series.d;

    const double sigma0 = distance / kR / kA / series.c;
    double y = sigma0;
    ArcTerms t = arcTerms(baz, y);
    bool settled = false;
    for (int pass = 0; pass < Tolerance::kMaxGeodesicPasses && !settled; ++pass) {
        const double next =
            (((4.0 * t.sy * t.sy - 3.0) * (2.0 * t.e - 1.0) * t.cz * d / 6.0 + t.e * t.cy) * d /
                 4.0 -
             t.cz) *
                t.sy * d +
            sigma0;
        // NaN settles at once and runs through into the result. The answer is
        // worked out from the terms of the settled value, not the one before.
        settled = !(std::fabs(next - y) > Tolerance::kSettledGeodesicStep);
        y = next;
        t = arcTerms(baz, y);
    }
    if (!settled)
        return {HUGE_VAL, HUGE_VAL, start.z};

    const double u = cu * t.cy * cf - su * t.sy;
    const double latitude = std::atan2(su * t.cy + cu * t.sy * cf, kR * std::sqrt(sa * sa + u * u));
    const double x = std::atan2(t.sy * sf, cu * t.cy - su * t.sy * cf);
    const double c = longitudeCorrection(c2a);
    const double dd = ((t.e * t.cy * c + t.cz) * t.sy * c + y) * sa;
    return {start.x + x - (1.0 - c) * dd * kF, latitude, start.z};
}

ReducedLatitude reducedLatitude(double latitude) {
    const double tu = tanReducedLatitude(latitude);
    return {tu, 1.0 / std::sqrt(tu * tu + 1.0)};
}

InverseLatitudes inverseLatitudes(const ReducedLatitude& u1, const ReducedLatitude& u2) {
    const double s = u1.cu * u2.cu;
    const double baz = s * u2.tu;
    return {u1.tu, u2.cu, s, baz, baz * u1.tu};
}

InverseGeodesic solveInverse(const InverseLatitudes& latitudes, double longitudeDifference) {
    double lambda = longitudeDifference;
    InverseTerms t = inverseTerms(latitudes, lambda);
    bool settled = false;
    bool hopeless = false;
    double smallestStep = HUGE_VAL, stepBefore = HUGE_VAL, stepBeforeThat = HUGE_VAL;
    int stalled = 0;
    for (int pass = 0; pass < Tolerance::kMaxGeodesicPasses && !hopeless; ++pass) {
        const double c = longitudeCorrection(t.c2a);
        const double next = (1.0 - c) * ((t.e * t.cy * c + t.cz) * t.sy * c + t.y) * t.sa * kF +
                            longitudeDifference;
        const double step = std::fabs(lambda - next);
        settled = !(step > Tolerance::kSettledGeodesicStep);
        lambda = next;
        t = inverseTerms(latitudes, lambda);
        if (settled)
            break;
        if (step < smallestStep) {
            smallestStep = step;
            stalled = 0;
        } else {
            hopeless = ++stalled >= kStalledPasses;
        }
        if (!hopeless && pass >= kSteadyPasses) {
            // The rate per pass over the last two, as the steps of a line
            // near the antipode alternate.
            const double rate = std::sqrt(step / stepBeforeThat);
            hopeless = rate < 1.0 &&
                       pass + std::log(Tolerance::kSettledGeodesicStep / step) / std::log(rate) >
                           kProjectedPasses;
        }
        stepBeforeThat = stepBefore;
        stepBefore = step;
    }
    if (!settled)
        return {HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL};

    const SeriesCoefficients series = seriesCoefficients(t.c2a);
    const double d = series.d;
    const double w = 1.0 - 2.0 * t.e;
    const double distance =
        ((((4.0 * t.sy * t.sy - 3.0) * w * t.cz * d / 6.0 - t.e * t.cy) * d / 4.0 + t.cz) * t.sy *
             d +
         t.y) *
        series.c * kA * kR;
    return {distance, t.p, t.q, t.sy};
}

double vincentyInverse(const Point3d& p1, const Point3d& p2, double* azimuth) {
    const InverseGeodesic g =
        outsideTheGlobe(p1) || outsideTheGlobe(p2)
            ? InverseGeodesic{HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL}
            : solveInverse(inverseLatitudes(reducedLatitude(p1.y), reducedLatitude(p2.y)),
                           p2.x - p1.x);
    if (azimuth) {
        double forward = HUGE_VAL;
        if (g.distance != HUGE_VAL) {
            forward = std::atan2(g.east, g.north);
            if (forward < 0.0)
                forward += Angle::kTwoPi;
        }
        *azimuth = forward;
    }
    return g.distance;
}

void offsetToLonLat(double rotation, double lon0, double lat0, double x, double y, double& lon,
                    double& lat) {
    if (std::fabs(x) < Tolerance::kOffsetAtOrigin && std::fabs(y) < Tolerance::kOffsetAtOrigin) {
        lon = lon0;
        lat = lat0;
        return;
    }
    const Point3d end =
        vincentyDirect({lon0, lat0, 0.0}, std::sqrt(x * x + y * y), std::atan2(x, y) + rotation);
    lon = end.x;
    lat = end.y;
}

double lonLatToOffset(double rotation, double lon0, double lat0, double lon, double lat, double& x,
                      double& y) {
    double azimuth = 0.0;
    const double distance = vincentyInverse({lon0, lat0, 0.0}, {lon, lat, 0.0}, &azimuth);
    if (distance == HUGE_VAL) {
        x = y = HUGE_VAL;
        return y;
    }
    x = std::sin(azimuth - rotation) * distance;
    y = std::cos(azimuth - rotation) * distance;
    return y;
}

double geodeticToGeocentricLatitude(double latitude, double height, double& seaLevelRadius,
                                    double& psi) {
    const double footLatitude = std::atan(kR2 * std::tan(latitude));
    seaLevelRadius = seaLevelRadiusAt(footLatitude);
    psi = std::atan2(std::sin(latitude) * height + seaLevelRadius * std::sin(footLatitude),
                     std::cos(footLatitude) * seaLevelRadius + std::cos(latitude) * height);
    return psi;
}

Point3d geodeticToGeocentric(const Point3d& geodetic) {
    double seaLevelRadius = 0.0, psi = 0.0;
    geodeticToGeocentricLatitude(geodetic.y, geodetic.z, seaLevelRadius, psi);
    const double rho = geodetic.z + seaLevelRadius;
    return {std::cos(geodetic.x) * std::cos(psi) * rho, std::sin(geodetic.x) * std::cos(psi) * rho,
            std::sin(psi) * rho};
}

void geocentricToGeodeticLatitude(double psi, double radius, double& latitude, double& height,
                                  double& seaLevelRadius) {
    if (psi + Angle::kHalfPi < kArcSecond) {
        latitude = psi;
        seaLevelRadius = kB;
        height = radius - kB;
        return;
    }
    // errno is cleared first so that only a domain error of these very steps
    // counts, not one left over from earlier work.
    errno = 0;
    const double t = std::tan(psi);
    const double xAlpha = kB / std::sqrt(t * t + kR2);
    double mu = std::atan2(std::sqrt(std::fmax(kA2 - xAlpha * xAlpha, 0.0)), kR * xAlpha);
    if (psi < 0.0)
        mu = -mu;
    const double dLambda = mu - psi;
    const double l = radius - xAlpha / std::cos(psi);
    height = std::cos(dLambda) * l;
    if (errno == EDOM)
        height = 0.0;

    const double den = std::sqrt(1.0 - kE2 * square(std::sin(mu)));
    const double rhoAlpha = kMeridianNumerator / (den * den * den);
    const double dMu = std::atan2(std::sin(dLambda) * l, rhoAlpha + height);
    latitude = mu - dMu;

    errno = 0;
    seaLevelRadius = seaLevelRadiusAt(std::atan(kR2 * std::tan(latitude)));
    if (errno == EDOM)
        seaLevelRadius = 0.0;
}

Point3d geocentricToGeodetic(const Point3d& geocentric) {
    const double longitude = std::atan2(geocentric.y, geocentric.x);
    const double rho2 = geocentric.x * geocentric.x + geocentric.y * geocentric.y;
    const double theta = std::atan2(std::sqrt(rho2), geocentric.z);
    const double radius = std::sqrt(geocentric.z * geocentric.z + rho2);
    const double psi = Angle::kHalfPi - theta;
    if (Angle::kHalfPi - psi < kArcSecond)
        return {longitude, psi, radius - kB};
    double latitude = 0.0, height = 0.0, seaLevelRadius = 0.0;
    geocentricToGeodeticLatitude(psi, radius, latitude, height, seaLevelRadius);
    return {longitude, latitude, height};
}

Point3d sphericalToCartesian(const Point3d& spherical) {
    const double rhoCos = std::cos(spherical.y) * spherical.z;
    return {std::cos(spherical.x) * rhoCos, std::sin(spherical.x) * rhoCos,
            std::sin(spherical.y) * spherical.z};
}

Point3d cartesianToSpherical(const Point3d& cartesian) {
    return {std::atan2(cartesian.y, cartesian.x),
            Angle::kHalfPi -
                std::atan2(std::sqrt(cartesian.x * cartesian.x + cartesian.y * cartesian.y),
                           cartesian.z),
            std::sqrt(cartesian.z * cartesian.z + cartesian.x * cartesian.x +
                      cartesian.y * cartesian.y)};
}

double reducedLatitudeSineProduct(const Point3d& p1, const Point3d& p2) {
    const auto sinU = [](double latitude) {
        const double tanU = kR * std::sin(latitude) / std::cos(latitude);
        return 1.0 / std::sqrt(tanU * tanU + 1.0) * tanU;
    };
    return sinU(p1.y) * sinU(p2.y);
}

int32_t radiansToTimeSeconds(double angle) {
    const double seconds = angle / Angle::kPi * 12.0 * 3600.0;
    if (std::isnan(seconds))
        return 0;
    if (seconds >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (seconds <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(seconds);
}
