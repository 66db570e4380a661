// The triangles of terrain meshes in world space with a uniform grid of square
// cells over their XY bounding box, so that a ray is tested only against the
// faces of the one cell under its origin. Single precision, as the host's
// meshes; lookups compute cell indices in double.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/math/matrix3.h"
#include "host/math/point3.h"
#include "host/math/ray.h"

class Mesh;
class RayShear;

class TerrainGrid {
  public:
    // Vertex indices (into the grid's vertices) of one triangle.
    using FaceTriple = std::array<int, 3>;
    // The indices of the faces registered in one cell, in face order: a view
    // into the grid's one array of face indices, valid until the next build
    // or clear.
    class Cell {
      public:
        Cell(const int* first, const int* last) : first_(first), last_(last) {}
        const int* begin() const { return first_; }
        const int* end() const { return last_; }
        std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }

      private:
        const int* first_;
        const int* last_;
    };

    // Empties the cells; with `all` also the vertices and faces. The cell
    // size, counts and bounding box keep their values (the printed form shows
    // them) until the next build or addition.
    void clear(bool all);

    // Lays square cells over the XY bounding box, about one per two faces
    // (edge sqrt(w h / (n / 2)), but never narrower than the box's longer
    // side over the face count, so a sliver box cannot ask for more cells
    // along its length than it has faces), and registers each face in every
    // cell its XY bounding box covers. No faces give no cells; a box without
    // XY area or with non-finite corners gives one cell (edge the longer
    // side, or 1). Faces with non-finite corners are in no cell. With `log`
    // prints "cell size: %.3f | %d %d\n". Always true. Cells holding more
    // than 2^32 - 1 face entries in all (16 GiB of them) throw std::bad_alloc.
    bool build(bool log);

    // The cell under the ray's origin, or null: no cells, a non-finite or
    // far-off origin, or a combined index column + columns * row outside the
    // cells (column and row are truncated toward zero and not checked apart,
    // so an origin less than a cell off the left or lower edge still finds
    // the edge cell). Cells are laid from the box corner of the last build.
    // With `log` prints "col: %d row: %d -> num: %d of %d\n".
    // The cell's faces, or nothing (an empty cell) for the reasons above.
    std::optional<Cell> cellAt(const Ray& ray, bool log) const;

    // Tests the line through the ray against the faces of its cell in order
    // (intersectRayTriangleWatertight, so a line through an edge or corner
    // shared by faces is not lost between them): without `nearest` the first
    // hit, with it the hit nearest to the origin (the earlier of equally near
    // ones). A line through an edge or corner hits there once, for the first
    // of its faces in the cell: the other faces' hits on that edge or corner,
    // which differ from it only by rounding, do not replace it. Hits behind
    // the origin count. False, `hit` unwritten, when nothing is hit or the ray
    // is not finite. With `log` prints the cell, each face tested and the
    // outcome.
    bool intersect(const Ray& ray, Point3& hit, bool nearest, bool log) const;

    // Appends the mesh's vertices taken to world space by `tm` and its faces
    // (renumbered after the vertices already held, their corners also kept
    // together); the cells are not rebuilt.
    // Finite vertices extend the bounding box (the first one after creation or
    // a full clear sets it); faces naming a vertex the mesh does not have are
    // skipped. False, nothing added, when the counts would pass the grid's
    // limit. With `log` prints "v:%d f:%d\n" and the box corners.
    bool addMesh(const Mesh& mesh, const Matrix3& tm, bool log);

    const Point3& minimum() const { return minimum_; }
    const Point3& maximum() const { return maximum_; }
    float cellSize() const { return cellSize_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    std::size_t cellCount() const { return cellStart_.empty() ? 0 : cellStart_.size() - 1; }
    Cell cell(std::size_t index) const {
        return Cell(cellFaces_.data() + cellStart_[index],
                    cellFaces_.data() + cellStart_[index + 1]);
    }
    const std::vector<Point3>& vertices() const { return vertices_; }
    const std::vector<FaceTriple>& faces() const { return faces_; }

  private:
    using Corners = std::array<Point3, 3>;
    // Cell columns and rows, inclusive.
    struct CellRange {
        int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    };

    void layOut();
    // The cells the face's XY box covers; false for a face with a corner that
    // is not finite, which is in no cell.
    bool faceCells(const Corners& corners, CellRange& range) const;
    // The column or row, clamped into [0, last], of a coordinate along the
    // axis starting at `low`.
    int cellIndex(float coordinate, double low, int last) const;
    // intersect's walk over the faces of `cell`; `axes` are the ones
    // shear.withAxes passes on.
    template <typename ShearAxes>
    bool walkCell(const Ray& ray, const RayShear& shear, ShearAxes axes, Cell cell, Point3& hit,
                  bool nearest, bool log) const;
    // The cell steps, not yet truncated, from `low` to a coordinate.
    double cellStep(float coordinate, double low) const;

    Point3 minimum_;
    Point3 maximum_;
    // The faces of cell k (column + columns * row) are
    // cellFaces_[cellStart_[k] .. cellStart_[k + 1]): one array for all
    // cells, so a build allocates twice rather than once per cell. The starts
    // take 32 bits: a ray's first load, and half the bytes make it more often
    // a cache hit.
    std::vector<std::uint32_t> cellStart_;
    std::vector<int> cellFaces_;
    // 1 / cell size, in double, for the cell steps.
    double cellScale_ = 0.0;
    std::vector<Point3> vertices_;
    std::vector<FaceTriple> faces_;
    // The corners of each face, beside its vertex indices: the cells and the
    // ray walk read a face's corners in one place rather than through its
    // indices from three places in the vertices (36 bytes a face, which a ray
    // reaches one cache miss sooner).
    std::vector<Corners> corners_;
    float cellSize_ = 0.0f;
    int columns_ = 0;
    int rows_ = 0;
    // The box corner the cells were laid from at the last build, in double
    // for the cell steps.
    double originX_ = 0.0, originY_ = 0.0;
    // The largest coordinate magnitude of the box at the last build, which
    // bounds the corners of every face in the cells.
    float cornerScale_ = 0.0f;
    // Whether a finite vertex has set the box since creation or a full clear.
    bool hasBox_ = false;
};

// Lowers each component of `minimum` and raises each of `maximum` to p's where needed.
void extendHostBox(const Point3& p, Point3& minimum, Point3& maximum);
