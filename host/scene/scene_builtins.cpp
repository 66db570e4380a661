// The runner's scene building: mesh, box and spline-shape nodes, conversions,
// node selection and $name.
#include <QString>
#include <array>
#include <cmath>
#include <memory>

#include "host/interp/builtin_args.h"
#include "host/interp/script_builtins.h"
#include "host/interp/script_runner.h"
#include "host/scene/box_object.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/scene/poly_object.h"
#include "host/scene/shape_builders.h"
#include "host/scene/tri_object.h"
#include "host/script/array.h"

namespace {

Text nodeName(Value** arg_list, int count) {
    Value* name = keywordArg(arg_list, count, KT("name"), &undefined);
    return name == &undefined ? Text() : Text(name->to_string());
}

// The array a keyword gives, or null when the keyword is absent.
Array* arrayKeyword(Value** arg_list, int count, const TextChar* name) {
    Value* value = keywordArg(arg_list, count, name, &undefined);
    return value == &undefined ? nullptr : toArray(value);
}

// A 1-based vertex number of a face written as a float; the 0-based index.
int faceVertexIndex(float number, int vertexCount, int face) {
    // Range first: converting a float beyond the int range is undefined.
    if (!(number >= 1.0f && number <= static_cast<float>(vertexCount)) ||
        number != std::floor(number)) {
        throw RuntimeError(KT("mesh: face ") + fromQString(QString::number(face)) +
                           KT(" uses a vertex that does not exist"));
    }
    return static_cast<int>(number) - 1;
}

// mesh vertices:#([x,y,z], ...) faces:#([a,b,c], ...) name:"..."
// Face corners are 1-based vertex numbers, as scripts count.
Value* mesh_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("mesh"), 0, arg_list, count);
    std::vector<Point3> vertices;
    if (Array* list = arrayKeyword(arg_list, count, KT("vertices"))) {
        for (int i = 0; i < list->size(); ++i)
            vertices.push_back((*list)[i]->to_point3());
    }
    std::vector<std::array<int, 3>> faces;
    if (Array* list = arrayKeyword(arg_list, count, KT("faces"))) {
        const int n = static_cast<int>(vertices.size());
        for (int i = 0; i < list->size(); ++i) {
            const Point3 corners = (*list)[i]->to_point3();
            faces.push_back({faceVertexIndex(corners.x, n, i + 1),
                             faceVertexIndex(corners.y, n, i + 1),
                             faceVertexIndex(corners.z, n, i + 1)});
        }
    }
    return MAXNode::intern(
        createMeshNode(meshFromLists(vertices, faces), nodeName(arg_list, count)));
}

// splineShape #(points...) #(points...) closed:bool name:"...": one spline per
// point array.
Value* splineShape_cf(Value** arg_list, int count) {
    const int given = positionalArgCount(arg_list, count);
    std::vector<std::vector<Point3>> lines;
    for (int i = 0; i < given; ++i) {
        Array* points = toArray(arg_list[i]);
        lines.emplace_back();
        for (int k = 0; k < points->size(); ++k)
            lines.back().push_back((*points)[k]->to_point3());
    }
    const bool closed = keywordArg(arg_list, count, KT("closed"), &false_value)->to_bool();
    return MAXNode::intern(
        createShapeNode(shapeFromPointLists(lines, closed), nodeName(arg_list, count)));
}

// box length:l width:w height:h name:"...": a parametric box standing on the
// XY plane around the node's Z axis (1 x 1 x 1 by default).
Value* box_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("box"), 0, arg_list, count);
    Float unit(1.0f);
    const float length = keywordArg(arg_list, count, KT("length"), &unit)->to_float();
    const float width = keywordArg(arg_list, count, KT("width"), &unit)->to_float();
    const float height = keywordArg(arg_list, count, KT("height"), &unit)->to_float();
    return MAXNode::intern(GetCOREInterface()->CreateObjectNode(
        std::make_unique<BoxObject>(length, width, height), nodeName(arg_list, count)));
}

// Replaces a node's object by its conversion to `id`; the node's value, or
// undefined when the object does not convert.
Value* convertNode(const TextChar* name, Class_ID id, Value** arg_list, int count) {
    checkBuiltinArgs(name, 1, arg_list, count);
    INode* node = arg_list[0]->to_node();
    Object* object = node->GetObjectRef();
    if (!object || !object->CanConvertToType(id))
        return &undefined;
    Object* converted = object->ConvertToType(GetCOREInterface()->GetTime(), id);
    if (converted != object)
        node->SetObjectRef(std::unique_ptr<Object>(converted));
    return MAXNode::intern(node);
}

Value* convertToPoly_cf(Value** arg_list, int count) {
    return convertNode(KT("convertToPoly"), polyObjectClassID, arg_list, count);
}

Value* convertToMesh_cf(Value** arg_list, int count) {
    return convertNode(KT("convertToMesh"), triObjectClassID, arg_list, count);
}

// select node, select #(nodes...): replaces the node selection.
Value* select_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("select"), 1, arg_list, count);
    Interface* scene = GetCOREInterface();
    Value* what = arg_list[0];
    if (!what->is_collection()) {
        scene->SelectNode(what->to_node());
        return &ok;
    }
    auto* nodes = static_cast<Array*>(what);
    std::vector<INode*> selected;
    for (int i = 0; i < nodes->size(); ++i)
        selected.push_back((*nodes)[i]->to_node());
    scene->ClearNodeSelection();
    for (INode* node : selected)
        scene->SelectNode(node, false);
    return &ok;
}

Value* resolveNode(TextView name) {
    INode* node = GetCOREInterface()->GetINodeByName(name);
    return node ? MAXNode::intern(node) : nullptr;
}

ScriptBuiltin meshBuiltin(KT("mesh"), mesh_cf);
ScriptBuiltin boxBuiltin(KT("box"), box_cf);
ScriptBuiltin splineShapeBuiltin(KT("splineShape"), splineShape_cf);
ScriptBuiltin convertToPolyBuiltin(KT("convertToPoly"), convertToPoly_cf);
ScriptBuiltin convertToMeshBuiltin(KT("convertToMesh"), convertToMesh_cf);
ScriptBuiltin selectBuiltin(KT("select"), select_cf);

// $name finds nodes of this scene from the moment the host library is loaded.
struct NodeResolverInstaller {
    NodeResolverInstaller() { ScriptRunner::setNodeResolver(resolveNode); }
} nodeResolverInstaller;

}  // namespace
