// Selecting the faces of a node's mesh that are larger than a given area.
#include "plugin/conventions.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

// Areas are measured in object space. The selection is stored in the
// triangle mesh the object is or converts to; only the node's own editable
// mesh keeps it, so for a converted copy, which is deleted, the call says
// false rather than report a selection nobody can see.
Value* SelectFacesbyArea_cf(Value** arg_list, int count) {
    checkArgCount(KT("SelectFacesbyArea"), 2, arg_list, count);
    INode* node = arg_list[0]->to_node();
    const float minimum = arg_list[1]->to_float();
    NodeMesh target = evalNodeMesh(node, currentTime());
    if (!target || !target.isNodesOwn())
        return &false_value;
    Mesh& mesh = target.mesh();
    const auto vertexCount = static_cast<std::uint32_t>(mesh.getNumVerts());
    BitArray selection(mesh.getNumFaces());
    for (int i = 0; i < mesh.getNumFaces(); ++i) {
        const Face& face = mesh.faces[static_cast<size_t>(i)];
        if (face.v[0] >= vertexCount || face.v[1] >= vertexCount || face.v[2] >= vertexCount)
            continue;
        const Point3& c0 = mesh.verts[face.v[0]];
        const float area =
            ((mesh.verts[face.v[1]] - c0) ^ (mesh.verts[face.v[2]] - c0)).Length() / 2.0f;
        if (area > minimum)
            selection.Set(i);
    }
    mesh.faceSel = std::move(selection);
    return &true_value;
}
