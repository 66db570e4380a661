// Face and vertex selection of a mesh node by the polygons of a point array,
// a shape node's splines or a zone around a segment, tested in XY with the
// half-open crossing rule on face centres (vertices) in world space.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/scene/spline_shape.h"
#include "plugin/banded_polygon.h"
#include "plugin/conventions.h"
#include "plugin/float_third.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"
#include "plugin/shape_polygons.h"

namespace {

// The polygons, each prepared for testing every face of a mesh.
using Polygons = std::vector<BandedPolygon>;

Polygons prepared(const std::vector<Polygon>& polygons) {
    return Polygons(polygons.begin(), polygons.end());
}

bool insideAny(const Point3& p, const Polygons& polygons) {
    for (const BandedPolygon& polygon : polygons) {
        if (polygon.contains(p))
            return true;
    }
    return false;
}

// The mesh's vertices in world space as seen from above (z left 0, the tests
// read x and y only), by the host's row-vector product written out in its
// own order of operations, so x and y are the host's bit for bit without a
// call per point.
class WorldPoints {
  public:
    explicit WorldPoints(const NodeMesh& target)
        : mesh_(target.mesh()),
          r0_(target.objectToWorld().GetRow(0)),
          r1_(target.objectToWorld().GetRow(1)),
          r2_(target.objectToWorld().GetRow(2)),
          r3_(target.objectToWorld().GetRow(3)) {}

    Point3 vertex(int v) const { return toWorld(mesh_.verts[static_cast<size_t>(v)]); }

  protected:
    Point3 toWorld(const Point3& p) const {
        return Point3(r0_.x * p.x + r1_.x * p.y + r2_.x * p.z + r3_.x,
                      r0_.y * p.x + r1_.y * p.y + r2_.y * p.z + r3_.y, 0.0f);
    }

    const Mesh& mesh_;

  private:
    Point3 r0_, r1_, r2_, r3_;
};

// The mesh's face centres in world space. A face on a missing vertex makes
// the call an error; the selections are stored only after every face was
// read, so nothing has changed then.
class WorldFaceCentres : public WorldPoints {
  public:
    explicit WorldFaceCentres(const NodeMesh& target)
        : WorldPoints(target), vertexCount_(mesh_.verts.size()) {}

    int count() const { return static_cast<int>(mesh_.faces.size()); }

    // The mean of the face's corners, taken to world space (x and y).
    Point3 operator[](int face) const {
        const Face& f = mesh_.faces[static_cast<size_t>(face)];
        if (f.v[0] >= vertexCount_ || f.v[1] >= vertexCount_ || f.v[2] >= vertexCount_)
            missingVertex(face);
        const Point3 sum = mesh_.verts[f.v[0]] + mesh_.verts[f.v[1]] + mesh_.verts[f.v[2]];
        return toWorld(Point3(thirdOf(sum.x), thirdOf(sum.y), thirdOf(sum.z)));
    }

  private:
    // Out of line, so that the centre stays small enough to be inlined.
    [[noreturn]] [[gnu::noinline]] static void missingVertex(int face) {
        throw std::out_of_range("face " + std::to_string(face + 1) +
                                " names a vertex the mesh does not have");
    }

    size_t vertexCount_;
};

// A new face selection: the faces whose centre lies inside any polygon. The
// bits go into a plain vector first, as a checked call per selected face
// would cost about as much as the face's test.
BitArray facesInside(const NodeMesh& target, const Polygons& polygons) {
    const WorldFaceCentres centres(target);
    const int count = centres.count();
    std::vector<bool> inside(static_cast<size_t>(count));
    // One polygon is the usual case; its loop has nothing else in it.
    if (polygons.size() == 1) {
        const BandedPolygon& polygon = polygons.front();
        for (int f = 0; f < count; ++f) {
            if (polygon.contains(centres[f]))
                inside[static_cast<size_t>(f)] = true;
        }
    } else {
        for (int f = 0; f < count; ++f) {
            if (insideAny(centres[f], polygons))
                inside[static_cast<size_t>(f)] = true;
        }
    }
    return BitArray(std::move(inside));
}

// The mesh's face selection with the faces inside any polygon cleared.
BitArray facesOutside(const NodeMesh& target, const Polygons& polygons) {
    const WorldFaceCentres centres(target);
    BitArray selection = target.mesh().faceSel;
    selection.SetSize(centres.count());
    for (int f = 0; f < selection.GetSize(); ++f) {
        if (selection[f] && insideAny(centres[f], polygons))
            selection.Clear(f);
    }
    return selection;
}

// Stores a selection into the mesh, and only into the node's own mesh: a
// converted copy would take it and then be deleted, leaving the node as it
// was, so the call reports false instead of a success that did not happen.
Value* storeSelection(NodeMesh& target, BitArray Mesh::*which, BitArray selection) {
    if (!target.isNodesOwn())
        return &false_value;
    target.mesh().*which = std::move(selection);
    return &true_value;
}

// What every member does first: the count check, the first argument's mesh
// at the current time (read once for the whole call) and, for the shape
// members, the second argument's polygons at that time.
struct SelectionCall {
    SelectionCall(const TextChar* name, int expected, Value** arg_list, int count)
        : args(arg_list) {
        checkArgCount(name, expected, arg_list, count);
        INode* node = arg_list[0]->to_node();
        t = currentTime();
        target = evalNodeMesh(node, t);
    }
    // The shape object, or null when the second argument's object is not a shape.
    ShapeObject* shapeArgument(std::vector<Polygon>& polygons) const {
        return shapePolygons(args[1]->to_node(), t, polygons);
    }

    Value** args;
    TimeValue t = 0;
    NodeMesh target;
};

// Select (replace) or deselect (clear) by every spline of the shape.
Value* byShape(const TextChar* name, bool select, Value** arg_list, int count) {
    SelectionCall call(name, 2, arg_list, count);
    NodeMesh& target = call.target;
    if (!target)
        return &false_value;
    std::vector<Polygon> polygons;
    if (!call.shapeArgument(polygons))
        return &false_value;
    const Polygons tests = prepared(polygons);
    return storeSelection(target, &Mesh::faceSel,
                          select ? facesInside(target, tests) : facesOutside(target, tests));
}

// Select (replace) or deselect (clear) by the spline of a 0-based index.
Value* byNumberedSpline(const TextChar* name, bool select, Value** arg_list, int count) {
    SelectionCall call(name, 3, arg_list, count);
    NodeMesh& target = call.target;
    if (!target)
        return &false_value;
    std::vector<Polygon> polygons;
    if (!call.shapeArgument(polygons))
        return &false_value;
    const int index = arg_list[2]->to_int();
    // No spline of that index: nothing to select by, and nothing changes.
    if (index < 0 || index >= static_cast<int>(polygons.size()))
        return &false_value;
    const Polygons chosen = {BandedPolygon(polygons[static_cast<size_t>(index)])};
    return storeSelection(target, &Mesh::faceSel,
                          select ? facesInside(target, chosen) : facesOutside(target, chosen));
}

}  // namespace

Value* SelectFacesPoligon_cf(Value** arg_list, int count) {
    SelectionCall call(KT("SelectFacesPoligon"), 2, arg_list, count);
    NodeMesh& target = call.target;
    if (!target)
        return &false_value;
    if (!arg_list[1]->is_collection()) {
        listenerPrint(KT("argument 2 is not array\n"));
        return &false_value;
    }
    Polygon polygon;
    if (!pointTableArgument(arg_list[1], polygon))
        return &false_value;
    polygon.push_back(polygon.front());
    return storeSelection(target, &Mesh::faceSel, facesInside(target, {BandedPolygon(polygon)}));
}

Value* SelectFacesSpline_cf(Value** arg_list, int count) {
    return byShape(KT("SelectFacesSpline"), true, arg_list, count);
}

Value* DeSelectFacesSpline_cf(Value** arg_list, int count) {
    return byShape(KT("DeSelectFacesSpline"), false, arg_list, count);
}

Value* SelectFacesNumSpline_cf(Value** arg_list, int count) {
    return byNumberedSpline(KT("SelectFacesNumSpline"), true, arg_list, count);
}

Value* DeSelectFacesNumSpline_cf(Value** arg_list, int count) {
    return byNumberedSpline(KT("DeSelectFacesNumSpline"), false, arg_list, count);
}

// Selected splines are outlines, unselected ones holes: first every outline in
// order sets the faces inside it and clears those outside (so the last
// selected spline decides), then every hole clears the faces inside it.
Value* SelDeSelSpline_cf(Value** arg_list, int count) {
    SelectionCall call(KT("SelDeSelSpline"), 2, arg_list, count);
    NodeMesh& target = call.target;
    if (!target)
        return &false_value;
    std::vector<Polygon> polygons;
    ShapeObject* shape = call.shapeArgument(polygons);
    if (!shape)
        return &false_value;
    // Only an editable spline has a spline selection to read.
    if (shape->ClassID() != splineShapeClassID)
        return &false_value;
    const BitArray& chosen = static_cast<SplineShape*>(shape)->shape.splineSel;
    auto isOutline = [&chosen](size_t i) {
        return static_cast<int>(i) < chosen.GetSize() && chosen[static_cast<int>(i)];
    };
    const WorldFaceCentres centres(target);
    BitArray selection(centres.count());
    for (size_t i = 0; i < polygons.size(); ++i) {
        if (!isOutline(i))
            continue;
        const BandedPolygon outline(polygons[i]);
        for (int f = 0; f < selection.GetSize(); ++f)
            selection.Set(f, outline.contains(centres[f]));
    }
    for (size_t i = 0; i < polygons.size(); ++i) {
        if (isOutline(i))
            continue;
        const BandedPolygon hole(polygons[i]);
        for (int f = 0; f < selection.GetSize(); ++f) {
            if (selection[f] && hole.contains(centres[f]))
                selection.Clear(f);
        }
    }
    return storeSelection(target, &Mesh::faceSel, std::move(selection));
}

Value* SelectFacesZone_cf(Value** arg_list, int count) {
    SelectionCall call(KT("SelectFacesZone"), 5, arg_list, count);
    NodeMesh& target = call.target;
    if (!target)
        return &false_value;
    // The conversions run in this order (the first point twice), which decides
    // which conversion error a call with several bad arguments reports.
    Point3 p1 = arg_list[1]->to_point3();
    const float halfWidth = arg_list[3]->to_float();
    const Point3 p2 = arg_list[2]->to_point3();
    p1 = arg_list[1]->to_point3();
    Polygon zone = zonePolygon(p1, p2, halfWidth);
    zone.push_back(zone.front());
    // Material ids count from 1 in scripts and from 0 on faces; 0 takes all.
    const int materialId = arg_list[4]->to_int();
    const Mesh& mesh = target.mesh();
    const WorldFaceCentres centres(target);
    const BandedPolygon band(zone);
    BitArray selection(centres.count());
    for (int f = 0; f < selection.GetSize(); ++f) {
        const int faceMaterial = mesh.faces[static_cast<size_t>(f)].getMatID();
        if (materialId != 0 && faceMaterial != materialId - 1)
            continue;
        if (band.contains(centres[f]))
            selection.Set(f);
    }
    return storeSelection(target, &Mesh::faceSel, std::move(selection));
}

Value* SelectVertsSpline_cf(Value** arg_list, int count) {
    SelectionCall call(KT("SelectVertsSpline"), 2, arg_list, count);
    NodeMesh& target = call.target;
    if (!target)
        return &false_value;
    std::vector<Polygon> polygons;
    if (!call.shapeArgument(polygons))
        return &false_value;
    // Only the first spline counts; a shape without one has nothing to select by.
    if (polygons.empty())
        return &false_value;
    const WorldPoints points(target);
    const BandedPolygon outline(polygons.front());
    BitArray selection(target.mesh().getNumVerts());
    for (int v = 0; v < selection.GetSize(); ++v) {
        if (outline.contains(points.vertex(v)))
            selection.Set(v);
    }
    return storeSelection(target, &Mesh::vertSel, std::move(selection));
}
