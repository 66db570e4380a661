/*
 * Flattens the Bezier splines a derived shape supplies, either for a caller or as the first step
 * of raising them into a triangle wall.
 */
#include "host/scene/shape_object.h"

#include "host/scene/interface.h"
#include "host/scene/tri_object.h"

void ShapeObject::MakePolyShape(TimeValue t, PolyShape& out, int steps, bool optimize) {
    GetCOREInterface()->noteTime(t);
    bezierSplines().MakePolyShape(out, steps, optimize);
}

bool ShapeObject::convertibleTo(Class_ID id) const {
    return id == triObjectClassID && displayRenderMesh_;
}

// The id goes unread because convertibleTo admits only the mesh class.
std::unique_ptr<Object> ShapeObject::convertedTo(Class_ID) const {
    PolyShape lines;
    bezierSplines().MakePolyShape(lines, kRenderSteps, true);
    const Point3 up(0.0f, 0.0f, renderThickness);
    auto tri = std::make_unique<TriObject>();
    Mesh& mesh = tri->mesh;
    for (const PolyLine& line : lines.lines) {
        const int n = line.numPts();
        const int segments = line.closed ? n : n - 1;
        // A lone point has no segment to stand a wall on, even when its line is closed.
        if (n < 2)
            continue;
        // Bottom corner k at base + 2k, top corner at base + 2k + 1.
        const int base = mesh.getNumVerts();
        for (const PolyPt& pt : line.pts) {
            mesh.verts.push_back(pt.p);
            mesh.verts.push_back(pt.p + up);
        }
        for (int k = 0; k < segments; ++k) {
            // The remainder closes the loop: with base 0 and n = 4, k = 3 gives a = 6 and b = 0,
            // joining the last corners to the first.
            const int a = base + 2 * k, b = base + 2 * ((k + 1) % n);
            Face lower, upper;
            lower.setVerts(a, b, b + 1);
            upper.setVerts(b + 1, a + 1, a);
            // The diagonal between a and b + 1 is edge C of both.
            lower.setEdgeVis(2, false);
            upper.setEdgeVis(2, false);
            mesh.faces.push_back(lower);
            mesh.faces.push_back(upper);
        }
    }
    mesh.setNumVerts(mesh.getNumVerts());
    mesh.setNumFaces(mesh.getNumFaces());
    return tri;
}
