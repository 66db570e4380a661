// rtg and srtg of the later builds.
#include "extensions/primitives/later_retriangulation.h"

#include <cmath>
#include <memory>

#include "host/scene/node_value.h"
#include "host/scene/poly_object.h"
#include "host/scene/spline_shape.h"
#include "plugin/conventions.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"
#include "plugin/triangulation_record.h"

namespace {

Name* const n_region = Name::intern(KT("region"));

void appendShapeNode(TriangulationRecord& record, Object* object, const Matrix3& tm,
                     bool withSegments, TimeValue t) {
    // A shape of another class works on its editable-spline copy, made at
    // time 0 as the outline itself is, and deleted when done.
    ConvertedObject spline(object, 0, splineShapeClassID);
    if (!spline)
        return;
    auto* shape = static_cast<SplineShape*>(spline.get());
    PolyShape lines;
    shape->MakePolyShape(t, lines, 0, false);
    const size_t before = record.points.size();
    appendShapeToTriangulateio(record, lines, tm, withSegments);
    // Whether this node's lines gave points; points of another node already
    // in the record do not count.
    if (record.points.size() == before)
        appendBezierShapeToTriangulateio(record, shape->shape, tm, withSegments);
}

// The new object's mesh from Triangle's output, its positions taken from
// world space through `worldToObject`.
std::unique_ptr<TriObject> meshObject(const TriangulationRecord& output,
                                      const Matrix3& worldToObject) {
    std::unique_ptr<TriObject> object = CreateNewTriObject();
    meshFromTriangulateio(output, object->mesh);
    if (!worldToObject.IsIdentity()) {
        for (Point3& p : object->mesh.verts)
            p = p * worldToObject;
    }
    return object;
}

bool invertible(const Matrix3& m) {
    const float determinant = m.Determinant();
    return std::isfinite(determinant) && determinant != 0.0f;
}

}  // namespace

void appendNodeToTriangulateio(TriangulationRecord& record, INode* node, bool withSegments,
                               TimeValue t) {
    // The outline is the node's geometry at time 0, whatever time the scene
    // shows; it is placed and flattened at t.
    Object* object = node->EvalWorldState(0).obj;
    if (!object)
        return;
    // The object transform places the geometry; the node transform alone
    // would leave out the object offset.
    const Matrix3 tm = node->GetObjectTM(t);
    if (object->ClassID() == polyObjectClassID) {
        appendPolyToTriangulateio(record, static_cast<PolyObject*>(object)->mm, tm, withSegments);
    } else if (object->ClassID() == triObjectClassID) {
        appendMeshToTriangulateio(record, static_cast<TriObject*>(object)->mesh, tm, withSegments);
    } else if (object->SuperClassID() == SHAPE_SUPER_CLASS) {
        appendShapeNode(record, object, tm, withSegments, t);
    } else {
        ConvertedObject mesh(object, t, triObjectClassID);
        if (mesh)
            appendMeshToTriangulateio(record, static_cast<TriObject*>(mesh.get())->mesh, tm,
                                      withSegments);
    }
}

TriangleSwitches laterSwitches(const TriangulationRecord& input, std::optional<float> angle) {
    TriangleSwitches switches;
    switches.planarGraph = !input.segments.empty();
    if (angle) {
        switches.planarFirst = true;
        switches.decimals = 3;
        if (*angle > 0.0f)
            switches.minAngle = *angle;
    }
    return switches;
}

Value* retriangulateNodeValue(Value** arg_list, int count, std::optional<float> angle) {
    checkArgCount(KT("rtg"), 1, arg_list, count);
    INode* node = arg_list[0]->to_node();
    const bool region = keyArg(arg_list, count, n_region, &false_value)->to_bool();
    const TimeValue t = currentTime();
    const Matrix3 objectTM = node->GetObjectTM(t);
    if (!invertible(objectTM))
        return &false_value;
    TriangulationRecord input;
    appendNodeToTriangulateio(input, node, region, t);
    TriangulationRecord output;
    if (!runTriangle(laterSwitches(input, angle), input, output) || output.triangles.empty())
        return &false_value;
    // The node keeps its transform: the world positions go back into the
    // object's own space, so the geometry stays where it was.
    node->SetObjectRef(meshObject(output, Inverse(objectTM)));
    return arg_list[0];
}

namespace later {

Value* rtg_cf(Value** arg_list, int count) {
    return retriangulateNodeValue(arg_list, count, std::nullopt);
}

}  // namespace later

Value* srtg_cf(Value** arg_list, int count) {
    checkArgCount(KT("srtg"), 2, arg_list, count);
    INode* first = arg_list[0]->to_node();
    INode* second = arg_list[1]->to_node();
    const TimeValue t = currentTime();
    TriangulationRecord input;
    appendNodeToTriangulateio(input, first, true, t);
    appendNodeToTriangulateio(input, second, true, t);
    TriangulationRecord output;
    if (!runTriangle(laterSwitches(input, std::nullopt), input, output) || output.triangles.empty())
        return &false_value;
    // The identity node holds the world positions as they are.
    INode* node = coreInterface()->CreateObjectNode(meshObject(output, Matrix3()));
    node->SetNodeTM(t, Matrix3());
    return MAXNode::intern(node);
}
