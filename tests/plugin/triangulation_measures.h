// Measures of a triangulation in XY for checking what Triangle made.
#pragma once

#include <array>

#include "host/scene/mesh.h"
#include "plugin/triangle_adapter.h"

// Half the cross product, positive for an anticlockwise triangle.
double signedArea(const TriangulationRecord& record, const std::array<int, 3>& triangle);
// The sum of the triangles' signed areas.
double totalArea(const TriangulationRecord& record);
// The smallest corner angle of all triangles, in degrees (180 with none).
double smallestAngleDegrees(const TriangulationRecord& record);
// The mesh's vertices and faces as a record, to measure a mesh the same way.
TriangulationRecord recordOf(const Mesh& mesh);
