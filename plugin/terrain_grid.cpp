#include "plugin/terrain_grid.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <new>

#include "host/scene/mesh.h"
#include "plugin/conventions.h"
#include "plugin/finite_frame.h"
#include "plugin/listener_points.h"
#include "plugin/ray_helpers.h"

namespace {

// Vertices and faces a grid holds at most: keeps every index, count and the
// cell counts derived from the face count inside an int.
constexpr std::size_t maxElements = INT_MAX / 4;

void printFaceTriple(const TerrainGrid::FaceTriple& f) {
    listenerPrint(KT("[%d, %d, %d]\n"), f[0], f[1], f[2]);
}

// Two hits of one line on the edge or corner two faces share differ only by
// the rounding of each face's plane: a few units in the last place of the
// larger coordinate.
bool sameSpot(const Point3& a, const Point3& b) {
    const float scale = std::max({1.0f, std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
    return Length(a - b) <= 1e-5f * scale;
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
    cellStart_ = std::vector<std::uint32_t>();
    cellFaces_ = std::vector<int>();
    if (!all)
        return;
    vertices_ = std::vector<Point3>();
    faces_ = std::vector<FaceTriple>();
    corners_ = std::vector<Corners>();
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

double TerrainGrid::cellStep(float coordinate, double low) const {
    return (static_cast<double>(coordinate) - low) * cellScale_;
}

bool TerrainGrid::faceCells(const Corners& corners, CellRange& range) const {
    const Point3& a = corners[0];
    const Point3& b = corners[1];
    const Point3& c = corners[2];
    if (!isFinite(a) || !isFinite(b) || !isFinite(c))
        return false;
    range.firstColumn = cellIndex(std::min({a.x, b.x, c.x}), originX_, columns_ - 1);
    range.lastColumn = cellIndex(std::max({a.x, b.x, c.x}), originX_, columns_ - 1);
    range.firstRow = cellIndex(std::min({a.y, b.y, c.y}), originY_, rows_ - 1);
    range.lastRow = cellIndex(std::max({a.y, b.y, c.y}), originY_, rows_ - 1);
    return true;
}

int TerrainGrid::cellIndex(float coordinate, double low, int last) const {
    // Clamped before the conversion truncates toward zero, which gives what
    // truncating first would.
    const double step = cellStep(coordinate, low);
    return static_cast<int>(std::min(std::max(step, 0.0), static_cast<double>(last)));
}

bool TerrainGrid::build(bool log) {
    layOut();
    if (log)
        listenerPrint(KT("cell size: %.3f | %d %d\n"), static_cast<double>(cellSize_), columns_,
                      rows_);
    clear(false);
    originX_ = static_cast<double>(minimum_.x);
    originY_ = static_cast<double>(minimum_.y);
    cornerScale_ = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
        cornerScale_ =
            std::max({cornerScale_, std::fabs(minimum_[axis]), std::fabs(maximum_[axis])});
    cellScale_ = 1.0 / static_cast<double>(cellSize_);
    const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    if (cells == 0)
        return true;
    // Counted first, then filled in face order: every cell's faces end up
    // contiguous and in the order of the faces.
    const auto forEachCellOfEachFace = [this](auto&& visit) {
        for (std::size_t face = 0; face < corners_.size(); ++face) {
            CellRange range;
            if (!faceCells(corners_[face], range))
                continue;
            for (int row = range.firstRow; row <= range.lastRow; ++row) {
                const std::size_t rowStart =
                    static_cast<std::size_t>(columns_) * static_cast<std::size_t>(row);
                for (int column = range.firstColumn; column <= range.lastColumn; ++column)
                    visit(rowStart + static_cast<std::size_t>(column), static_cast<int>(face));
            }
        }
    };
    cellStart_.assign(cells + 1, 0);
    forEachCellOfEachFace([this](std::size_t cell, int) { ++cellStart_[cell + 1]; });
    // A cell's count, at most the face count, fits; the running sum is checked.
    std::uint64_t total = 0;
    for (std::size_t k = 0; k < cells; ++k) {
        total += cellStart_[k + 1];
        if (total > UINT32_MAX)
            throw std::bad_alloc();
        cellStart_[k + 1] = static_cast<std::uint32_t>(total);
    }
    cellFaces_.resize(cellStart_[cells]);
    // Each cell's start serves as its fill position, ending at the next
    // cell's start; one step back afterwards restores the starts.
    forEachCellOfEachFace(
        [this](std::size_t cell, int face) { cellFaces_[cellStart_[cell]++] = face; });
    std::copy_backward(cellStart_.begin(), cellStart_.end() - 1, cellStart_.end());
    cellStart_[0] = 0;
    return true;
}

std::optional<TerrainGrid::Cell> TerrainGrid::cellAt(const Ray& ray, bool log) const {
    if (cellStart_.empty())
        return std::nullopt;
    const double column = cellStep(ray.p.x, originX_);
    const double row = cellStep(ray.p.y, originY_);
    // Steps that truncate into the int range; also false for NaN.
    const double limit = 2147483648.0;
    if (!(std::fabs(column) < limit && std::fabs(row) < limit))
        return std::nullopt;
    // The conversions truncate toward zero.
    const long long index = static_cast<long long>(column) +
                            static_cast<long long>(columns_) * static_cast<long long>(row);
    if (log)
        listenerPrint(KT("col: %d row: %d -> num: %lld of %d\n"), static_cast<int>(column),
                      static_cast<int>(row), index, static_cast<int>(cellCount()));
    if (index < 0 || index >= static_cast<long long>(cellCount()))
        return std::nullopt;
    return cell(static_cast<std::size_t>(index));
}

template <typename ShearAxes>
bool TerrainGrid::walkCell(const Ray& ray, const RayShear& shear, ShearAxes axes, Cell cell,
                           Point3& hit, bool nearest, bool log) const {
    bool found = false;
    bool foundOnEdge = false;
    float bestDistance = 0.0f;
    for (int face : cell) {
        if (log)
            printFaceTriple(faces_[static_cast<std::size_t>(face)]);
        const Corners& c = corners_[static_cast<std::size_t>(face)];
        Point3 p;
        const int side = intersectRayTriangleWatertight(ray, shear, axes, c[0], c[1], c[2], p);
        if (side == 0 || !isFinite(p))
            continue;
        // The first hit needs no distance unless nearer ones are looked for.
        const float distance = nearest ? Length(p - ray.p) : 0.0f;
        if (found && !(distance < bestDistance))
            continue;
        // The same edge or corner met again through a neighbouring face.
        const bool onEdge = side == 2;
        if (found && onEdge && foundOnEdge && sameSpot(p, hit))
            continue;
        hit = p;
        bestDistance = distance;
        found = true;
        foundOnEdge = onEdge;
        if (!nearest)
            break;
    }
    return found;
}

bool TerrainGrid::intersect(const Ray& ray, Point3& hit, bool nearest, bool log) const {
    if (!isFinite(ray.p) || !isFinite(ray.dir))
        return false;
    const std::optional<Cell> cell = cellAt(ray, log);
    if (!cell)
        return false;
    if (log) {
        listenerPrint(KT("find ray intersection for "));
        printPoint3WithDecimals(ray.p, 3, false);
        listenerPrint(KT(" in %d faces\n"), static_cast<int>(cell->size()));
    }
    const RayShear shear(ray, cornerScale_);
    const bool found = shear.withAxes(
        [&](auto axes) { return walkCell(ray, shear, axes, *cell, hit, nearest, log); });
    if (log) {
        if (!found) {
            listenerPrint(KT("intersection not found\n"));
        } else {
            listenerPrint(KT("intersect on "));
            printPoint3WithDecimals(hit, 3, true);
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
        corners_.push_back({vertices_[first + face.v[0]], vertices_[first + face.v[1]],
                            vertices_[first + face.v[2]]});
    }
    if (log) {
        listenerPrint(KT("v:%d f:%d\n"), static_cast<int>(vertices_.size()),
                      static_cast<int>(faces_.size()));
        printPoint3WithDecimals(minimum_, 3, false);
        printPoint3WithDecimals(maximum_, 3, true);
    }
    return true;
}
