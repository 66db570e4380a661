// Making the faces of a mesh face one way: each face reached from a start face
// across shared edges is turned over when it faces against the face it was
// reached from.
#pragma once

#include "host/scene/mesh.h"
#include "host/scene/mn_mesh.h"

// Face flag bit marking a poly face reached by the current orientation run;
// it stays set on the reached faces afterwards.
constexpr std::uint32_t kOrientedFace = 0x2000000;
// Face and edge flag bit reserved as the orientation run's neighbour mark. A
// run finds neighbours through lists of its own, so it only clears the bit
// on faces and edges when it starts: no mark left on a mesh can steer it.
constexpr std::uint32_t kOrientationMark = 0x4000000;

// Spreads from each selected live face, in index order, to the faces not yet
// reached, depth first over shared edges in index order. A face is turned
// over when its unit normal and that of the face it was reached from point
// apart (dot product below 0); when the normals are nearly perpendicular
// (|dot| below 1e-4) the centroids decide instead: with d the direction from
// the reaching face's centroid to this face's, it is turned over when
// (F x d) and (S x d) point apart. Faces no selected face reaches, and the
// start faces themselves, keep their orientation. Linear in the face count.
void unifyPolyNormals(MNMesh& mesh);

// Spreads from face 0 over the faces connected to it through shared edges,
// depth first in index order: a face is turned over when it runs the shared
// edge the same way as the face it was reached from. Faces of other pieces
// keep their orientation; a mesh without faces is left alone. Linear in the
// face count.
void unifyMeshNormals(Mesh& mesh);

// The mean of the face's corner positions; (0, 0, 0) for a face without corners.
Point3 polyFaceCentroid(const MNMesh& mesh, int face);

// The mean of the triangle's three corner positions (their sum times the
// single-precision third, 0.33333334).
Point3 meshFaceCentroid(const Mesh& mesh, int face);

// The first two corners of face a, in a's order, that face b also uses, in
// `pair` (which starts as (-1, -1)); true when there are two.
bool sharedFaceEdge(const Mesh& mesh, int a, int b, int pair[2]);
