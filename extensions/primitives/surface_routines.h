// What the later builds' surface and border primitives build on, and the
// small mesh routines these builds carry beside them.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/shape/pline.h"
#include "host/scene/inode.h"
#include "host/scene/mesh.h"
#include "host/scene/poly_object.h"
#include "host/script/value.h"
#include "plugin/finite_frame.h"

// The node a primitive's argument names; null for `undefined`. Other values
// convert as nodes do (a conversion error for a number, say).
INode* optionalNode(Value* argument);

// The node's own editable poly, which the object at the end of its pipeline
// at t is; null otherwise. An object that only converts to a poly is left
// out: an edit of the converted copy would be deleted with it.
PolyObject* ownEditablePoly(INode* node, TimeValue t);

// A transform whose rows are finite and whose axes span space, so that
// points can go through it and back.
bool invertibleTransform(const Matrix3& m);

// The live selected vertices in index order.
std::vector<int> selectedLiveVertices(const MNMesh& mesh);

// The vertices' flag words, to be put back when an edit is given up.
std::vector<std::uint32_t> vertexFlags(const MNMesh& mesh);
void restoreVertexFlags(MNMesh& mesh, const std::vector<std::uint32_t>& flags);

// The node's object transform after world-space modifiers at t: where the
// object's coordinates lie in the world.
Matrix3 objectTransform(INode* node, TimeValue t);

// Whether p lies on the segment a-b within `tol`, and where (t: 0 at a, 1 at
// b). A point within tol of an end is at that end. A point exactly on the
// line matches when it lies between the ends, whatever tol. Otherwise its foot
// on the line takes its place when p is nearer to the line than tol: at an
// end within tol of it, else matching when the foot lies between the ends.
// A segment of zero length matches nothing.
bool matchPointToSegment(const Point3& p, const Point3& a, const Point3& b, float tol, float& t);

// Marks the vertices of the selected components selected when the poly is
// edited at edge or face level (2 or 3); at other levels the vertex selection
// stands as it is. Dead components mark nothing.
void selectVerticesOfSelectedComponents(PolyObject& poly);

// Of the live vertices carrying MN_MARK, the one nearest to p in XY; when
// none lies nearer than 100000, vertex 0. -1 for a mesh without vertices.
int nearestFlaggedVertexXY(const MNMesh& mesh, const Point3& p);

// Empties `points`, marks vertices selected by the editable poly's
// sub-object `level` (0 all live vertices; 2 or 3 those of selected edges; 4
// or 5 those of selected faces; other levels the selection as it is), then
// appends the position of every live selected vertex in order.
void selectedPolyVertices(MNMesh& mesh, int level, PLine& points);

// Removes every live edge between two faces whose unit normals have a cross
// product shorter than `threshold` (the faces are that near to parallel),
// merging the faces; an edge whose two faces are one, or whose removal the
// mesh refuses, stays.
void removeCoplanarPolyEdges(MNMesh& mesh, float threshold);

// Hides, in both faces, each edge between two triangles whose unit normals
// have a cross product shorter than `threshold`.
void hideCoplanarMeshEdges(Mesh& mesh, float threshold);
