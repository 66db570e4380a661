// rtg, rtga and rtgq: a triangle-mesh node's faces remade from its vertices
// in XY by Triangle, plain, with an area limit or with an angle limit.
#include "plugin/retriangulation.h"

#include "plugin/conventions.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"
#include "plugin/triangulation_record.h"

bool retriangulateMesh(Mesh& mesh, float area, float angle) {
    if (mesh.getNumVerts() < 3)
        return true;
    TriangleSwitches switches;
    if (area > 0.0f) {
        switches.planarGraph = true;
        switches.maxArea = area;
    } else if (angle > 0.0f) {
        switches.minAngle = angle;
    }
    // The open edges matter only where Triangle keeps segments (the area
    // limit); gathering them otherwise would cost an edge table for nothing.
    TriangulationRecord input;
    appendMeshToTriangulateio(input, mesh, Matrix3(), switches.planarGraph);
    TriangulationRecord output;
    if (!runTriangle(switches, input, output) || output.triangles.empty())
        return false;
    meshFromTriangulateio(output, mesh);
    return true;
}

namespace {

// The node value when its mesh was remade; false when the node has no mesh
// of its own to remake (a converted copy would be remade and thrown away) or
// the triangulation failed.
Value* retriangulateNode(Value* nodeValue, INode* node, float area, float angle) {
    NodeMesh target = evalNodeMesh(node, currentTime());
    if (!target || !target.isNodesOwn())
        return &false_value;
    return retriangulateMesh(target.mesh(), area, angle) ? nodeValue : &false_value;
}

}  // namespace

Value* rtg_cf(Value** arg_list, int count) {
    checkArgCount(KT("rtg"), 1, arg_list, count);
    INode* node = arg_list[0]->to_node();
    return retriangulateNode(arg_list[0], node, -1.0f, -1.0f);
}

Value* rtga_cf(Value** arg_list, int count) {
    checkArgCount(KT("rtga"), 2, arg_list, count);
    INode* node = arg_list[0]->to_node();
    const float area = arg_list[1]->to_float();
    return retriangulateNode(arg_list[0], node, area, -1.0f);
}

Value* rtgq_cf(Value** arg_list, int count) {
    checkArgCount(KT("rtgq"), 2, arg_list, count);
    INode* node = arg_list[0]->to_node();
    const float angle = arg_list[1]->to_float();
    return retriangulateNode(arg_list[0], node, -1.0f, angle);
}
