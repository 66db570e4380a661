/*
 * Holds one projection behind a base-class pointer and builds a new one for each set-up call. The
 * set-up methods go through install, which records the type code, two parameters and the
 * ellipsoid; copying replays that record through rebuild, since projection objects cannot be
 * copied. Conversions and grid polar queries reach the projection only while it exists and the
 * holder's own ellipsoid is valid. That ellipsoid is separate from the one the projection was
 * built on: gridInverse and gridDirect work on the holder's, toGridPolar and fromGridPolar on the
 * projection's.
 */
#include "geodesy/projections/geo_projection.h"

#include <cmath>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/projections/aitoff_prj.h"
#include "geodesy/projections/bonne_prj.h"
#include "geodesy/projections/gnom_prj.h"
#include "geodesy/projections/merc_prj.h"
#include "geodesy/projections/moll_prj.h"
#include "geodesy/projections/no_value_points.h"
#include "geodesy/projections/ortho_prj.h"
#include "geodesy/projections/stere_prj.h"
#include "geodesy/projections/tmerc_prj.h"

namespace GeoMath {

namespace {
const char* const notInitialized = "Not itialized";
// Half the latitude step of the meridian convergence's central difference.
constexpr double convergenceStep = 1.6666666666666667e-9;
}  // namespace

CGeoProjection::CGeoProjection() = default;
CGeoProjection::~CGeoProjection() = default;

// The members start from their in-class defaults, so the assignment finds a complete holder
// without a projection.
CGeoProjection::CGeoProjection(const CGeoProjection& other) {
    *this = other;
}

// The fields have to be copied before rebuild runs: install hands rotation_ to the new projection,
// and the switch reads type_. Self-assignment works too, because the projection is recreated from
// the fields and never read from other.
CGeoProjection& CGeoProjection::operator=(const CGeoProjection& other) {
    rotation_ = other.rotation_;
    ellipsoid_ = other.ellipsoid_;
    type_ = other.type_;
    param1 = other.param1;
    param2 = other.param2;
    projectionEllipsoid = other.projectionEllipsoid;
    // Dropped first, so that a throw from rebuild cannot leave the old projection beside the new
    // fields.
    projection.reset();
    rebuild();
    return *this;
}

// A moved-from holder keeps its type code but loses its projection, so isValid() answers false for
// it.
CGeoProjection::CGeoProjection(CGeoProjection&& other) noexcept = default;
CGeoProjection& CGeoProjection::operator=(CGeoProjection&& other) noexcept = default;

void CGeoProjection::rebuild() {
    // Copies, because the setters overwrite the members they are read from.
    const CEllipsoid ellipsoid = projectionEllipsoid;
    const double p1 = param1;
    const double p2 = param2;
    // param1 and param2 change meaning with the type: latitude comes first for Orthographic but
    // second for Mercator. Each case has to pass them in the order its setter recorded, and a new
    // type needs a case here or copying it throws.
    switch (type_) {
        case NoProjection:
            break;
        case Orthographic:
            setOrthographic(p1, p2, ellipsoid);
            break;
        case TransverseMercator:
            setTransverseMercator(p1, p2, ellipsoid);
            break;
        case Gnomonic:
            setGnomonic(p1, p2, ellipsoid);
            break;
        case Aitoff:
            setAitoff(p1, ellipsoid);
            break;
        case WinkelTripel:
            setWinkelTripel(p1, p2, ellipsoid);
            break;
        case Wagner4:
            setWagner4(p1, ellipsoid);
            break;
        case Wagner5:
            setWagner5(p1, ellipsoid);
            break;
        case Mollweide:
            setMollweide(p1, ellipsoid);
            break;
        case Mercator:
            setMercator(p1, p2, ellipsoid);
            break;
        case Bonne:
            setBonne(p1, p2, ellipsoid);
            break;
        case Stereographic:
            setStereographic(p1, p2, ellipsoid);
            break;
        default:
            throw 0;
    }
}

// Builds the new projection aside and swaps it in once setup has succeeded. A failed setup drops
// the old projection as well, yet the type and parameters are still recorded, so type() can name a
// projection while isValid() is false.
template <class Projection, class Setup>
void CGeoProjection::install(Type type, double p1, double p2, const CEllipsoid& ellipsoid,
                             Setup setup) {
    auto created = std::make_unique<Projection>();
    created->setRotation(rotation_);
    // Has to precede setup, which may derive constants from the ellipsoid, as merc_prj does with
    // k0 from es.
    created->setEllipsoid(ellipsoid);
    if (setup(*created)) {
        projection = std::move(created);
    } else {
        projection.reset();
    }
    type_ = type;
    param1 = p1;
    param2 = p2;
    projectionEllipsoid = ellipsoid;
}

void CGeoProjection::setOrthographic(double lat0, double lon0, const CEllipsoid& ellipsoid) {
    install<ortho_prj>(Orthographic, lat0, lon0, ellipsoid,
                       [&](ortho_prj& p) { return p.setup(lat0, lon0); });
}

void CGeoProjection::setTransverseMercator(double lat0, double lon0, const CEllipsoid& ellipsoid) {
    install<tmerc_prj>(TransverseMercator, lat0, lon0, ellipsoid, [&](tmerc_prj& p) {
        p.setupTransverseMercator(lat0, lon0);
        return true;
    });
}

void CGeoProjection::setGnomonic(double lat0, double lon0, const CEllipsoid& ellipsoid) {
    install<gnom_prj>(Gnomonic, lat0, lon0, ellipsoid, [&](gnom_prj& p) {
        p.setup(lat0, lon0);
        // setup returns nothing here, so the lambda supplies the success that install asks for.
        return true;
    });
}

// There is no second parameter, so param2 is handed back unchanged; rebuild ignores it for this
// type.
void CGeoProjection::setAitoff(double lon0, const CEllipsoid& ellipsoid) {
    install<aitoff_prj>(Aitoff, lon0, param2, ellipsoid,
                        [&](aitoff_prj& p) { return p.setupAitoff(lon0); });
}

void CGeoProjection::setWinkelTripel(double lon0, double lat1, const CEllipsoid& ellipsoid) {
    install<aitoff_prj>(WinkelTripel, lon0, lat1, ellipsoid,
                        [&](aitoff_prj& p) { return p.setupWinkelTripel(lon0, lat1); });
}

// This and the next two setters share moll_prj, so the type code alone tells rebuild which set-up
// to repeat.
void CGeoProjection::setWagner4(double lon0, const CEllipsoid& ellipsoid) {
    install<moll_prj>(Wagner4, lon0, param2, ellipsoid, [&](moll_prj& p) {
        p.setupWagner4(lon0);
        return true;
    });
}

void CGeoProjection::setWagner5(double lon0, const CEllipsoid& ellipsoid) {
    install<moll_prj>(Wagner5, lon0, param2, ellipsoid, [&](moll_prj& p) {
        p.setupWagner5(lon0);
        return true;
    });
}

void CGeoProjection::setMollweide(double lon0, const CEllipsoid& ellipsoid) {
    install<moll_prj>(Mollweide, lon0, param2, ellipsoid, [&](moll_prj& p) {
        p.setupMollweide(lon0);
        return true;
    });
}

void CGeoProjection::setMercator(double lon0, double latTs, const CEllipsoid& ellipsoid) {
    install<merc_prj>(Mercator, lon0, latTs, ellipsoid,
                      [&](merc_prj& p) { return p.setup(lon0, latTs); });
}

void CGeoProjection::setBonne(double lon0, double lat1, const CEllipsoid& ellipsoid) {
    install<bonne_prj>(Bonne, lon0, lat1, ellipsoid, [&](bonne_prj& p) {
        p.setup(lon0, lat1);
        return true;
    });
}

void CGeoProjection::setStereographic(double lat0, double lon0, const CEllipsoid& ellipsoid) {
    install<stere_prj>(Stereographic, lat0, lon0, ellipsoid,
                       [&](stere_prj& p) { return p.setup(lat0, lon0); });
}

void CGeoProjection::setEllipsoid(const CEllipsoid& ellipsoid) {
    ellipsoid_ = ellipsoid;
}

// The angle is kept even without a projection, because install gives it to the next one.
void CGeoProjection::setRotation(double angle) {
    rotation_ = angle;
    if (projection) {
        projection->setRotation(angle);
    }
}

bool CGeoProjection::isValid() const {
    return projection != nullptr && ellipsoid_.isValid();
}

CPlanePoint CGeoProjection::forward(const CGeoPoint& point) const {
    return isValid() ? projection->forward(point) : noPlanePoint;
}

CGeoPoint CGeoProjection::inverse(const CPlanePoint& point) const {
    return isValid() ? projection->inverse(point) : noGeoPoint;
}

CPlanePoint CGeoProjection::extent() const {
    return isValid() ? projection->extent() : noPlanePoint;
}

std::string CGeoProjection::projectionName() const {
    return isValid() ? projection->name() : notInitialized;
}

std::string CGeoProjection::projectionId() const {
    return isValid() ? projection->id() : notInitialized;
}

PolarVector CGeoProjection::toGridPolar(const CGeoPoint& start, const PolarVector& path) const {
    return isValid() ? projection->toGridPolar(start, path) : noPolarVector;
}

PolarVector CGeoProjection::fromGridPolar(const CGeoPoint& start, const PolarVector& path) const {
    return isValid() ? projection->fromGridPolar(start, path) : noPolarVector;
}

// Needs no projection. The constant rotation is applied, but not the meridian convergence at p1.
PolarVector CGeoProjection::gridInverse(const CGeoPoint& p1, const CGeoPoint& p2) const {
    PolarVector path = ellipsoid_.greatCircleInverse(p1, p2);
    path.rotate(rotation_);
    return path;
}

// Takes the rotation off before solving on the sphere, the reverse of gridInverse, so a path
// obtained there leads from p1 to p2.
CGeoPoint CGeoProjection::gridDirect(const CGeoPoint& start, const PolarVector& path) const {
    PolarVector geographic = path;
    geographic.rotate(-rotation_);
    return ellipsoid_.greatCircleDirect(start, geographic);
}

// Projects two points just north and south of the given one and takes the direction between them.
// An answer of 0 can mean either a true zero or a failure.
double CGeoProjection::meridianConvergence(const CGeoPoint& point) const {
    const double phi = point.latitude();
    const double lam = point.longitude();
    // The negated comparisons also reject NaN, which would pass a plain "greater than" test.
    if (!(std::fabs(phi) <= kValidLatitude) || !(std::fabs(lam) <= 10.0)) {
        return 0.0;
    }
    const double north = phi + convergenceStep;
    const double south = phi - convergenceStep;
    // With phi 1e-9 short of the north pole, north would lie about 6.7e-10 past it.
    if (std::fabs(north) > kValidLatitude || std::fabs(south) > kValidLatitude) {
        return 0.0;
    }
    const CPlanePoint p = forward(CGeoPoint(north, lam));
    const CPlanePoint q = forward(CGeoPoint(south, lam));
    if (p.x == HUGE_VAL || p.y == HUGE_VAL || q.x == HUGE_VAL || q.y == HUGE_VAL) {
        return 0.0;
    }
    // x comes first because the angle is measured from the y axis: equal differences give pi/4.
    // forward includes the grid rotation, so a meridian along y before a rotation of 0.1 gives
    // 0.1.
    return std::atan2(p.x - q.x, p.y - q.y);
}

}  // namespace GeoMath
