// Where a ray meets a node's mesh or the plane through three points.
#include "plugin/conventions.h"
#include "plugin/host_conversions.h"
#include "plugin/pivot_move.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

namespace {

// The nearest face a ray meets: its index (-1 for none), its material number
// (the face's material id plus 1), the distance from the ray origin and the
// hit point.
struct MeshHit {
    int face = -1;
    int material = 0;
    float distance = -1.0f;
    Point3 point;
};

// A face's corners in world space, in the face's own order.
struct Corners {
    Point3 p[3];
};

Corners worldCorners(const NodeMesh& target, int face) {
    const Mesh& mesh = target.mesh();
    const Face& f = mesh.faces[static_cast<size_t>(face)];
    Corners corners;
    for (int i = 0; i < 3; ++i)
        corners.p[i] = mesh.getVert(static_cast<int>(f.v[i])) * target.objectToWorld();
    return corners;
}

// Faces are tried in index order and only a strictly nearer hit replaces the
// best one, so of faces hit at one distance the lowest index wins. Hits
// behind the ray origin count like those ahead of it, unless `frontAhead`
// asks for faces seen from their front ahead of the origin only.
MeshHit nearestHit(const NodeMesh& target, const Ray& ray, bool frontAhead) {
    MeshHit best;
    for (int face = 0; face < target.mesh().getNumFaces(); ++face) {
        const Corners c = worldCorners(target, face);
        Point3 hit;
        Point3 normal;
        if (intersectRayTriangle(ray, c.p[0], c.p[1], c.p[2], hit,
                                 frontAhead ? &normal : nullptr) <= 0)
            continue;
        const float distance = Length(hit - ray.p);
        if (best.face < 0 || distance < best.distance) {
            best.face = face;
            best.material = target.mesh().faces[static_cast<size_t>(face)].getMatID() + 1;
            best.distance = distance;
            best.point = hit;
        }
    }
    return best;
}

// The frame on the hit face: X along the face edge strictly nearest to the
// hit point, Z the face normal, Y = Z x X, the hit point as origin. False when
// no edge is measurable or two edges are equally near.
bool hitFrame(const Corners& c, const Point3& hit, Matrix3& frame) {
    int nearest = -1;
    float nearestDistance = 0.0f;
    bool shared = false;
    for (int edge = 0; edge < 3; ++edge) {
        float d = 0.0f;
        if (!pointSegmentDistance(hit, c.p[edge], c.p[(edge + 1) % 3], d, true))
            continue;
        if (nearest < 0 || d < nearestDistance) {
            nearest = edge;
            nearestDistance = d;
            shared = false;
        } else if (d == nearestDistance) {
            shared = true;
        }
    }
    if (nearest < 0 || shared)
        return false;
    const Point3 x = Normalize(c.p[(nearest + 1) % 3] - c.p[nearest]);
    const Point3 z = Normalize(Normalize(c.p[1] - c.p[0]) ^ Normalize(c.p[2] - c.p[0]));
    const Point3 y = Normalize(z ^ x);
    frame.SetIdentFlags(0);
    frame.SetRow(0, x);
    frame.SetRow(1, y);
    frame.SetRow(2, z);
    frame.SetRow(3, hit);
    frame.ValidateFlags();
    return true;
}

}  // namespace

Value* intersectNodeValue(Value** arg_list, int count, bool frontAhead) {
    checkArgCount(KT("IntersectNode"), 2, arg_list, count);
    const bool pivot = keyArg(arg_list, count, n_pivot, &false_value)->to_bool();
    const TimeValue t = currentTime();
    INode* node = arg_list[0]->to_node();
    if (node->IsHidden(0, false))
        return &false_value;
    const Ray ray = arg_list[1]->to_ray();
    const NodeMesh target = evalNodeMesh(node, t);
    if (!target)
        return &false_value;
    const MeshHit hit = nearestHit(target, ray, frontAhead);
    if (hit.face < 0)
        return &false_value;
    Matrix3 frame;
    if (!hitFrame(worldCorners(target, hit.face), hit.point, frame))
        return &false_value;
    if (pivot)
        movePivot(node, target.objectToWorld(), frame, 0);
    return buildArrayResult(3, [&](Array& array) {
        array.append(new Integer(hit.material));
        array.append(new Float(hit.distance));
        array.append(new Matrix3Value(frame));
    });
}

Value* IntersectNode_cf(Value** arg_list, int count) {
    return intersectNodeValue(arg_list, count, false);
}

Value* intersectRayPlane_cf(Value** arg_list, int count) {
    checkArgCount(KT("intersectRayPlane"), 4, arg_list, count);
    const Ray ray = arg_list[0]->to_ray();
    const Point3 p1 = arg_list[1]->to_point3();
    const Point3 p2 = arg_list[2]->to_point3();
    const Point3 p3 = arg_list[3]->to_point3();
    Point3 hit;
    // A ray lying in the plane (code 2) meets it everywhere, so no one point
    // answers: undefined, as for no plane or a parallel ray.
    if (intersectRayPlane3(ray, p1, p2, p3, hit) != 1)
        return &undefined;
    return new Point3Value(hit);
}
