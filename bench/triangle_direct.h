// Triangle called directly, as a floor for the re-triangulation primitives:
// Triangle's header defines macros that clash with the host's, so the call
// lives in its own file.
#pragma once

#include <vector>

// The library's output arrays, freed with the library's own free.
struct DirectTriangulation {
    int pointCount = 0;
    int triangleCount = 0;
    double* points = nullptr;   // x, y per point
    double* heights = nullptr;  // one attribute per point
    int* triangles = nullptr;   // three corners per triangle
    DirectTriangulation() = default;
    DirectTriangulation(const DirectTriangulation&) = delete;
    DirectTriangulation& operator=(const DirectTriangulation&) = delete;
    ~DirectTriangulation();
};

// Triangulates the points (x, y, z each) with the switch text as given.
void triangulateDirectly(const std::vector<float>& xyz, const char* switches,
                         DirectTriangulation& out);
// The same for points in double precision: x, y per point and one height each.
void triangulateDirectly(const std::vector<double>& xy, const std::vector<double>& heights,
                         const char* switches, DirectTriangulation& out);
