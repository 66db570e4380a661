/*
 * Checks `intersectRayPolyFaces` twice over: on two stacked squares with answers worked out by
 * hand, and on random faces against a slow search done in double. The routine goes through the
 * faces in mesh order and reports the first one the ray meets from the front, which need not be
 * the nearest, so both tests compare the face number as well as the distance and the normal. The
 * random test asks the brute force first and skips a ray it marks unsure, so that a ray grazing an
 * edge does not fail the test by rounding alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "extensions/primitives/poly_ray_faces.h"
#include "geometry/math/angles.h"
#include "host/scene/poly_builders.h"
#include "tests/host/script/value_stream.h"

namespace {

Point3 pt(double x, double y, double z) {
    return Point3(x, y, z);
}

Ray makeRay(const Point3& origin, const Point3& direction) {
    Ray ray;
    ray.p = origin;
    ray.dir = direction;
    return ray;
}

// Face 0: the square [0, 2]² at height 0; face 1 the same square at height 1;
// both facing up.
MNMesh stackedSquares() {
    // Both corner lists run counterclockwise seen from above, which makes the normals (0, 0, 1).
    return polyFromLists({pt(0, 0, 0), pt(2, 0, 0), pt(2, 2, 0), pt(0, 2, 0), pt(0, 0, 1),
                          pt(2, 0, 1), pt(2, 2, 1), pt(0, 2, 1)},
                         {{0, 1, 2, 3}, {4, 5, 6, 7}});
}

TEST(LaterRayRoutines, IntersectRayPolyFacesStopsAtTheFirstFaceInOrder) {
    struct Case {
        const char* what;
        bool killFirst;
        Point3 origin, direction;
        bool hit;
        int face;
        float distance;
    };
    // The third row starts at height 10 with a direction of length 2: at height 0 the ray
    // parameter is 5 but the distance is 10. In the fourth row (0.2, 1.8) lies beyond the diagonal
    // from corner 0 to corner 2, so of the fan's two triangles only 0, 2, 3 holds it. The face and
    // distance given for a miss are not read.
    const Case cases[] = {
        {"the first face listed, not the nearer", false, pt(1, 1, 10), pt(0, 0, -1), true, 0, 10},
        {"a dead face is passed over", true, pt(1, 1, 10), pt(0, 0, -1), true, 1, 9},
        {"a distance, not a ray parameter", false, pt(0.5, 1.5, 10), pt(0, 0, -2), true, 0, 10},
        {"the quad's second triangle", false, pt(0.2, 1.8, 3), pt(0, 0, -1), true, 0, 3},
        {"faces seen from behind do not count", false, pt(1, 1, -5), pt(0, 0, 1), false, 0, 0},
        {"faces behind the origin do not count", false, pt(1, 1, -5), pt(0, 0, -1), false, 0, 0},
        {"beside the faces", false, pt(3, 1, 10), pt(0, 0, -1), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MNMesh mesh = stackedSquares();
        if (c.killFirst)
            mesh.f[0].SetFlag(MN_DEAD);
        // Values that no hit could give, so the checks after a miss can tell that all three
        // outputs were left untouched.
        float distance = -7.0f;
        Point3 normal = pt(7, 7, 7);
        int face = -7;
        EXPECT_EQ(
            intersectRayPolyFaces(mesh, makeRay(c.origin, c.direction), distance, normal, face),
            c.hit);
        if (c.hit) {
            EXPECT_EQ(face, c.face);
            EXPECT_NEAR(distance, c.distance, 1e-5);
            EXPECT_EQ(normal, pt(0, 0, 1));
        } else {
            EXPECT_EQ(distance, -7.0f);
            EXPECT_EQ(normal, pt(7, 7, 7));
            EXPECT_EQ(face, -7);
        }
    }
}

struct Vec {
    double x, y, z;
};
// Both operands are widened to double before the subtraction, so the difference is not rounded to
// single precision.
Vec sub(const Point3& a, const Point3& b) {
    return {double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z};
}
Vec cross(const Vec& a, const Vec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(const Vec& a, const Vec& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The brute force: faces in order, fanned from their first corner, each
// triangle tried in double; front faces ahead of the origin only. `unsure`
// tells that some triangle tried lies too near an edge, a corner, the
// origin or the ray's own line for single precision to agree.
struct FirstHit {
    int face = -1;
    double distance = 0.0;
    Vec normal{0, 0, 0};
    bool unsure = false;
};

FirstHit bruteFirstHit(const MNMesh& mesh, const Point3& origin, const Point3& direction) {
    FirstHit result;
    const Vec d{direction.x, direction.y, direction.z};
    for (int fi = 0; fi < mesh.numf(); ++fi) {
        const MNFace& face = mesh.f[fi];
        for (int k = 1; k + 1 < face.deg(); ++k) {
            const Point3& p0 = mesh.v[face.vtx[0]].p;
            const Vec e1 = sub(mesh.v[face.vtx[k]].p, p0), e2 = sub(mesh.v[face.vtx[k + 1]].p, p0);
            const Vec n = cross(e1, e2);
            const double length = std::sqrt(dot(n, n));
            const double g = dot(n, d) / length;
            // `g` is the part of the direction along the unit normal. Near zero the ray runs
            // almost within the face's plane, and dividing by `g` below would blow up. The search
            // goes on after marking, and the mark stays even if a later triangle is hit.
            if (std::fabs(g) < 1e-3) {
                result.unsure = true;
                continue;
            }
            const Vec o = sub(origin, p0);
            // Solves (o + t d) · n = 0, with `o` measured from the fan's first corner.
            const double t = -dot(o, n) / length / g;
            const Vec hit{o.x + t * d.x, o.y + t * d.y, o.z + t * d.z};
            // Barycentric parameters of the hit over e1, e2.
            const double u = dot(cross(hit, e2), n) / (length * length);
            const double v = dot(cross(e1, hit), n) / (length * length);
            const double margin = 1e-3;
            if (std::fabs(u) < margin || std::fabs(v) < margin || std::fabs(u + v - 1) < margin ||
                std::fabs(t) < margin || std::sqrt(dot(hit, hit)) < 1e-2) {
                result.unsure = true;
                continue;
            }
            // A positive `g` means that the ray travels along the normal and so sees the face from
            // behind.
            if (g > 0 || t < 0 || u < 0 || v < 0 || u + v > 1)
                continue;
            result.face = fi;
            // `t` counts lengths of `d`, so it takes the factor |d| to become a distance.
            result.distance = std::fabs(t) * std::sqrt(dot(d, d));
            result.normal = {n.x / length, n.y / length, n.z / length};
            return result;
        }
    }
    return result;
}

// Random convex faces of three to six corners, turned every way, and random
// rays: the first hit in face order agrees with the brute force.
TEST(LaterRayRoutines, IntersectRayPolyFacesAgreesWithABruteForceLoop) {
    ValueStream values(977);
    std::vector<Point3> vertices;
    std::vector<std::vector<int>> faces;
    for (int i = 0; i < 30; ++i) {
        const Point3 centre = pt(values.next(-10, 10), values.next(-10, 10), values.next(-10, 10));
        const Vec axis{values.next(-1, 1), values.next(-1, 1), values.next(-1, 1)};
        // `a` is perpendicular to `axis` and `b` to both, so the two span the plane of the face.
        const Vec a = cross(axis, Vec{0.3, 0.5, 0.7});
        const Vec b = cross(axis, a);
        const double la = std::sqrt(dot(a, a)), lb = std::sqrt(dot(b, b));
        const int degree = 3 + i % 4;
        const double radius = values.next(1, 4);
        std::vector<int> face;
        for (int k = 0; k < degree; ++k) {
            // Corner k lies k to k + 0.5 steps round a circle, so the angles only grow and the
            // face is convex. With four corners, corner 1 falls between 90 and 135 degrees.
            const double angle = Angle::kTwoPi * (k + values.next(0, 0.5)) / degree;
            const double ca = radius * std::cos(angle) / la, sb = radius * std::sin(angle) / lb;
            face.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(centre +
                               pt(ca * a.x + sb * b.x, ca * a.y + sb * b.y, ca * a.z + sb * b.z));
        }
        faces.push_back(face);
    }
    const MNMesh mesh = polyFromLists(vertices, faces);
    int hits = 0, misses = 0;
    for (int i = 0; i < 3000; ++i) {
        const Point3 origin = pt(values.next(-15, 15), values.next(-15, 15), values.next(-15, 15));
        const Point3 target = pt(values.next(-10, 10), values.next(-10, 10), values.next(-10, 10));
        // Stretching the direction keeps its length away from one, so a ray parameter returned in
        // place of a distance would show.
        const Point3 direction = (target - origin) * static_cast<float>(values.next(0.2, 3));
        const FirstHit expected = bruteFirstHit(mesh, origin, direction);
        if (expected.unsure)
            continue;
        SCOPED_TRACE(i);
        float distance = 0.0f;
        Point3 normal;
        int face = -1;
        const bool hit =
            intersectRayPolyFaces(mesh, makeRay(origin, direction), distance, normal, face);
        ASSERT_EQ(hit, expected.face >= 0);
        if (!hit) {
            ++misses;
            continue;
        }
        ++hits;
        EXPECT_EQ(face, expected.face);
        EXPECT_NEAR(distance, expected.distance, 1e-4 * expected.distance);
        EXPECT_NEAR(normal.x, expected.normal.x, 1e-5);
        EXPECT_NEAR(normal.y, expected.normal.y, 1e-5);
        EXPECT_NEAR(normal.z, expected.normal.z, 1e-5);
    }
    // Without these two counts the test could pass with nearly every ray skipped or all of them on
    // one side.
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 100);
}

}  // namespace
