// Placing an editable poly's selected vertices: flattening them onto their
// best-fit plane, dropping them onto another node's surface, and the test
// whether a node converts to a poly at all.
#include <QVector>

#include "extensions/primitives/surface_routines.h"
#include "geometry/math/oriented_box.h"
#include "plugin/conventions.h"
#include "plugin/host_conversions.h"
#include "plugin/listener_points.h"
#include "plugin/poly_access.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

namespace {

Name* const n_normal = Name::intern(KT("normal"));
Name* const n_angle = Name::intern(KT("angle"));

// The given vertices' positions through `m`, widened.
QVector<Point3d> transformedPoints(const MNMesh& mesh, const std::vector<int>& vertices,
                                   const Matrix3& m) {
    QVector<Point3d> points;
    for (int vi : vertices)
        points.append(toPoint3d(mesh.v[static_cast<size_t>(vi)].p * m));
    return points;
}

// The sum of the unit normals of the live selected faces, or the zero vector
// when none is selected.
Point3 selectedFaceNormalSum(const MNMesh& mesh) {
    Point3 sum;
    for (int fi = 0; fi < mesh.numf(); ++fi) {
        const MNFace& face = mesh.f[static_cast<size_t>(fi)];
        if (!face.GetFlag(MN_DEAD) && face.GetFlag(MN_SEL))
            sum += mesh.GetFaceNormal(fi, true);
    }
    return sum;
}

bool hasSelectedFace(const MNMesh& mesh) {
    for (const MNFace& face : mesh.f) {
        if (!face.GetFlag(MN_DEAD) && face.GetFlag(MN_SEL))
            return true;
    }
    return false;
}

// The frame putToSurface drops along (its Z): the points' best-fit frame, or
// at face level with faces selected, that frame's X with Z along their mean
// normal (turned by `toSurface`). False when the direction is zero or not
// finite.
bool dropFrame(const PolyObject& poly, const QVector<Point3d>& points, const Matrix3& toSurface,
               Matrix3& frame) {
    Point3d min, max;
    frame = toMatrix3(minBoundingBox(points, min, max));
    const MNMesh& mesh = poly.mm;
    if (poly.GetSubselState() == MNM_SL_FACE && hasSelectedFace(mesh)) {
        Matrix3 turn = toSurface;
        turn.NoScale();
        const Point3 n = Normalize(VectorTransform(turn, Normalize(selectedFaceNormalSum(mesh))));
        const Point3 x = frame.GetRow(0);
        const Point3 y = Normalize(n ^ x);
        frame = Matrix3(x, y, Normalize(x ^ y), frame.GetRow(3));
    }
    const Point3 direction = frame.GetRow(2);
    return isFinite(frame.GetRow(3)) && isFinite(direction) && direction.Length() > 0.0f;
}

}  // namespace

Value* setSelectionPlane_cf(Value** arg_list, int count) {
    checkArgCount(KT("setSelectionPlane"), 1, arg_list, count);
    INode* node = optionalNode(arg_list[0]);
    if (!node)
        return &false_value;
    const TimeValue t = currentTime();
    const NodePoly target = evalNodePoly(node, t);
    const Matrix3 nodeTM = node->GetNodeTM(t);
    if (!target.poly || !invertibleTransform(nodeTM))
        return &false_value;
    MNMesh& mesh = target.poly->mm;
    const std::vector<std::uint32_t> flagsBefore = vertexFlags(mesh);
    selectVerticesOfSelectedComponents(*target.poly);
    const std::vector<int> selected = selectedLiveVertices(mesh);
    QVector<Point3d> points = transformedPoints(mesh, selected, nodeTM);
    Point3d min, max;
    const Matrix3d frame = minBoundingBoxLocal(points, min, max, true);
    const Matrix3d back = toMatrix3d(Inverse(nodeTM));
    std::vector<Point3> placed;
    for (const Point3d& local : points) {
        // The point's height above the plane is dropped.
        const Point3 p =
            toPoint3((frame.Row0 * local.x + frame.Row1 * local.y + frame.Row3) * back);
        if (!isFinite(p)) {
            restoreVertexFlags(mesh, flagsBefore);
            return &false_value;
        }
        placed.push_back(p);
    }
    for (size_t i = 0; i < selected.size(); ++i)
        mesh.v[static_cast<size_t>(selected[i])].p = placed[i];
    return &true_value;
}

Value* putToSurface_cf(Value** arg_list, int count) {
    checkArgCount(KT("putToSurface"), 2, arg_list, count);
    INode* node = optionalNode(arg_list[0]);
    INode* surface = optionalNode(arg_list[1]);
    const bool frontOnly = keyArg(arg_list, count, n_normal, &false_value)->to_bool();
    if (!node || !surface)
        return &false_value;
    const TimeValue t = currentTime();
    PolyObject* poly = ownEditablePoly(node, t);
    if (!poly)
        return &false_value;
    const ConvertedObject surfaceObject(surface->EvalWorldState(t).obj, t, polyObjectClassID);
    if (!surfaceObject)
        return &false_value;
    const MNMesh& ground = static_cast<PolyObject*>(surfaceObject.get())->mm;
    const Matrix3 m1 = objectTransform(node, t);
    const Matrix3 m2 = objectTransform(surface, t);
    if (!invertibleTransform(m1) || !invertibleTransform(m2))
        return &false_value;
    const Matrix3 toSurface = m1 * Inverse(m2);
    const Matrix3 back = m2 * Inverse(m1);

    MNMesh& mesh = poly->mm;
    const std::vector<std::uint32_t> flagsBefore = vertexFlags(mesh);
    selectVerticesOfSelectedComponents(*poly);
    const std::vector<int> selected = selectedLiveVertices(mesh);
    const QVector<Point3d> points = transformedPoints(mesh, selected, toSurface);
    Matrix3 frame;
    if (!dropFrame(*poly, points, toSurface, frame)) {
        restoreVertexFlags(mesh, flagsBefore);
        return &false_value;
    }
    printMatrix3(frame, true);

    // Drop towards the surface: a first ray that misses it, or meets it from
    // behind, points away from it.
    Ray ray{frame.GetRow(3), frame.GetRow(2)};
    float at = 0.0f;
    Point3 hitNormal;
    int face = -1;
    if (!ground.IntersectRay(ray, at, hitNormal, face) || ray.dir % hitNormal > 0.0f)
        ray.dir = -ray.dir;
    std::vector<std::pair<int, Point3>> moves;
    for (int i = 0; i < points.size(); ++i) {
        ray.p = toPoint3(points[i]);
        if (!ground.IntersectRay(ray, at, hitNormal, face) ||
            (frontOnly && !(ray.dir % hitNormal < 0.0f)))
            continue;
        const Point3 p = (ray.p + ray.dir * at) * back;
        if (!isFinite(p)) {
            restoreVertexFlags(mesh, flagsBefore);
            return &false_value;
        }
        moves.emplace_back(selected[static_cast<size_t>(i)], p);
    }
    for (const auto& [vertex, p] : moves)
        mesh.v[static_cast<size_t>(vertex)].p = p;
    poly->UpdateValidity(GEOM_CHAN_NUM, FOREVER);
    coreInterface()->RedrawViews(t);
    return &ok;
}

// The angle is read (a value that is not a number is a conversion error) but
// has no effect: the call only answers whether the node converts.
Value* optimazeSurface_cf(Value** arg_list, int count) {
    checkArgCount(KT("optimazeSurface"), 1, arg_list, count);
    keyArg(arg_list, count, n_angle, new Float(5.0f))->to_float();
    INode* node = optionalNode(arg_list[0]);
    if (!node)
        return &false_value;
    const TimeValue t = currentTime();
    const ConvertedObject converted(node->EvalWorldState(t).obj, t, polyObjectClassID);
    return converted ? &true_value : &false_value;
}
