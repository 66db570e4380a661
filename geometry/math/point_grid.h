// Points bucketed in cubes, for finding the points within a distance of a
// place without comparing against all of them.
#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "geometry/math/point3d.h"

class PointGrid {
  public:
    // Buckets `points` (kept by reference) for searches within `reach` on each
    // axis. The cubes are twice that wide, so rounding in the cube numbers can
    // never put two points less than `reach` apart more than one cube apart.
    // The grid is not usable when `reach` is not a positive finite number or a
    // point does not fit it.
    PointGrid(const std::vector<Point3d>& points, double reach)
        : points_(points), size_(2 * reach) {
        usable_ = size_ > 0 && std::isfinite(size_);
        for (std::size_t i = 0; usable_ && i < points.size(); ++i) {
            if (!fits(points[i]))
                usable_ = false;
            else
                cells_[cellOf(points[i])].push_back(i);
        }
    }

    bool usable() const { return usable_; }

    // Whether `p`'s cube numbers are finite and small enough (below 2^40) to
    // be computed with far less than a cube's rounding error.
    bool fits(const Point3d& p) const {
        constexpr double kLargestCubeNumber = 1099511627776.0;  // 2^40
        return std::fabs(p.x / size_) < kLargestCubeNumber &&
               std::fabs(p.y / size_) < kLargestCubeNumber &&
               std::fabs(p.z / size_) < kLargestCubeNumber;
    }

    // Whether `accept` holds for a point in `p`'s cube or one of the 26 around
    // it, which hold every point less than `reach` from `p` on each axis; `p`
    // must fit.
    template <typename Accept>
    bool anyNear(const Point3d& p, Accept accept) const {
        const Cell c = cellOf(p);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy)
                for (std::int64_t dz = -1; dz <= 1; ++dz) {
                    const auto found = cells_.find({c.x + dx, c.y + dy, c.z + dz});
                    if (found == cells_.end())
                        continue;
                    for (std::size_t i : found->second)
                        if (accept(points_[i]))
                            return true;
                }
        return false;
    }

  private:
    struct Cell {
        std::int64_t x, y, z;
        bool operator==(const Cell& o) const { return x == o.x && y == o.y && z == o.z; }
    };
    struct CellHash {
        std::size_t operator()(const Cell& c) const {
            const auto u = [](std::int64_t v) { return static_cast<std::uint64_t>(v); };
            return static_cast<std::size_t>(u(c.x) * 73856093u ^ u(c.y) * 19349663u ^
                                            u(c.z) * 83492791u);
        }
    };

    Cell cellOf(const Point3d& p) const {
        return {static_cast<std::int64_t>(std::floor(p.x / size_)),
                static_cast<std::int64_t>(std::floor(p.y / size_)),
                static_cast<std::int64_t>(std::floor(p.z / size_))};
    }

    const std::vector<Point3d>& points_;
    double size_;
    bool usable_ = false;
    std::unordered_map<Cell, std::vector<std::size_t>, CellHash> cells_;
};
