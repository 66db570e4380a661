// A ray cast at a poly mesh that stops at the first face it meets in face
// order, not the nearest.
#pragma once

#include "host/math/point3.h"
#include "host/math/ray.h"

class MNMesh;

// Tries the live faces in index order, each split by MNFace::GetTriangles,
// with intersectRayTriangle asking for the normal (so only triangles seen
// from the front, ahead of the ray origin, count). At the first hit writes
// the distance from the ray origin to the hit point, the triangle's unit
// normal and the face index, and returns true. No hit: false, the outputs
// unchanged. Faces naming a missing vertex are skipped.
bool intersectRayPolyFaces(const MNMesh& mesh, const Ray& ray, float& distance, Point3& normal,
                           int& face);
