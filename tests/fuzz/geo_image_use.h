// What the library does with a georeference a reader accepted: outlines,
// containment and texture coordinates, all of which once overflowed on
// sizes a reader should have refused.
#pragma once

#include "geodesy/rasters/geo_image.h"

namespace fuzz_seeds {

inline void useGeoImage(GeoImage& g) {
    g.innerOutline();
    g.edgeOutline();
    g.regionOutline(3, 2);
    g.pixelSpan(g.width, g.height);
    g.containsInner(GeoPosition(g.ulx, g.uly, 0));
    g.worldToUV(GeoPosition(g.ulx, g.uly, 0));
    g.tile(1, 1, 16, g.overlap);
}

}  // namespace fuzz_seeds
