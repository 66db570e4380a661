/*
 * Sets or clears face selection on a poly or triangle mesh according to which faces have their
 * centre inside the closed splines of a shape node. Face centres and spline outlines are both
 * taken to world space, so the two nodes may have different transforms. The centres and outlines
 * are built first, then the old selection is cleared if it is not kept, and the outlines are
 * applied last. The script function only reads arguments and hands them to
 * applyFaceSelectionBySpline, which writes into the evaluated object of the mesh node.
 */
#include "extensions/primitives/face_selection_by_spline.h"

#include <vector>

#include "host/scene/poly_object.h"
#include "host/scene/spline_shape.h"
#include "host/scene/tri_object.h"
#include "plugin/banded_polygon.h"
#include "plugin/conventions.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

namespace {

// Every face's centre in world space, worked out once per call: each vertex
// is taken to world space once and the centre is the mean of the corners.
// Faces that take no part (dead, cornerless, naming a missing vertex) are
// marked so.
struct FaceCentres {
    // Both arrays are indexed by the mesh's own face index; a centre means something only where
    // takesPart is true.
    std::vector<Point3> centre;
    std::vector<bool> takesPart;
};

// Keeps count and order, so a face's corner indices work on the result unchanged.
std::vector<Point3> worldVertices(const std::vector<Point3>& local, const Matrix3& toWorld) {
    std::vector<Point3> world;
    world.reserve(local.size());
    for (const Point3& p : local)
        world.push_back(p * toWorld);
    return world;
}

FaceCentres polyCentres(const MNMesh& mesh, const Matrix3& toWorld) {
    std::vector<Point3> local;
    local.reserve(mesh.v.size());
    for (const MNVert& vertex : mesh.v)
        local.push_back(vertex.p);
    const std::vector<Point3> world = worldVertices(local, toWorld);
    // Sized for all faces up front, so a skipped face leaves a false entry and later indices do
    // not shift.
    FaceCentres result{std::vector<Point3>(mesh.f.size()), std::vector<bool>(mesh.f.size(), false)};
    for (size_t i = 0; i < mesh.f.size(); ++i) {
        const MNFace& face = mesh.f[i];
        if (face.GetFlag(MN_DEAD) || face.deg() == 0)
            continue;
        Point3 sum(0.0f, 0.0f, 0.0f);
        bool known = true;
        for (int corner : face.vtx) {
            // The range test must come before the lookup below; one bad corner drops the whole
            // face rather than averaging the rest.
            known = known && corner >= 0 && corner < mesh.numv();
            if (!known)
                break;
            sum += world[static_cast<size_t>(corner)];
        }
        if (!known)
            continue;
        // The mean of the corners, not the area centroid: (0,0,0), (4,0,0), (4,2,0), (0,2,0) sum
        // to (8,4,0) and give (2,1,0).
        result.centre[i] = sum / static_cast<float>(face.deg());
        result.takesPart[i] = true;
    }
    return result;
}

FaceCentres meshCentres(const Mesh& mesh, const Matrix3& toWorld) {
    const std::vector<Point3> world = worldVertices(mesh.verts, toWorld);
    const auto vertexCount = static_cast<std::uint32_t>(world.size());
    FaceCentres result{std::vector<Point3>(mesh.faces.size()),
                       std::vector<bool>(mesh.faces.size(), false)};
    for (size_t i = 0; i < mesh.faces.size(); ++i) {
        const Face& face = mesh.faces[i];
        if (face.v[0] >= vertexCount || face.v[1] >= vertexCount || face.v[2] >= vertexCount)
            continue;
        result.centre[i] = (world[face.v[0]] + world[face.v[1]] + world[face.v[2]]) / 3.0f;
        result.takesPart[i] = true;
    }
    return result;
}

// One closed spline's world outline and the value its faces take.
struct Outline {
    BandedPolygon polygon;
    bool value;
};

std::vector<Outline> outlines(const BezierShape& shape, const Matrix3& toWorld, int set,
                              bool selOnly) {
    PolyShape lines;
    shape.MakePolyShape(lines, shape.steps, false);
    std::vector<Outline> result;
    for (int i = 0; i < lines.numLines(); ++i) {
        const PolyLine& line = lines.lines[static_cast<size_t>(i)];
        // An open spline encloses nothing, so it is passed over even when selected.
        if (!line.IsClosed())
            continue;
        // The line index doubles as the spline index here; a spline beyond the end of the
        // selection bits counts as unselected.
        const bool selected = i < shape.splineSel.GetSize() && shape.splineSel[i];
        if (selOnly && !selected)
            continue;
        Polygon points;
        points.reserve(line.pts.size() + 1);
        for (const PolyPt& pt : line.pts)
            points.push_back(pt.p * toWorld);
        // Repeats the first point to close the ring; front() needs at least one point.
        if (!points.empty())
            points.push_back(points.front());
        // With set 2 each spline passes on its own selection state: a selected one selects faces,
        // an unselected one clears them. The latter occurs only when selOnly is false.
        result.push_back({BandedPolygon(points), set == 2 ? selected : set != 0});
    }
    return result;
}

// Gives every face whose centre an outline holds that outline's value, the
// outlines in order.
template <typename SetFace>
void applyOutlines(const FaceCentres& faces, const std::vector<Outline>& found, SetFace setFace) {
    // Where outlines overlap the last one wins: with set 2, a face inside selected spline 0 and
    // unselected spline 1 ends up cleared. Faces in no outline are not touched.
    for (const Outline& outline : found) {
        for (size_t i = 0; i < faces.centre.size(); ++i) {
            if (faces.takesPart[i] && outline.polygon.contains(faces.centre[i]))
                setFace(i, outline.value);
        }
    }
}

}  // namespace

// False means an object was missing or of an unsuitable kind, and no selection was changed; true
// is returned even if no centre fell inside an outline.
bool applyFaceSelectionBySpline(INode* meshNode, INode* shapeNode, int set, bool selOnly,
                                bool keep) {
    const TimeValue t = currentTime();
    Object* meshObject = meshNode->EvalWorldState(t).obj;
    Object* shapeObject = shapeNode->EvalWorldState(t).obj;
    if (!meshObject || meshObject->SuperClassID() != GEOMETRIC_SUPER_CLASS || !shapeObject ||
        shapeObject->SuperClassID() != SHAPE_SUPER_CLASS)
        return false;
    // An editable spline is used itself; another shape through a temporary
    // copy converted at time 0.
    const ConvertedObject splines(shapeObject, 0, splineShapeClassID);
    if (!splines)
        return false;
    // Refers into the object held by splines, which therefore has to stay alive until the outlines
    // are built.
    const BezierShape& shape = static_cast<SplineShape*>(splines.get())->shape;
    const Matrix3 meshToWorld = meshNode->GetObjTMAfterWSM(t);
    const Matrix3 shapeToWorld = shapeNode->GetObjTMAfterWSM(t);

    if (meshObject->IsSubClassOf(polyObjectClassID)) {
        MNMesh& mesh = static_cast<PolyObject*>(meshObject)->mm;
        const FaceCentres faces = polyCentres(mesh, meshToWorld);
        const std::vector<Outline> found = outlines(shape, shapeToWorld, set, selOnly);
        // Without keep, faces outside all outlines end up unselected, so set 0 then leaves nothing
        // selected.
        if (!keep) {
            for (MNFace& face : mesh.f)
                face.SetFlag(MN_SEL, false);
        }
        applyOutlines(faces, found,
                      [&mesh](size_t i, bool value) { mesh.f[i].SetFlag(MN_SEL, value); });
        return true;
    }
    if (meshObject->IsSubClassOf(triObjectClassID)) {
        Mesh& mesh = static_cast<TriObject*>(meshObject)->mesh;
        const FaceCentres faces = meshCentres(mesh, meshToWorld);
        const std::vector<Outline> found = outlines(shape, shapeToWorld, set, selOnly);
        // The selection needs one bit per face before bits are written by face index.
        mesh.faceSel.SetSize(mesh.getNumFaces());
        if (!keep)
            mesh.faceSel.ClearAll();
        applyOutlines(faces, found, [&mesh](size_t i, bool value) {
            mesh.faceSel.Set(static_cast<int>(i), value);
        });
        return true;
    }
    return false;
}

// set: reads true as 1 and false as 0; other values through the integer
// conversion, so any number but 0 and 2 selects.
Value* SetFaceSelectionBySpline_cf(Value** arg_list, int count) {
    checkArgCount(KT("SetFaceSelectionBySpline"), 2, arg_list, count);
    INode* meshNode = arg_list[0]->to_node();
    INode* shapeNode = arg_list[1]->to_node();
    Value* setValue = keyArg(arg_list, count, n_set, &true_value);
    // The two boolean values are compared by address first, so only other values reach to_int.
    const int set = setValue == &true_value ? 1 : setValue == &false_value ? 0 : setValue->to_int();
    // By default only selected splines count, so a shape with none selected yields no outlines
    // and, with keep also at its default, leaves the face selection alone.
    const bool selOnly = keyArg(arg_list, count, n_selOnly, &true_value)->to_bool();
    const bool keep = keyArg(arg_list, count, n_keep, &true_value)->to_bool();
    return applyFaceSelectionBySpline(meshNode, shapeNode, set, selOnly, keep) ? &true_value
                                                                               : &false_value;
}
