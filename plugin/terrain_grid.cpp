#include "plugin/terrain_grid.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "host/scene/mesh.h"
#include "plugin/conventions.h"
#include "plugin/ray_helpers.h"

namespace {

// Vertices and faces a grid holds at most: keeps every index, count and the
// cell counts derived from the face count inside an int.
constexpr std::size_t maxElements = INT_MAX / 4;

bool isFinite(const Point3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

void printPoint3Terrain(const Point3& p, bool newline) {
    listenerPrint(KT("[%.3f, %.3f, %.3f]"), static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    if (newline)
        listenerPrint(KT("\n"));
}

void printFaceTriple(const TerrainGrid::FaceTriple& f) {
    listenerPrint(KT("[%d, %d, %d]\n"), f[0], f[1], f[2]);
}

// Truncates toward zero into [0, last].
int clampedIndex(double step, int last) {
    return static_cast<int>(std::min(std::max(step, 0.0), static_cast<double>(last)));
}

}  // namespace

void extendHostBox(const Point3& p, Point3& minimum, Point3& maximum) {
    for (int axis = 0; axis < 3; ++axis) {
        if (p[axis] < minimum[axis])
            minimum[axis] = p[axis];
        if (p[axis] > maximum[axis])
            maximum[axis] = p[axis];
    }
}

void TerrainGrid::clear(bool all) {
    cells_ = std::vector<Cell>();
    if (!all)
        return;
    vertices_ = std::vector<Point3>();
    faces_ = std::vector<FaceTriple>();
    hasBox_ = false;
}

void TerrainGrid::layOut() {
    if (faces_.empty()) {
        cellSize_ = 0.0f;
        columns_ = rows_ = 0;
        return;
    }
    const float w = maximum_.x - minimum_.x;
    const float h = maximum_.y - minimum_.y;
    const float n = static_cast<float>(faces_.size());
    if (!(w > 0.0f && h > 0.0f && std::isfinite(w) && std::isfinite(h))) {
        const float extent = std::max(w, h);
        cellSize_ = std::isfinite(extent) && extent > 0.0f ? extent : 1.0f;
        columns_ = rows_ = 1;
        return;
    }
    float size = std::sqrt(h * w / (n * 0.5f));
    // Above an aspect of 2n the area rule would give more cells along the
    // long side than there are faces; this floor keeps columns and rows at
    // most n + 2 and the cell count near 3n.
    size = std::max(size, std::max(w, h) / n);
    if (!std::isfinite(size))
        size = std::max(w, h);
    const float inverse = 1.0f / size;
    cellSize_ = size;
    columns_ = static_cast<int>(std::min(std::trunc(inverse * w), n + 1.0f)) + 1;
    rows_ = static_cast<int>(std::min(std::trunc(h * inverse), n + 1.0f)) + 1;
}

double TerrainGrid::cellStep(float coordinate, float low) const {
    return std::trunc((static_cast<double>(coordinate) - static_cast<double>(low)) /
                      static_cast<double>(cellSize_));
}

void TerrainGrid::registerFace(int face) {
    const FaceTriple& f = faces_[static_cast<std::size_t>(face)];
    Point3 low = vertices_[static_cast<std::size_t>(f[0])];
    Point3 high = low;
    for (int corner = 0; corner < 3; ++corner) {
        const Point3& p = vertices_[static_cast<std::size_t>(f[corner])];
        if (!isFinite(p))
            return;
        extendHostBox(p, low, high);
    }
    const int firstColumn = clampedIndex(cellStep(low.x, origin_.x), columns_ - 1);
    const int lastColumn = clampedIndex(cellStep(high.x, origin_.x), columns_ - 1);
    const int firstRow = clampedIndex(cellStep(low.y, origin_.y), rows_ - 1);
    const int lastRow = clampedIndex(cellStep(high.y, origin_.y), rows_ - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            cells_[static_cast<std::size_t>(column) +
                   static_cast<std::size_t>(columns_) * static_cast<std::size_t>(row)]
                .push_back(face);
        }
    }
}

bool TerrainGrid::build(bool log) {
    layOut();
    if (log)
        listenerPrint(KT("cell size: %.3f | %d %d\n"), static_cast<double>(cellSize_), columns_,
                      rows_);
    clear(false);
    origin_ = minimum_;
    cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
    if (cells_.empty())
        return true;
    for (std::size_t face = 0; face < faces_.size(); ++face)
        registerFace(static_cast<int>(face));
    return true;
}

const TerrainGrid::Cell* TerrainGrid::cellAt(const Ray& ray, bool log) const {
    if (cells_.empty())
        return nullptr;
    const double column = cellStep(ray.p.x, origin_.x);
    const double row = cellStep(ray.p.y, origin_.y);
    // Also false for NaN.
    const double limit = static_cast<double>(INT_MAX);
    if (!(std::fabs(column) <= limit && std::fabs(row) <= limit))
        return nullptr;
    const long long index = static_cast<long long>(column) +
                            static_cast<long long>(columns_) * static_cast<long long>(row);
    if (log)
        listenerPrint(KT("col: %d row: %d -> num: %lld of %d\n"), static_cast<int>(column),
                      static_cast<int>(row), index, static_cast<int>(cells_.size()));
    if (index < 0 || index >= static_cast<long long>(cells_.size()))
        return nullptr;
    return &cells_[static_cast<std::size_t>(index)];
}

bool TerrainGrid::intersect(const Ray& ray, Point3& hit, bool nearest, bool log) const {
    if (!isFinite(ray.p) || !isFinite(ray.dir))
        return false;
    const Cell* cell = cellAt(ray, log);
    if (!cell)
        return false;
    if (log) {
        listenerPrint(KT("find ray intersection for "));
        printPoint3Terrain(ray.p, false);
        listenerPrint(KT(" in %d faces\n"), static_cast<int>(cell->size()));
    }
    bool found = false;
    float bestDistance = 0.0f;
    for (int face : *cell) {
        const FaceTriple& f = faces_[static_cast<std::size_t>(face)];
        if (log)
            printFaceTriple(f);
        Point3 p;
        if (intersectRayTriangle(ray, vertices_[static_cast<std::size_t>(f[0])],
                                 vertices_[static_cast<std::size_t>(f[1])],
                                 vertices_[static_cast<std::size_t>(f[2])], p) <= 0 ||
            !isFinite(p))
            continue;
        const float distance = Length(p - ray.p);
        if (!found || distance < bestDistance) {
            hit = p;
            bestDistance = distance;
            found = true;
        }
        if (!nearest)
            break;
    }
    if (log) {
        if (!found) {
            listenerPrint(KT("intersection not found\n"));
        } else {
            listenerPrint(KT("intersect on "));
            printPoint3Terrain(hit, true);
        }
    }
    return found;
}

bool TerrainGrid::addMesh(const Mesh& mesh, const Matrix3& tm, bool log) {
    const std::size_t first = vertices_.size();
    const std::size_t added = mesh.verts.size();
    if (added > maxElements - first || mesh.faces.size() > maxElements - faces_.size())
        return false;
    vertices_.reserve(first + added);
    for (const Point3& local : mesh.verts) {
        const Point3 p = local * tm;
        if (isFinite(p)) {
            if (!hasBox_) {
                minimum_ = maximum_ = p;
                hasBox_ = true;
            } else {
                extendHostBox(p, minimum_, maximum_);
            }
        }
        vertices_.push_back(p);
    }
    for (const Face& face : mesh.faces) {
        if (face.v[0] >= added || face.v[1] >= added || face.v[2] >= added)
            continue;
        const int base = static_cast<int>(first);
        faces_.push_back({base + static_cast<int>(face.v[0]), base + static_cast<int>(face.v[1]),
                          base + static_cast<int>(face.v[2])});
    }
    if (log) {
        listenerPrint(KT("v:%d f:%d\n"), static_cast<int>(vertices_.size()),
                      static_cast<int>(faces_.size()));
        printPoint3Terrain(minimum_, false);
        printPoint3Terrain(maximum_, true);
    }
    return true;
}
