// Shifting every vertex of one texture-map channel of a node's editable poly
// or mesh, as a script moves a whole UVW layout at once.
#include "host/scene/node_value.h"
#include "host/scene/poly_object.h"
#include "host/scene/tri_object.h"
#include "plugin/conventions.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

namespace {

void shift(std::vector<Point3>& mapVerts, const Point3& offset) {
    for (Point3& p : mapVerts)
        p += offset;
}

// The channel's map vertices, or null when the object has no such channel.
// A poly keeps only its numbered channels; a mesh also its hidden ones,
// which scripts number -1 and down.
std::vector<Point3>* polyMapVerts(MNMesh& mesh, int channel) {
    if (channel < 0 || channel >= mesh.MNum())
        return nullptr;
    return &mesh.maps[static_cast<size_t>(channel)].v;
}

std::vector<Point3>* meshMapVerts(Mesh& mesh, int channel) {
    if (channel < -NUM_HIDDENMAPS || channel >= mesh.getNumMaps())
        return nullptr;
    return &mesh.Map(channel).tv;
}

}  // namespace

Value* moveUWV_cf(Value** arg_list, int count) {
    checkArgCount(KT("moveUWV"), 2, arg_list, count);
    if (!dynamic_cast<MAXNode*>(arg_list[0])) {
        listenerPrint(KT("is not node\n"));
        return &false_value;
    }
    INode* node = arg_list[0]->to_node();
    const Point3 offset = arg_list[1]->to_point3();
    const int channel = keyArg(arg_list, count, n_channel, new Integer(1))->to_int();
    Object* object = node->EvalWorldState(currentTime()).obj;
    std::vector<Point3>* mapVerts = nullptr;
    if (auto* poly = dynamic_cast<PolyObject*>(object))
        mapVerts = polyMapVerts(poly->mm, channel);
    else if (auto* tri = dynamic_cast<TriObject*>(object))
        mapVerts = meshMapVerts(tri->mesh, channel);
    if (!mapVerts)
        return &false_value;
    shift(*mapVerts, offset);
    return &ok;
}
