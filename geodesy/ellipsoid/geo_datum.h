// GeoDatum: a geodetic datum given by its ellipsoid and the seven parameters
// (translations, rotations, scale) that its table row states for it, and the
// shift of a GeoPosition between two datums by the abridged Molodensky
// formulas extended by three rotations and a scale. Degrees and metres.
#pragma once

#include "geodesy/coordinates/geo_position.h"

class GeoDatum {
  public:
    // Rows of the built-in table.
    enum Type { Wgs84 = 0, Pz90 = 1, Pz90_02 = 2, Sk42 = 3 };

    // From the built-in table; any other type gives a datum whose parameters are all 0.
    explicit GeoDatum(int type);
    // From explicit parameters: axes in metres, flattening, translations in
    // metres, rotations in arc seconds, scale difference (e.g. -2.2e-7).
    GeoDatum(double a, double b, double f, double dx, double dy, double dz, double wx, double wy,
             double wz, double m);

    // Fills the pair group from this datum and `other`.
    void pairWith(const GeoDatum& other);
    // `position`, given in `other`, expressed in this datum: latitude + ΔB,
    // longitude + ΔL, altitude + ΔH, with the pair (this, other). All three
    // flags of the result are set. Agrees with the rigorous seven-parameter
    // transformation to a few millimetres for shifts of the size of the table's.
    GeoPosition fromDatum(const GeoPosition& position, const GeoDatum& other);
    // `position`, given in this datum, expressed in `other`: latitude − ΔB,
    // longitude − ΔL, altitude − ΔH, the corrections evaluated once at the
    // given position (so fromDatum after toDatum does not give the start back
    // exactly). All three flags of the result are set.
    GeoPosition toDatum(const GeoPosition& position, const GeoDatum& other);

    // The pair group, set by pairWith (0 until then).
    double meanA = 0.0;    // (a of this + a of the other) / 2, metres
    double meanE2 = 0.0;   // (e² of this + e² of the other) / 2
    double e2 = 0.0;       // this datum's first eccentricity squared, 2f − f²
    double deltaA = 0.0;   // a of this − a of the other, metres
    double deltaE2 = 0.0;  // e² of this − e² of the other
    // The other datum's scale difference: the scale belongs with the other
    // datum's translations and rotations, which the corrections use.
    double pairM = 0.0;
    double pairDx = 0.0, pairDy = 0.0, pairDz = 0.0;  // the other datum's, metres
    double pairWx = 0.0, pairWy = 0.0, pairWz = 0.0;  // the other datum's, arc seconds

    // The datum's own definition.
    double a = 0.0;                       // semi-major axis, metres
    double b = 0.0;                       // semi-minor axis, metres (not used by the shifts)
    double f = 0.0;                       // flattening
    double dx = 0.0, dy = 0.0, dz = 0.0;  // translations, metres
    double wx = 0.0, wy = 0.0, wz = 0.0;  // rotations, arc seconds
    double m = 0.0;                       // scale difference
};

// Corrections of a datum pair (one whose pair group is set) at `position`
// (longitude and latitude in degrees, altitude in metres).
// ΔB and ΔL in degrees:
double molodenskyDeltaLat(const GeoDatum& pair, const GeoPosition& position);
double molodenskyDeltaLon(const GeoDatum& pair, const GeoPosition& position);
// ΔH, and the altitude plus ΔH, metres.
double molodenskyDeltaHeight(const GeoDatum& pair, const GeoPosition& position);
double molodenskyHeight(const GeoDatum& pair, const GeoPosition& position);
// The position's latitude or longitude with ΔB or ΔL subtracted or added, degrees.
double molodenskyLatitudeMinus(const GeoDatum& pair, const GeoPosition& position);
double molodenskyLatitudePlus(const GeoDatum& pair, const GeoPosition& position);
double molodenskyLongitudeMinus(const GeoDatum& pair, const GeoPosition& position);
double molodenskyLongitudePlus(const GeoDatum& pair, const GeoPosition& position);
