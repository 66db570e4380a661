// Writing the positions an airport document may hold unset (its reference
// point, an airfield's reference and boundary corners).
#pragma once

class QDomElement;
struct GeoPosition;

// Writes `position`'s attributes as GeoPosition::writeAttributes does, but
// leaves out Longitude and Latitude when the position is not valid: written
// as 0, 0 it would read back as a real place at 0°N 0°E, while without them
// the reader's rules for a missing position apply (a KTA takes the origin,
// an airfield the KTA). Altitude and "locked" are written either way.
void writePossiblyUnsetPosition(QDomElement& element, const GeoPosition& position);
