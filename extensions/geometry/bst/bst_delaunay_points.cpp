#include "extensions/geometry/bst/bst_delaunay_points.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "extensions/geometry/bst/bst_predicates.h"

namespace {
bool finiteInPlan(const Point3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool samePlanPoint(const Point3d& p, const Point3d& q) {
    return p.x == q.x && p.y == q.y;
}

// p, collinear with a and b, lies strictly between them.
bool strictlyBetween(const Point3d& p, const Point3d& a, const Point3d& b) {
    if (a.x != b.x)
        return std::min(a.x, b.x) < p.x && p.x < std::max(a.x, b.x);
    return std::min(a.y, b.y) < p.y && p.y < std::max(a.y, b.y);
}
}  // namespace

DelaunayPoints::DelaunayPoints(std::vector<bstPoint> ringPoints) {
    ringPoints.erase(std::remove_if(ringPoints.begin(), ringPoints.end(),
                                    [](const bstPoint& p) { return !finiteInPlan(p); }),
                     ringPoints.end());
    std::stable_sort(ringPoints.begin(), ringPoints.end(),
                     [](const bstPoint& p, const bstPoint& q) { return comparePoints(p, q) < 0; });
    for (bstPoint& p : ringPoints) {
        if (points_.empty() || !samePlanPoint(points_.back(), p))
            points_.push_back(std::move(p));
    }
    buildGrid();
    buildHullEdges();
}

bool DelaunayPoints::CellBlock::holds(int column, int row) const {
    return firstColumn <= column && column <= lastColumn && firstRow <= row && row <= lastRow;
}

DelaunayPoints::CellBlock DelaunayPoints::CellBlock::meet(const CellBlock& other) const {
    return {std::max(firstColumn, other.firstColumn), std::min(lastColumn, other.lastColumn),
            std::max(firstRow, other.firstRow), std::min(lastRow, other.lastRow)};
}

size_t DelaunayPoints::EdgeKeyHash::operator()(const EdgeKey& key) const {
    size_t hash = 0;
    for (double value : key)
        hash = hash * 1000003u ^ std::hash<double>()(value);
    return hash;
}

DelaunayPoints::EdgeKey DelaunayPoints::keyOf(const Point3d& a, const Point3d& b) {
    // Adding 0 turns -0 into +0, which hashes alike.
    return {a.x + 0.0, a.y + 0.0, b.x + 0.0, b.y + 0.0};
}

// About two points a cell for spread points; never more columns or rows than
// points, so a set stretched along a line still gets about n cells.
void DelaunayPoints::buildGrid() {
    const size_t n = points_.size();
    if (n == 0)
        return;
    double maxX = points_[0].x, maxY = points_[0].y;
    minX_ = maxX;
    minY_ = maxY;
    for (const bstPoint& p : points_) {
        minX_ = std::min(minX_, p.x);
        maxX = std::max(maxX, p.x);
        minY_ = std::min(minY_, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double width = maxX - minX_, height = maxY - minY_;
    const double count = static_cast<double>(n);
    cellSize_ = std::max(std::sqrt(2.0 * width * height / count), std::max(width, height) / count);
    if (!(cellSize_ > 0.0) || !std::isfinite(cellSize_))
        cellSize_ = 1.0;
    columns_ = static_cast<int>(std::min(width / cellSize_, count)) + 1;
    rows_ = static_cast<int>(std::min(height / cellSize_, count)) + 1;

    std::vector<int> cellOfPoint(n);
    cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        const int column = std::min(cellOf(points_[i].x, minX_, columns_), columns_ - 1);
        const int row = std::min(cellOf(points_[i].y, minY_, rows_), rows_ - 1);
        cellOfPoint[i] = row * columns_ + std::max(column, 0);
        ++cellStart_[cellOfPoint[i] + 1];
    }
    for (size_t k = 1; k < cellStart_.size(); ++k)
        cellStart_[k] += cellStart_[k - 1];
    cellPoints_.resize(n);
    std::vector<int> filled(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < n; ++i)
        cellPoints_[filled[cellOfPoint[i]]++] = static_cast<int>(i);
    linkOccupiedCells();
}

void DelaunayPoints::linkOccupiedCells() {
    const auto occupied = [this](int k) { return cellStart_[k] < cellStart_[k + 1]; };
    nextInRow_.assign(cellStart_.size() - 1, columns_);
    nextInColumn_.assign(cellStart_.size() - 1, rows_);
    for (int row = 0; row < rows_; ++row) {
        for (int column = columns_ - 1, next = columns_; column >= 0; --column) {
            const int k = row * columns_ + column;
            if (occupied(k))
                next = column;
            nextInRow_[k] = next;
        }
    }
    for (int column = 0; column < columns_; ++column) {
        for (int row = rows_ - 1, next = rows_; row >= 0; --row) {
            const int k = row * columns_ + column;
            if (occupied(k))
                next = row;
            nextInColumn_[k] = next;
        }
    }
}

int DelaunayPoints::cellOf(double value, double origin, int count) const {
    const double cell = std::floor((value - origin) / cellSize_);
    if (!(cell >= -1.0))
        return -1;
    return cell > count ? count : static_cast<int>(cell);
}

// Monotone chains over the sorted points that keep points on hull edges: the
// lower chain left to right, the upper one back, both counterclockwise. For
// collinear points the chains run both ways along the line, and rightly so:
// neither side of that line holds a point.
void DelaunayPoints::buildHullEdges() {
    if (points_.size() < 2)
        return;
    const auto chain = [this](auto begin, auto end) {
        std::vector<const bstPoint*> hull;
        for (auto it = begin; it != end; ++it) {
            while (hull.size() >= 2 &&
                   orientationSign(*hull[hull.size() - 2], *hull.back(), *it) < 0)
                hull.pop_back();
            hull.push_back(&*it);
        }
        for (size_t i = 1; i < hull.size(); ++i)
            outerEdges_.insert(keyOf(*hull[i - 1], *hull[i]));
    };
    chain(points_.begin(), points_.end());
    chain(points_.rbegin(), points_.rend());
}

std::optional<bstEdge> DelaunayPoints::firstHullEdge() const {
    if (points_.size() < 2)
        return std::nullopt;
    const bstPoint& r = points_[0];
    size_t q = 1;
    for (size_t a = 2; a < points_.size(); ++a) {
        const int side = orientationSign(r, points_[q], points_[a]);
        if (side > 0 || (side == 0 && strictlyBetween(points_[a], r, points_[q])))
            q = a;
    }
    return bstEdge::directed(r, points_[q]);
}

DelaunayPoints::CellBlock DelaunayPoints::allCells() const {
    return {0, columns_ - 1, 0, rows_ - 1};
}

// In e's frame (along, right), the circle through a, b and p has its centre
// on the bisector at signed distance k to the right of the midpoint. With the
// centre on the left the cap lies within the half of the circle on a-b as
// diameter that is right of e, so within that circle and the rectangle on
// a-b reaching half its length to the right; otherwise within the whole
// circle. A point almost on e's line gives no trustworthy k: then every cell
// may hold a better point. The bounds are widened beyond the rounding of the
// centre and the radius; rounding the widened bounds to cells is monotone, as
// is rounding the points to theirs.
DelaunayPoints::Cap DelaunayPoints::capOf(const Point3d& a, const Point3d& b,
                                          const Point3d& p) const {
    const Cap unbounded{allCells(), 0.0, 0.0, INFINITY};
    const double ux = b.x - a.x, uy = b.y - a.y, length = std::sqrt(ux * ux + uy * uy);
    const double wx = p.x - a.x, wy = p.y - a.y;
    const double along = (wx * ux + wy * uy) / length;
    const double right = (wx * uy - wy * ux) / length;
    if (!(right > 1e-6 * std::sqrt(wx * wx + wy * wy)))
        return unbounded;
    const double k = (along * (along - length) + right * right) / (2.0 * right);
    double centreX = 0.5 * (a.x + b.x), centreY = 0.5 * (a.y + b.y), radius = 0.5 * length;
    double left, rightmost, bottom, top;
    if (k <= 0.0) {
        left = std::min(std::min(a.x, b.x), std::min(a.x, b.x) + 0.5 * uy);
        rightmost = std::max(std::max(a.x, b.x), std::max(a.x, b.x) + 0.5 * uy);
        bottom = std::min(std::min(a.y, b.y), std::min(a.y, b.y) - 0.5 * ux);
        top = std::max(std::max(a.y, b.y), std::max(a.y, b.y) - 0.5 * ux);
    } else {
        centreX += k * uy / length;
        centreY -= k * ux / length;
        radius = std::sqrt(radius * radius + k * k);
        left = centreX - radius;
        rightmost = centreX + radius;
        bottom = centreY - radius;
        top = centreY + radius;
    }
    const double margin = 1e-8 * (length + radius) +
                          1e-10 * (std::fabs(left) + std::fabs(rightmost) + std::fabs(bottom) +
                                   std::fabs(top) + std::fabs(centreX) + std::fabs(centreY));
    if (!std::isfinite(margin))
        return unbounded;
    const CellBlock cells{
        cellOf(left - margin, minX_, columns_), cellOf(rightmost + margin, minX_, columns_),
        cellOf(bottom - margin, minY_, rows_), cellOf(top + margin, minY_, rows_)};
    return {cells.meet(allCells()), centreX, centreY, radius + margin};
}

bool DelaunayPoints::pointMeetsCap(const Point3d& p, const Cap& cap) {
    const double dx = p.x - cap.centreX, dy = p.y - cap.centreY;
    return !(dx * dx + dy * dy > cap.radius * cap.radius);
}

bool DelaunayPoints::cellMeetsCap(int column, int row, const Cap& cap) const {
    if (!std::isfinite(cap.radius))
        return true;
    const double left = minX_ + column * cellSize_, bottom = minY_ + row * cellSize_;
    const double dx = std::max(std::max(left - cap.centreX, cap.centreX - (left + cellSize_)), 0.0);
    const double dy =
        std::max(std::max(bottom - cap.centreY, cap.centreY - (bottom + cellSize_)), 0.0);
    return dx * dx + dy * dy <= cap.radius * cap.radius;
}

// Rings of cells around the edge's midpoint, outward; once a candidate is
// known only cells that may hold a point inside its cap are read (within the
// block and reaching the disk), and the
// search ends when the rings have passed all of them. The caps of the
// circles through a and b are nested, so a better candidate only narrows the
// block.
const bstPoint* DelaunayPoints::thirdPoint(const bstEdge& e) const {
    if (points_.size() < 2 || !finiteInPlan(e.org) || !finiteInPlan(e.dest) ||
        outerEdges_.count(keyOf(e.org, e.dest)))
        return nullptr;
    const Point3d& a = e.org;
    const Point3d& b = e.dest;
    const int centreColumn = cellOf(0.5 * a.x + 0.5 * b.x, minX_, columns_);
    const int centreRow = cellOf(0.5 * a.y + 0.5 * b.y, minY_, rows_);
    const int lastRing = std::max(std::max(centreColumn, columns_ - 1 - centreColumn),
                                  std::max(centreRow, rows_ - 1 - centreRow));
    const bstPoint* best = nullptr;
    CellBlock block = allCells();
    Cap cap{block, 0.0, 0.0, INFINITY};
    const auto visit = [&](int column, int row) {
        if (!block.holds(column, row) || !cellMeetsCap(column, row, cap))
            return;
        const int k = row * columns_ + column;
        for (int c = cellStart_[k]; c < cellStart_[k + 1]; ++c) {
            const int i = cellPoints_[c];
            const bstPoint& p = points_[i];
            if (i == 0 || !pointMeetsCap(p, cap) || orientationSign(a, b, p) >= 0)
                continue;
            // b, a, best run counterclockwise: positive means p lies inside.
            if (!best || inCircleSignTieBroken(b, a, *best, p) > 0) {
                best = &p;
                cap = capOf(a, b, p);
                block = block.meet(cap.cells);
            }
        }
    };
    for (int ring = 0; ring <= lastRing; ++ring) {
        if (best) {
            const int reach = std::max(
                std::max(centreColumn - block.firstColumn, block.lastColumn - centreColumn),
                std::max(centreRow - block.firstRow, block.lastRow - centreRow));
            if (reach < ring)
                break;
        }
        const int left = centreColumn - ring, rightColumn = centreColumn + ring;
        const int bottom = centreRow - ring, top = centreRow + ring;
        // The ring's rows and columns clipped to the block, stepping from
        // occupied cell to occupied cell.
        const auto visitRow = [&](int row) {
            if (row < block.firstRow || row > block.lastRow)
                return;
            const int first = std::max(left, block.firstColumn);
            const int last = std::min(rightColumn, block.lastColumn);
            if (first > last)
                return;
            for (int column = nextInRow_[row * columns_ + first]; column <= last;
                 column = column + 1 < columns_ ? nextInRow_[row * columns_ + column + 1]
                                                : columns_)
                visit(column, row);
        };
        const auto visitColumn = [&](int column) {
            if (column < block.firstColumn || column > block.lastColumn)
                return;
            const int first = std::max(bottom + 1, block.firstRow);
            const int last = std::min(top - 1, block.lastRow);
            if (first > last)
                return;
            for (int row = nextInColumn_[first * columns_ + column]; row <= last;
                 row = row + 1 < rows_ ? nextInColumn_[(row + 1) * columns_ + column] : rows_)
                visit(column, row);
        };
        visitRow(bottom);
        if (top != bottom)
            visitRow(top);
        visitColumn(left);
        if (rightColumn != left)
            visitColumn(rightColumn);
    }
    return best;
}
