// Positions between WGS-84 and the datums of the GeoDatum table. SK-42 is
// reached through PZ-90.02, the frame its table row is given against.
#include "airport/airport.h"
#include "geodesy/geo_datum.h"

GeoPosition wgs84ToDatum(const GeoPosition& position, int datumType) {
    GeoDatum wgs84(GeoDatum::Wgs84);
    switch (datumType) {
        case GeoDatum::Pz90:
        case GeoDatum::Pz90_02:
            return wgs84.toDatum(position, GeoDatum(datumType));
        case GeoDatum::Sk42: {
            GeoDatum pz90_02(GeoDatum::Pz90_02);
            const GeoPosition inPz = wgs84.toDatum(position, pz90_02);
            return pz90_02.toDatum(inPz, GeoDatum(GeoDatum::Sk42));
        }
        default:
            return position;
    }
}

GeoPosition datumToWgs84(const GeoPosition& position, int datumType) {
    GeoDatum wgs84(GeoDatum::Wgs84);
    switch (datumType) {
        case GeoDatum::Pz90:
        case GeoDatum::Pz90_02:
            return wgs84.fromDatum(position, GeoDatum(datumType));
        case GeoDatum::Sk42: {
            GeoDatum pz90_02(GeoDatum::Pz90_02);
            const GeoPosition inPz = pz90_02.fromDatum(position, GeoDatum(GeoDatum::Sk42));
            return wgs84.fromDatum(inPz, pz90_02);
        }
        default:
            return position;
    }
}
