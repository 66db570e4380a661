/*
 * Checks that an elevation grid's header fits the globe, gives bounds-checked access to its
 * samples and fills voids from valid neighbours. Samples lie row by row in one array whose size
 * must agree with the header, and the access methods test this before indexing. Filling walks from
 * a void in four directions and averages what it meets, writing into the same grid it reads.
 */
#include "geodesy/rasters/dem_grid.h"

#include <cmath>

bool liesOnGlobe(const BilHeader& h) {
    const auto isStep = [](double step, double turn) {
        return std::isfinite(step) && step > 0.0 && step <= turn;
    };
    if (h.ncols <= 0 || h.nrows <= 0 || !isStep(h.xdim, 360.0) || !isStep(h.ydim, 180.0))
        return false;
    // Written so that a NaN corner fails every test.
    const double south = h.ulymap - h.ydim * (h.nrows - 1);
    // The corner refers to the first sample, so n columns span n - 1 steps: 361 columns of 1
    // degree span 360.
    const double span = h.xdim * (h.ncols - 1);
    return std::fabs(h.ulymap) <= 90.0 && south >= -90.0 && std::fabs(h.ulxmap) <= 180.0 + h.xdim &&
           span <= 360.0 + h.xdim;
}

DemGrid::DemGrid(int columns, int rows) {
    header.ncols = columns;
    header.nrows = rows;
    // A size of zero or less leaves the array empty, and hasSamples then answers false.
    if (columns > 0 && rows > 0)
        samples.assign(std::size_t(columns) * std::size_t(rows), qint16(header.noData));
}

bool DemGrid::hasSamples() const {
    return header.ncols > 0 && header.nrows > 0 &&
           samples.size() == std::size_t(header.ncols) * std::size_t(header.nrows);
}

qint16* DemGrid::sampleAt(int c, int r) {
    if (!hasSamples() || c < 0 || r < 0 || c >= header.ncols || r >= header.nrows)
        return nullptr;
    // With 4 columns, column 1 of row 2 is at index 1 + 2 * 4 = 9.
    return &samples[std::size_t(c) + std::size_t(r) * std::size_t(header.ncols)];
}

const qint16* DemGrid::sampleAt(int c, int r) const {
    return const_cast<DemGrid*>(this)->sampleAt(c, r);
}

bool DemGrid::isValid(int c, int r) const {
    const qint16* sample = sampleAt(c, r);
    // Values below the no-data mark count as voids too, not just the mark itself.
    return sample && *sample > header.noData;
}

// On success step holds the offset of the valid sample from (c, r), which the caller uses to read
// it. The 64-bit sums keep the range test from overflowing.
bool DemGrid::findValidAlong(int c, int r, GridStep& step) const {
    const auto inRange = [](qint64 value, int size) { return value >= 0 && value < size; };
    for (;;) {
        const qint64 column = qint64(c) + step.x;
        const qint64 row = qint64(r) + step.y;
        if (!hasSamples() || !inRange(column, header.ncols) || !inRange(row, header.nrows))
            return false;
        if (isValid(int(column), int(row)))
            return true;
        // A walk that does not move, or whose next offset leaves the range
        // of int, never reaches another sample.
        const qint64 nextX = qint64(step.x) + step.dx;
        const qint64 nextY = qint64(step.y) + step.dy;
        if ((step.dx == 0 && step.dy == 0) || nextX != int(nextX) || nextY != int(nextY))
            return false;
        step.advance();
    }
}

// Replaces the sample whether or not it is void; the caller makes that check.
bool DemGrid::fillVoidAt(int c, int r) {
    qint16* target = sampleAt(c, r);
    if (!target)
        return false;
    // West, north, south, east.
    const int directions[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    int count = 0;
    int sum = 0;
    for (const auto& d : directions) {
        GridStep step = GridStep::start(d[0], d[1]);
        if (findValidAlong(c, r, step)) {
            ++count;
            sum += *sampleAt(c + step.x, r + step.y);
        }
    }
    // With no valid sample in any direction the void stays as it is. Otherwise the plain mean,
    // unweighted by distance, is cut toward zero: 10, 11 and 11 give 10.
    if (count == 0)
        return false;
    *target = qint16(double(sum) / count);
    return true;
}

bool DemGrid::fillVoids() {
    if (!hasSamples())
        return false;
    // Filled samples count as valid at once, so later voids in the scan can take their values from
    // earlier results; changing the scan order changes the outcome.
    for (int r = 0; r < header.nrows; ++r)
        for (int c = 0; c < header.ncols; ++c)
            if (!isValid(c, r))
                fillVoidAt(c, r);
    // True means the grid had samples, not that no void is left: an entirely void grid stays
    // unchanged.
    return true;
}
