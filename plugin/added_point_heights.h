// Heights for the points Triangle adds under an area or angle limit. The
// library extrapolates an added point's attribute from the triangle being
// refined, which may lie far from the point (heights outside the input's
// range, or non-finite for tiny triangles); we interpolate instead inside the
// triangulation of the input alone, so that added points lie on the surface
// the input points span.
#pragma once

#include <cstddef>

#include "plugin/triangle_adapter.h"

// Gives every point of `refined` from index `keptCount` on the height of its
// place on `surface` (a triangulation, in XY, of the input the refinement
// started from): linear in the surface triangle holding it, along the edge
// when it lies on one. A point that rounding puts just outside the surface
// takes the height of the nearest triangle found around it, weights clamped
// to that triangle's corners. Points before `keptCount` are left as they
// are. Points are located through a grid of cells over the surface, so the
// pass is near-linear in the number of points and triangles.
void interpolateAddedHeights(const TriangulationRecord& surface, std::size_t keptCount,
                             TriangulationRecord& refined);
