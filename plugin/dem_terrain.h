// The terrain mesh of an elevation grid: vertices in local metres about a
// geographic reference point, two triangles per grid cell, texture
// coordinates from the grid's image georeference or its grid positions.
#pragma once

#include <memory>

#include "geodesy/dem_grid.h"
#include "host/scene/tri_object.h"

class Airport;

// Fills a new mesh object from a loaded grid: vertex c + r·ncols is the
// sample (c, r) converted by airport.geoToLocal and narrowed to single
// precision; texture vertex likewise from the georeference when it is valid,
// else (c / (ncols − 1), 1 − r / (nrows − 1), 0.5), a quotient over a single
// column or row being 0. Null, with nothing made, when a vertex is not finite
// in single precision (the geodesic did not settle, or non-finite input) or
// the vertex or face count does not fit an int.
std::unique_ptr<TriObject> buildTerrainMesh(const DemGrid& grid, const Airport& airport);
