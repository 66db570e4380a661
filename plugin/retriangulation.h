// Re-triangulating a triangle mesh in place in the XY plane, heights kept.
#pragma once

#include "host/scene/mesh.h"

// Replaces the mesh's faces (and everything else it holds) by a triangulation
// of its vertices in XY, z carried along and interpolated for vertices the
// triangulation adds. An area above 0 bounds the triangle area within the
// mesh's open edges; otherwise an angle above 0 bounds the smallest angle
// (degrees) over the vertices' convex hull; otherwise the Delaunay
// triangulation of the convex hull is made. -1 stands for a limit not given.
// Returns true when the mesh was replaced, and true for a mesh of fewer than
// three vertices, which is left as it is. Returns false, the mesh unchanged,
// for input the triangulation refuses (see runTriangle) and when no triangle
// comes out (open edges that enclose nothing).
bool retriangulateMesh(Mesh& mesh, float area, float angle);
