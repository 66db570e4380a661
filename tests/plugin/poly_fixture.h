// What the editable-poly primitive tests share: a fresh scene, calls through
// the registry, and polygon meshes assembled from boxes and quads.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "host/scene/interface.h"
#include "host/scene/node_value.h"
#include "host/scene/poly_builders.h"
#include "host/scene/poly_object.h"
#include "tests/plugin/primitive_call.h"

// Vertices and faces collected before they become one mesh.
struct PolyLists {
    std::vector<Point3> vertices;
    std::vector<std::vector<int>> faces;

    // A face on new vertices at the given corners.
    void addFace(const std::vector<Point3>& corners) {
        std::vector<int> face;
        for (const Point3& p : corners) {
            face.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(p);
        }
        faces.push_back(face);
    }
    // The axis-aligned box between two corners: six quads facing out, on
    // eight shared vertices.
    void addBox(const Point3& lo, const Point3& hi) {
        const int b = static_cast<int>(vertices.size());
        for (int i = 0; i < 8; ++i)
            vertices.push_back(
                {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
        const std::vector<std::vector<int>> sides = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                     {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const std::vector<int>& side : sides)
            faces.push_back({b + side[0], b + side[1], b + side[2], b + side[3]});
    }
    // A grid of quads on the given column and row coordinates (z from
    // `height`), vertices row by row from the first row, faces likewise.
    void addGrid(const std::vector<float>& xs, const std::vector<float>& ys, float height) {
        const int b = static_cast<int>(vertices.size());
        const int columns = static_cast<int>(xs.size());
        for (float y : ys) {
            for (float x : xs)
                vertices.push_back({x, y, height});
        }
        for (int r = 0; r + 1 < static_cast<int>(ys.size()); ++r) {
            for (int c = 0; c + 1 < columns; ++c) {
                const int a = b + r * columns + c;
                faces.push_back({a, a + 1, a + 1 + columns, a + columns});
            }
        }
    }
    MNMesh mesh() const { return polyFromLists(vertices, faces); }
};

class PolyPrimitiveTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }

    Value* call(const char* name, std::vector<Value*> args) {
        return callPrimitive(name, std::move(args));
    }
    static Value* node(INode* n) { return MAXNode::intern(n); }
    static MNMesh& poly(INode* n) { return static_cast<PolyObject*>(n->GetObjectRef())->mm; }
    static std::vector<int> selectedFaces(const MNMesh& mesh) {
        std::vector<int> faces;
        for (int fi = 0; fi < mesh.numf(); ++fi) {
            if (mesh.f[static_cast<size_t>(fi)].GetFlag(MN_SEL))
                faces.push_back(fi);
        }
        return faces;
    }

    Interface* scene = GetCOREInterface();
};
