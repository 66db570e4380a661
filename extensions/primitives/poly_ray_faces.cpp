/*
 * Finds where a ray meets a poly mesh by testing each live face's triangles in index order,
 * stopping at the first hit without comparing distances.
 */
#include "extensions/primitives/poly_ray_faces.h"

#include <vector>

#include "host/scene/mn_mesh.h"
#include "plugin/ray_helpers.h"

bool intersectRayPolyFaces(const MNMesh& mesh, const Ray& ray, float& distance, Point3& normal,
                           int& face) {
    std::vector<int> triangles;
    for (int fi = 0; fi < mesh.numf(); ++fi) {
        const MNFace& record = mesh.f[static_cast<size_t>(fi)];
        if (record.GetFlag(MN_DEAD))
            continue;
        // One missing vertex rules out the whole face, since the corner lookup below indexes
        // mesh.v unchecked.
        bool known = true;
        for (int corner : record.vtx)
            known = known && corner >= 0 && corner < mesh.numv();
        if (!known)
            continue;
        record.GetTriangles(triangles);
        // Entries are positions in record.vtx, three per triangle: six entries give k = 0 and 3.
        for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
            const auto corner = [&](size_t i) {
                return mesh.v[static_cast<size_t>(record.vtx[static_cast<size_t>(triangles[i])])].p;
            };
            Point3 hit, unit;
            if (intersectRayTriangle(ray, corner(k), corner(k + 1), corner(k + 2), hit, &unit)) {
                // Outputs are written only on a hit; a miss leaves the caller's values alone.
                distance = Length(hit - ray.p);
                normal = unit;
                face = fi;
                return true;
            }
        }
    }
    return false;
}
