#include "geodesy/ellipsoid/geo_datum.h"

namespace {

struct DatumRow {
    double a, b, f, dx, dy, dz, wx, wy, wz, m;
};

// Each row's parameters take its datum towards the next newer frame (SK-42 to
// PZ-90.02, PZ-90.02 and PZ-90 to WGS-84). The PZ-90 row's translations have
// the opposite signs of the published ones, and its scale is 0: positions
// converted with it before must keep converting the same way.
const DatumRow kDatums[] = {
    {6378137.0, 6356752.3, 0.0033528106647474805, 0, 0, 0, 0, 0, 0, 0},            // WGS-84
    {6378136.0, 6356751.4, 0.0033528037430194764, 1.1, 0.3, 0.9, 0, 0, -0.16, 0},  // PZ-90
    {6378136.0, 6356751.4, 0.0033528037351842955, -0.36, 0.08, 0.18, 0, 0, 0, 0},  // PZ-90.02
    {6378245.0, 0, 0.003352329869259135, 23.93, -141.03, -79.98, 0, -0.35, -0.79,
     -2.2e-7},  // SK-42
};

DatumRow rowOf(int type) {
    const int rows = static_cast<int>(sizeof kDatums / sizeof kDatums[0]);
    return type >= 0 && type < rows ? kDatums[type] : DatumRow{};
}

}  // namespace

GeoDatum::GeoDatum(int type) {
    const DatumRow r = rowOf(type);
    *this = GeoDatum(r.a, r.b, r.f, r.dx, r.dy, r.dz, r.wx, r.wy, r.wz, r.m);
}

GeoDatum::GeoDatum(double a, double b, double f, double dx, double dy, double dz, double wx,
                   double wy, double wz, double m)
    : e2(2 * f - f * f), a(a), b(b), f(f), dx(dx), dy(dy), dz(dz), wx(wx), wy(wy), wz(wz), m(m) {}

void GeoDatum::pairWith(const GeoDatum& other) {
    meanA = (a + other.a) / 2;
    meanE2 = (e2 + other.e2) / 2;
    deltaA = a - other.a;
    deltaE2 = e2 - other.e2;
    pairM = other.m;
    pairDx = other.dx;
    pairDy = other.dy;
    pairDz = other.dz;
    pairWx = other.wx;
    pairWy = other.wy;
    pairWz = other.wz;
}

GeoPosition GeoDatum::fromDatum(const GeoPosition& position, const GeoDatum& other) {
    pairWith(other);
    return GeoPosition(molodenskyLongitudePlus(*this, position),
                       molodenskyLatitudePlus(*this, position), molodenskyHeight(*this, position));
}

GeoPosition GeoDatum::toDatum(const GeoPosition& position, const GeoDatum& other) {
    pairWith(other);
    return GeoPosition(molodenskyLongitudeMinus(*this, position),
                       molodenskyLatitudeMinus(*this, position),
                       position.altitude - molodenskyDeltaHeight(*this, position));
}
