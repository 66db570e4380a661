// The viewport's face hit tests of triangle and polygon meshes: a face is
// hit when its perspective image meets the hit region's square, at the view
// depth where it lies nearest the region's centre.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "host/scene/hit_region.h"
#include "host/scene/mesh.h"
#include "host/scene/mn_mesh.h"
#include "host/scene/viewport.h"

void MakeHitRegion(HitRegion& hr, int type, int crossing, int epsilon, const IPoint2* p) {
    hr = HitRegion();
    hr.type = type;
    hr.crossing = crossing;
    hr.epsilon = epsilon;
    if (p)
        hr.pt = *p;
}

namespace {

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};
struct Vec2 {
    double x = 0.0, y = 0.0;
};

Vec3 operator-(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator+(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator*(double f, const Vec3& a) {
    return {f * a.x, f * a.y, f * a.z};
}
double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double cross2(const Vec2& a, const Vec2& b) {
    return a.x * b.y - a.y * b.x;
}
Vec2 operator-(const Vec2& a, const Vec2& b) {
    return {a.x - b.x, a.y - b.y};
}

// Row-vector affine transform in double.
struct Affine {
    Vec3 rows[4];
    explicit Affine(const Matrix3& m) {
        for (int i = 0; i < 4; ++i) {
            const Point3 r = m.GetRow(i);
            rows[i] = {r.x, r.y, r.z};
        }
    }
    Vec3 apply(const Point3& p) const {
        return double(p.x) * rows[0] + double(p.y) * rows[1] + double(p.z) * rows[2] + rows[3];
    }
    double determinant() const { return dot(rows[0], cross(rows[1], rows[2])); }
};

// Points nearer the eye's plane than this are not drawn: a face crossing it
// is cut there, so its image stays finite.
constexpr double kNearDepth = 1e-4;

// A triangle cut by the near plane: at most four corners.
struct Polygon {
    std::array<Vec3, 4> corners;
    int count = 0;
};

class FaceHitTester {
  public:
    FaceHitTester(const GraphicsWindow& gw, const HitRegion& region, DWORD flags)
        : toView_(gw.getTransform() * gw.worldToView()),
          cull_((gw.getRndLimits() & GW_BACKCULL) != 0) {
        const RECT& rect = gw.windowRect();
        const double width = double(rect.right) - rect.left;
        const double height = double(rect.bottom) - rect.top;
        focal_ = std::fabs(width * 0.5 / std::tan(double(gw.fieldOfView()) * 0.5));
        centreX_ = width * 0.5;
        centreY_ = height * 0.5;
        const double determinant =
            Affine(gw.getTransform()).determinant() * Affine(gw.worldToView()).determinant();
        mirrored_ = determinant < 0.0;
        const double e = region.epsilon;
        low_ = {double(region.pt.x) - e, double(region.pt.y) - e};
        high_ = {double(region.pt.x) + e + 1.0, double(region.pt.y) + e + 1.0};
        regionCentre_ = {region.pt.x + 0.5, region.pt.y + 0.5};
        active_ = (flags & SUBHIT_FACES) != 0 && region.type == POINT_RGN && region.epsilon >= 0 &&
                  std::isfinite(focal_) && focal_ > 0.0 && std::isfinite(determinant);
    }

    bool active() const { return active_; }

    // The view depth at which the region meets triangle a b c (object
    // space), or a negative value when it does not.
    double depth(const Point3& a, const Point3& b, const Point3& c) const {
        const Vec3 q0 = toView_.apply(a), q1 = toView_.apply(b), q2 = toView_.apply(c);
        Vec3 normal = cross(q1 - q0, q2 - q0);
        if (mirrored_)
            normal = -1.0 * normal;
        // The eye sits at the origin: a face turned to it has the eye on its
        // front side.
        if (cull_ && dot(normal, q0) >= 0.0)
            return -1.0;
        const Polygon seen = inFrontOfEye({q0, q1, q2});
        if (seen.count == 0)
            return -1.0;
        std::array<Vec2, 4> image;
        for (int i = 0; i < seen.count; ++i)
            image[i] = project(seen.corners[i]);
        if (!meetsRegion(image, seen.count))
            return -1.0;
        return depthAt(nearestTo(regionCentre_, image, seen.count), normal, q0, seen);
    }

  private:
    // The triangle's part at least kNearDepth in front of the eye (-Z).
    static Polygon inFrontOfEye(const std::array<Vec3, 3>& q) {
        Polygon out;
        for (int i = 0; i < 3; ++i) {
            const Vec3& p = q[i];
            const Vec3& next = q[(i + 1) % 3];
            const double dp = -p.z - kNearDepth, dn = -next.z - kNearDepth;
            if (dp >= 0.0)
                out.corners[out.count++] = p;
            if ((dp >= 0.0) != (dn >= 0.0))
                out.corners[out.count++] = p + (dp / (dp - dn)) * (next - p);
        }
        return out;
    }

    Vec2 project(const Vec3& q) const {
        const double depth = -q.z;
        return {centreX_ + focal_ * q.x / depth, centreY_ - focal_ * q.y / depth};
    }

    // Separating axes of a convex polygon and the region's square: the two
    // window axes and each edge's normal.
    bool meetsRegion(const std::array<Vec2, 4>& image, int count) const {
        double minX = image[0].x, maxX = image[0].x, minY = image[0].y, maxY = image[0].y;
        for (int i = 1; i < count; ++i) {
            minX = std::min(minX, image[i].x);
            maxX = std::max(maxX, image[i].x);
            minY = std::min(minY, image[i].y);
            maxY = std::max(maxY, image[i].y);
        }
        if (!(maxX >= low_.x && minX <= high_.x && maxY >= low_.y && minY <= high_.y))
            return false;
        const std::array<Vec2, 4> square = {low_, Vec2{high_.x, low_.y}, high_,
                                            Vec2{low_.x, high_.y}};
        for (int i = 0; i < count; ++i) {
            const Vec2 edge = image[(i + 1) % count] - image[i];
            const Vec2 axis{-edge.y, edge.x};
            if (axis.x == 0.0 && axis.y == 0.0)
                continue;
            double polyMin = HUGE_VAL, polyMax = -HUGE_VAL, squareMin = HUGE_VAL,
                   squareMax = -HUGE_VAL;
            for (int k = 0; k < count; ++k) {
                const double s = axis.x * image[k].x + axis.y * image[k].y;
                polyMin = std::min(polyMin, s);
                polyMax = std::max(polyMax, s);
            }
            for (const Vec2& corner : square) {
                const double s = axis.x * corner.x + axis.y * corner.y;
                squareMin = std::min(squareMin, s);
                squareMax = std::max(squareMax, s);
            }
            if (polyMax < squareMin || squareMax < polyMin)
                return false;
        }
        return true;
    }

    // The point of the convex polygon nearest `c`: `c` itself inside.
    static Vec2 nearestTo(const Vec2& c, const std::array<Vec2, 4>& image, int count) {
        bool positive = false, negative = false;
        for (int i = 0; i < count; ++i) {
            const double side = cross2(image[(i + 1) % count] - image[i], c - image[i]);
            positive = positive || side > 0.0;
            negative = negative || side < 0.0;
        }
        if (!(positive && negative) && (positive || negative))
            return c;
        Vec2 best = image[0];
        double bestDistance = HUGE_VAL;
        for (int i = 0; i < count; ++i) {
            const Vec2 a = image[i];
            const Vec2 ab = image[(i + 1) % count] - a;
            const double length = ab.x * ab.x + ab.y * ab.y;
            double t = length > 0.0 ? ((c.x - a.x) * ab.x + (c.y - a.y) * ab.y) / length : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const Vec2 p{a.x + t * ab.x, a.y + t * ab.y};
            const double d = (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = p;
            }
        }
        return best;
    }

    // Where the eye's ray through window point s meets the face's plane, as
    // a depth within the seen corners' depths (their nearest for a face seen
    // edge-on).
    double depthAt(const Vec2& s, const Vec3& normal, const Vec3& q0, const Polygon& seen) const {
        double nearest = HUGE_VAL, farthest = 0.0;
        for (int i = 0; i < seen.count; ++i) {
            nearest = std::min(nearest, -seen.corners[i].z);
            farthest = std::max(farthest, -seen.corners[i].z);
        }
        const Vec3 ray{(s.x - centreX_) / focal_, -(s.y - centreY_) / focal_, -1.0};
        const double along = dot(normal, ray);
        const double t = dot(normal, q0) / along;
        if (along == 0.0 || !std::isfinite(t))
            return nearest;
        return std::clamp(t, nearest, farthest);
    }

    Affine toView_;
    bool cull_;
    bool mirrored_ = false;
    bool active_ = false;
    double focal_ = 0.0, centreX_ = 0.0, centreY_ = 0.0;
    Vec2 low_, high_, regionCentre_;
};

bool validCorner(long long corner, int count) {
    return corner >= 0 && corner < count;
}

// Tests faces 0 .. count - 1: `triangles(fi, visit)` calls visit(a, b, c)
// on each triangle of a face to be tested (none for a face skipped). A face
// hit goes into the list once, at its nearest triangle's depth.
template <typename Triangles>
bool hitTestFaces(GraphicsWindow* gw, HitRegion* hr, DWORD flags, int count, SubObjHitList& hitList,
                  Triangles triangles) {
    if (!gw || !hr)
        return false;
    const FaceHitTester tester(*gw, *hr, flags);
    if (!tester.active())
        return false;
    bool any = false;
    for (int fi = 0; fi < count; ++fi) {
        double nearest = -1.0;
        triangles(fi, [&](const Point3& a, const Point3& b, const Point3& c) {
            const double d = tester.depth(a, b, c);
            if (d >= 0.0 && (nearest < 0.0 || d < nearest))
                nearest = d;
        });
        if (nearest >= 0.0) {
            hitList.AddHit(static_cast<float>(nearest), static_cast<DWORD>(fi));
            any = true;
        }
    }
    if (any)
        gw->setHitCode(true);
    return any;
}

}  // namespace

bool Mesh::SubObjectHitTest(GraphicsWindow* gw, Material*, HitRegion* hr, DWORD flags,
                            SubObjHitList& hitList, int) {
    return hitTestFaces(gw, hr, flags, getNumFaces(), hitList, [&](int fi, auto visit) {
        const Face& face = faces[static_cast<size_t>(fi)];
        if (validCorner(face.v[0], getNumVerts()) && validCorner(face.v[1], getNumVerts()) &&
            validCorner(face.v[2], getNumVerts()))
            visit(verts[face.v[0]], verts[face.v[1]], verts[face.v[2]]);
    });
}

bool MNMesh::SubObjectHitTest(GraphicsWindow* gw, Material*, HitRegion* hr, DWORD flags,
                              SubObjHitList& hitList, int) {
    std::vector<int> triangles;
    return hitTestFaces(gw, hr, flags, numf(), hitList, [&](int fi, auto visit) {
        const MNFace& face = f[static_cast<size_t>(fi)];
        if (face.GetFlag(MN_DEAD) ||
            !std::all_of(face.vtx.begin(), face.vtx.end(),
                         [&](int corner) { return validCorner(corner, numv()); }))
            return;
        face.GetTriangles(triangles);
        const auto corner = [&](size_t k) {
            return v[static_cast<size_t>(face.vtx[static_cast<size_t>(triangles[k])])].p;
        };
        for (size_t k = 0; k + 2 < triangles.size(); k += 3)
            visit(corner(k), corner(k + 1), corner(k + 2));
    });
}
