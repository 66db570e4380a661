/*
 * Builds polygon meshes from plain lists and wraps meshes in scene nodes.
 */
#include "host/scene/poly_builders.h"

#include "host/scene/interface.h"
#include "host/scene/poly_object.h"

MNMesh polyFromLists(const std::vector<Point3>& vertices,
                     const std::vector<std::vector<int>>& faces) {
    MNMesh mesh;
    for (const Point3& p : vertices)
        mesh.NewVert(p);
    for (const std::vector<int>& face : faces)
        mesh.NewFace(face);
    // Comes last, as the edges are derived from the faces, whose indices in turn need the vertices
    // in place.
    mesh.FillInMesh();
    return mesh;
}

INode* createPolyNode(MNMesh mesh, TextView name) {
    return GetCOREInterface()->CreateObjectNode(std::make_unique<PolyObject>(std::move(mesh)),
                                                name);
}
