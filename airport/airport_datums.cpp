// Positions between WGS-84 and the datums of the GeoDatum table.
#include <vector>

#include "airport/airport.h"
#include "geodesy/ellipsoid/geo_datum.h"

namespace {

// The datums passed through on the way from WGS-84 to `datumType`: SK-42 is
// reached through PZ-90.02, the frame its table row is given against. Empty
// for a type that is not shifted.
std::vector<int> chainTo(int datumType) {
    switch (datumType) {
        case GeoDatum::Pz90:
        case GeoDatum::Pz90_02:
            return {GeoDatum::Wgs84, datumType};
        case GeoDatum::Sk42:
            return {GeoDatum::Wgs84, GeoDatum::Pz90_02, GeoDatum::Sk42};
        default:
            return {};
    }
}

}  // namespace

GeoPosition wgs84ToDatum(const GeoPosition& position, int datumType) {
    const std::vector<int> chain = chainTo(datumType);
    GeoPosition p = position;
    for (size_t i = 1; i < chain.size(); ++i)
        p = GeoDatum(chain[i - 1]).toDatum(p, GeoDatum(chain[i]));
    return p;
}

GeoPosition datumToWgs84(const GeoPosition& position, int datumType) {
    const std::vector<int> chain = chainTo(datumType);
    GeoPosition p = position;
    for (size_t i = chain.size(); i > 1; --i)
        p = GeoDatum(chain[i - 2]).fromDatum(p, GeoDatum(chain[i - 1]));
    return p;
}
