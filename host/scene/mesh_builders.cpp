/*
 * Builds meshes from vertex and face lists and puts them into the scene. planeGrid computes its
 * lists and passes them through meshFromLists, so its indices get the same range check.
 */
#include "host/scene/mesh_builders.h"

#include <algorithm>
#include <stdexcept>

#include "host/scene/interface.h"
#include "host/scene/tri_object.h"

Mesh meshFromLists(const std::vector<Point3>& vertices,
                   const std::vector<std::array<int, 3>>& faces) {
    Mesh mesh;
    // Sizing first also sizes the vertex selection; the assignment then keeps that count.
    mesh.setNumVerts(static_cast<int>(vertices.size()));
    mesh.verts = vertices;
    mesh.setNumFaces(static_cast<int>(faces.size()));
    for (size_t i = 0; i < faces.size(); ++i) {
        for (int index : faces[i]) {
            // Checked while still signed, because setVerts casts to unsigned.
            if (index < 0 || index >= mesh.getNumVerts()) {
                throw std::invalid_argument("face vertex index out of range");
            }
        }
        mesh.faces[i].setVerts(faces[i][0], faces[i][1], faces[i][2]);
    }
    return mesh;
}

Mesh planeGrid(float width, float length, int widthSegs, int lengthSegs) {
    widthSegs = std::max(widthSegs, 1);
    lengthSegs = std::max(lengthSegs, 1);
    const int columns = widthSegs + 1;
    std::vector<Point3> vertices;
    for (int j = 0; j <= lengthSegs; ++j) {
        for (int i = 0; i < columns; ++i) {
            vertices.push_back({width * (static_cast<float>(i) / widthSegs - 0.5f),
                                length * (static_cast<float>(j) / lengthSegs - 0.5f), 0.0f});
        }
    }
    std::vector<std::array<int, 3>> faces;
    for (int j = 0; j < lengthSegs; ++j) {
        for (int i = 0; i < widthSegs; ++i) {
            // With widthSegs 2 there are 3 columns, so j = 1, i = 0 gives a = 3, b = 4, c = 7, d =
            // 6.
            const int a = j * columns + i, b = a + 1, c = b + columns, d = a + columns;
            faces.push_back({a, b, c});
            faces.push_back({c, d, a});
        }
    }
    Mesh mesh = meshFromLists(vertices, faces);
    // Edge 2 runs c to a in the first face and a to c in the second, so clearing it hides the
    // diagonal from both sides.
    for (Face& face : mesh.faces)
        face.setEdgeVis(2, false);
    return mesh;
}

INode* createMeshNode(Mesh mesh, TextView name) {
    return GetCOREInterface()->CreateObjectNode(std::make_unique<TriObject>(std::move(mesh)), name);
}
