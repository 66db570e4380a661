// The terrain mesh of an elevation grid: vertices in local metres about a
// geographic reference point, two triangles per grid cell, texture
// coordinates from the grid's image georeference or its grid positions.
#pragma once

#include <memory>
#include <vector>

#include "geodesy/geodesics/fixed_geodesics.h"
#include "geodesy/rasters/dem_grid.h"
#include "host/scene/tri_object.h"

class Airport;
struct GeoPosition;

// The local metres about an origin of a grid's sample positions, row by row:
// Airport::geoToLocal's geodesics, with the terms of the origin's latitude
// and of the column longitudes worked out once and those of a row's latitude
// once per row. The azimuth's sine and cosine come from its parts directly,
// not through the angle, which can differ from geoToLocal in the last bits.
class GridToLocal {
  public:
    GridToLocal(const BilHeader& header, const GeoPosition& origin);
    // (x east, y north, 0) of sample (c, r) at out[c], for every column; x = y =
    // HUGE_VAL where the geodesic does not settle.
    void row(int r, std::vector<Point3d>& out) const;

  private:
    double ulymap_, ydim_, originLatitude_;
    ReducedLatitude origin_;
    std::vector<double> longitudeDifferences_;
};

// Fills a new mesh object from a loaded grid: vertex c + r·ncols is the
// sample (c, r) converted by airport.geoToLocal and narrowed to single
// precision; texture vertex likewise from the georeference when it is valid,
// else (c / (ncols − 1), 1 − r / (nrows − 1), 0.5), a quotient over a single
// column or row being 0. Null, with nothing made, when a vertex is not finite
// in single precision (the geodesic did not settle, or non-finite input) or
// the vertex or face count does not fit an int.
std::unique_ptr<TriObject> buildTerrainMesh(const DemGrid& grid, const Airport& airport);
