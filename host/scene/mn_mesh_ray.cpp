// Ray casts at the polygon mesh.
#include <cmath>

#include "host/math/point3_finite.h"
#include "host/scene/mn_mesh.h"

namespace {

// The ray parameter of the hit on triangle a, b, c from either side, or a
// negative value for a miss (parallel ray, outside the triangle, degenerate
// triangle). Barycentric coordinates by Cramer's rule in double, so that
// hits on shared edges are not lost to single-precision round-off.
double triangleHit(const Ray& ray, const Point3& a, const Point3& b, const Point3& c) {
    const double ox = ray.p.x - a.x, oy = ray.p.y - a.y, oz = ray.p.z - a.z;
    const double dx = ray.dir.x, dy = ray.dir.y, dz = ray.dir.z;
    const double e1x = b.x - a.x, e1y = b.y - a.y, e1z = b.z - a.z;
    const double e2x = c.x - a.x, e2y = c.y - a.y, e2z = c.z - a.z;
    const double px = dy * e2z - dz * e2y, py = dz * e2x - dx * e2z, pz = dx * e2y - dy * e2x;
    const double det = e1x * px + e1y * py + e1z * pz;
    if (det == 0.0 || !std::isfinite(det))
        return -1.0;
    const double u = (ox * px + oy * py + oz * pz) / det;
    if (u < 0.0 || u > 1.0)
        return -1.0;
    const double qx = oy * e1z - oz * e1y, qy = oz * e1x - ox * e1z, qz = ox * e1y - oy * e1x;
    const double w = (dx * qx + dy * qy + dz * qz) / det;
    if (w < 0.0 || u + w > 1.0)
        return -1.0;
    return (e2x * qx + e2y * qy + e2z * qz) / det;
}

}  // namespace

bool MNMesh::IntersectRay(const Ray& ray, float& at, Point3& norm, int& fi) const {
    if (!isFinitePoint3(ray.p) || !isFinitePoint3(ray.dir) || ray.dir == Point3(0.0f, 0.0f, 0.0f))
        return false;
    double best = -1.0;
    int bestFace = -1;
    for (int face = 0; face < numf(); ++face) {
        const MNFace& record = f[static_cast<size_t>(face)];
        if (record.GetFlag(MN_DEAD) || record.deg() < 3)
            continue;
        bool known = true;
        for (int corner : record.vtx)
            known = known && corner >= 0 && corner < numv();
        if (!known)
            continue;
        const Point3& first = v[static_cast<size_t>(record.vtx[0])].p;
        for (int k = 1; k + 1 < record.deg(); ++k) {
            const double t = triangleHit(ray, first, v[static_cast<size_t>(record.vtx[k])].p,
                                         v[static_cast<size_t>(record.vtx[k + 1])].p);
            if (t >= 0.0 && (bestFace < 0 || t < best)) {
                best = t;
                bestFace = face;
            }
        }
    }
    if (bestFace < 0)
        return false;
    at = static_cast<float>(best);
    norm = GetFaceNormal(bestFace, true);
    fi = bestFace;
    return true;
}
