/*
 * Replaces the heights of the points from a given index on with heights interpolated in a
 * reference triangulation. One TriangleGrid is built over the surface and then asked for each
 * point's height. The grid lists triangles by cell; a query starts at the point's cell, widens
 * ring by ring until a usable triangle turns up, and blends that triangle's corner heights. The
 * grid keeps a reference to the surface, so the surface must outlive it unchanged.
 */
#include "plugin/added_point_heights.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Triangles listed by the grid cells their XY bounding boxes overlap, in one
// array with a start offset per cell.
class TriangleGrid {
  public:
    explicit TriangleGrid(const TriangulationRecord& surface) : surface_(surface) {
        minX_ = minY_ = std::numeric_limits<double>::infinity();
        double maxX = -minX_, maxY = -minY_;
        for (const TriangulationPoint& p : surface.points) {
            minX_ = std::min(minX_, p.x);
            minY_ = std::min(minY_, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        // About one triangle per cell.
        const double side = std::ceil(
            std::sqrt(static_cast<double>(std::max<size_t>(surface.triangles.size(), 1))));
        // The same count both ways: 10 triangles give ceil(3.16) = 4, so 16 cells.
        columns_ = rows_ = static_cast<int>(side);
        // The tiny floor keeps later divisions defined when all points share an X or a Y.
        cellWidth_ = std::max((maxX - minX_) / columns_, std::numeric_limits<double>::min());
        cellHeight_ = std::max((maxY - minY_) / rows_, std::numeric_limits<double>::min());

        start_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
        // Counts go one place late so that the running sum turns them into offsets: cell counts 2,
        // 0, 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5. Cell c then owns the entries from
        // start_[c] up to, but not including, start_[c + 1].
        forEachCellOfTriangles([this](size_t cell, int) { ++start_[cell + 1]; });
        for (size_t c = 1; c < start_.size(); ++c)
            start_[c] += start_[c - 1];
        entries_.resize(start_.back());
        std::vector<size_t> next(start_.begin(), start_.end() - 1);
        forEachCellOfTriangles([this, &next](size_t cell, int t) { entries_[next[cell]++] = t; });
    }

    // The height at (x, y) in the triangle that holds the point best (the
    // largest smallest barycentric weight) among the triangles of its cell,
    // or of the nearest ring of cells around it holding any.
    double heightAt(double x, double y) const {
        const int column = clampedIndex((x - minX_) / cellWidth_, columns_);
        const int row = clampedIndex((y - minY_) / cellHeight_, rows_);
        Best best;
        // A ring is finished before the test, so its best triangle wins; the bound lets the search
        // reach every cell from any start.
        for (int ring = 0; ring <= std::max(columns_, rows_) && best.triangle < 0; ++ring) {
            for (int r = row - ring; r <= row + ring; ++r) {
                for (int c = column - ring; c <= column + ring; ++c) {
                    const bool onRing = r == row - ring || r == row + ring || c == column - ring ||
                                        c == column + ring;
                    if (onRing && r >= 0 && r < rows_ && c >= 0 && c < columns_)
                        consider(static_cast<size_t>(r) * columns_ + c, x, y, best);
                }
            }
        }
        if (best.triangle < 0)
            return 0.0;
        double w[3];
        double sum = 0.0;
        for (int k = 0; k < 3; ++k) {
            // Raw weights sum to 1, and a point just outside has a negative one. Weights 0.6, 0.5
            // and -0.1 are clamped and divided by 1.1; corner heights 11, 22 and 90 then give 6 +
            // 10 + 0 = 16.
            w[k] = std::max(best.weights[k], 0.0);
            sum += w[k];
        }
        const auto& corners = surface_.triangles[static_cast<size_t>(best.triangle)];
        double height = 0.0;
        for (int k = 0; k < 3; ++k)
            height += w[k] / sum * surface_.points[static_cast<size_t>(corners[k])].z;
        return height;
    }

  private:
    struct Best {
        int triangle = -1;
        double smallest = -std::numeric_limits<double>::infinity();
        double weights[3] = {0.0, 0.0, 0.0};
    };

    static int clampedIndex(double cell, int count) {
        // Written negated so that NaN also lands in cell 0. The upper bound is tested before the
        // cast, as converting a double too large for int is undefined; a point on the far edge,
        // 4.0 of 4, goes to cell 3.
        if (!(cell >= 0.0))
            return 0;
        return cell >= count ? count - 1 : static_cast<int>(cell);
    }

    // Both constructor passes use this walk, so they see the same cells and the fill matches the
    // counts exactly. A triangle whose box spans several cells is visited once in each.
    template <class Visit>
    void forEachCellOfTriangles(Visit visit) const {
        for (size_t t = 0; t < surface_.triangles.size(); ++t) {
            double loX = std::numeric_limits<double>::infinity(), loY = loX;
            double hiX = -loX, hiY = -loX;
            for (int corner : surface_.triangles[t]) {
                const TriangulationPoint& p = surface_.points[static_cast<size_t>(corner)];
                loX = std::min(loX, p.x);
                hiX = std::max(hiX, p.x);
                loY = std::min(loY, p.y);
                hiY = std::max(hiY, p.y);
            }
            const int c0 = clampedIndex((loX - minX_) / cellWidth_, columns_);
            const int c1 = clampedIndex((hiX - minX_) / cellWidth_, columns_);
            const int r0 = clampedIndex((loY - minY_) / cellHeight_, rows_);
            const int r1 = clampedIndex((hiY - minY_) / cellHeight_, rows_);
            for (int r = r0; r <= r1; ++r) {
                for (int c = c0; c <= c1; ++c)
                    visit(static_cast<size_t>(r) * columns_ + c, static_cast<int>(t));
            }
        }
    }

    void consider(size_t cell, double x, double y, Best& best) const {
        for (size_t e = start_[cell]; e < start_[cell + 1]; ++e) {
            const int t = entries_[e];
            const auto& corners = surface_.triangles[static_cast<size_t>(t)];
            const TriangulationPoint& a = surface_.points[static_cast<size_t>(corners[0])];
            const TriangulationPoint& b = surface_.points[static_cast<size_t>(corners[1])];
            const TriangulationPoint& c = surface_.points[static_cast<size_t>(corners[2])];
            // Twice the signed area: dividing by it makes the weights positive inside the triangle
            // for either winding, and a zero has to be skipped.
            const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (area == 0.0)
                continue;
            const double w[3] = {
                ((b.x - x) * (c.y - y) - (b.y - y) * (c.x - x)) / area,
                ((c.x - x) * (a.y - y) - (c.y - y) * (a.x - x)) / area,
                ((a.x - x) * (b.y - y) - (a.y - y) * (b.x - x)) / area,
            };
            const double smallest = std::min({w[0], w[1], w[2]});
            if (smallest > best.smallest) {
                best.triangle = t;
                best.smallest = smallest;
                std::copy(w, w + 3, best.weights);
            }
        }
    }

    const TriangulationRecord& surface_;
    double minX_, minY_, cellWidth_, cellHeight_;
    int columns_, rows_;
    std::vector<size_t> start_;
    std::vector<int> entries_;
};

}  // namespace

void interpolateAddedHeights(const TriangulationRecord& surface, std::size_t keptCount,
                             TriangulationRecord& refined) {
    // Without surface triangles the refined heights stay as they are.
    if (keptCount >= refined.points.size() || surface.triangles.empty())
        return;
    const TriangleGrid grid(surface);
    for (size_t i = keptCount; i < refined.points.size(); ++i) {
        TriangulationPoint& p = refined.points[i];
        p.z = grid.heightAt(p.x, p.y);
    }
}
