/*
 * Turns finished EPS subpaths into splines of a shape and drops those that match a spline already
 * indexed. finish closes the subpath, types its knots, refreshes its length and asks findSame for
 * a match; without one, the spline goes to the shape and file records it. The Place filled during
 * the search carries its map positions on to the filing, so m_cells must stay unchanged between
 * the two. The index holds plain pointers and owns no spline, so an indexed spline has to outlive
 * it.
 */
#include "geometry/formats/eps_subpaths.h"

#include <cmath>

#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// Handle vectors pointing opposite ways whose cross product is shorter than
// this are aligned.
constexpr double kAlignedHandles = 0.001;

// The type of a subpath's knot from whether its handles lie on its point.
int knotType(const Knot& knot, bool inOnPoint, bool outOnPoint) {
    if (inOnPoint && outOnPoint) {
        return Knot::Corner;
    }
    if (inOnPoint || outOnPoint) {
        return Knot::Automatic;
    }
    const Point3d a = knot.inVector();
    const Point3d b = knot.outVector();
    // A short cross product alone also fits handles pointing the same way, so the dot product
    // decides: (-1, 0, 0) and (2, 0, 0) give -2 and are aligned, (1, 0, 0) and (2, 0, 0) give 2
    // and are not.
    const bool opposite = a.cross(b).length() < kAlignedHandles && a.dot(b) < 0;
    return opposite ? Knot::Aligned : Knot::Automatic;
}

double cachedLength(Spline& spline) {
    return spline.isLengthValid() ? spline.length() : spline.updateLengths();
}

// The length's bucket of twice the tolerance: lengths within the tolerance
// of each other lie in the same or neighbouring buckets.
double bucketOf(double length) {
    // With a tolerance of 0.001 the lengths 1.9995 and 2.0005 fall into buckets 999 and 1000.
    return std::floor(length / (2 * Tolerance::kSameSpline));
}

// The cell of the first knot's world point, twice the tolerance wide: points
// within the tolerance lie in the same or a neighbouring cell despite rounding.
bool cellOf(const Spline& spline, double (&cell)[3]) {
    const Point3d p = spline.knotPoint(0) * spline.Transform;
    const double coordinates[3] = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i) {
        // A NaN in a key would break the ordering the map relies on.
        if (!std::isfinite(coordinates[i])) {
            return false;
        }
        cell[i] = std::floor(coordinates[i] / (2 * Tolerance::kSameSpline));
    }
    return true;
}

}  // namespace

EpsSubpaths::EpsSubpaths(const Shape& shape) {
    for (int i = 0; i < shape.count(); ++i) {
        add(shape.spline(i));
    }
}

void EpsSubpaths::placeOf(Spline& spline, Place& place) {
    double cell[3];
    // The count is tested first because cellOf reads knot 0. On this return indexable stays false,
    // which makes findSame and file pass the spline over.
    if (spline.count() == 0 || !cellOf(spline, cell)) {
        return;
    }
    place.length = cachedLength(spline);
    if (!std::isfinite(place.length)) {
        return;
    }
    place.cell = Cell(spline.count(), cell[0], cell[1], cell[2]);
    place.bucket = bucketOf(place.length);
    // A valid hint for add, which files without searching first.
    place.cellAt = m_cells.end();
    place.indexable = true;
}

void EpsSubpaths::add(Spline* spline) {
    Place place;
    placeOf(*spline, place);
    file(spline, place);
}

void EpsSubpaths::file(Spline* spline, const Place& place) {
    if (!place.indexable) {
        return;
    }
    const Entry entry{spline, place.length};
    if (place.cellFound) {
        place.cellAt->second.emplace_hint(place.entryAt, place.bucket, entry);
    } else {
        // When the cell already exists, as it may after add, emplace_hint inserts nothing and
        // returns the existing one, so the entry still joins its neighbours.
        m_cells.emplace_hint(place.cellAt, place.cell, Buckets())
            ->second.emplace(place.bucket, entry);
    }
}

void EpsSubpaths::finish(Shape& shape, std::unique_ptr<Spline> spline, void (*close)(Spline&),
                         bool (*onPoint)(const Point3d& handle, const Point3d& point)) {
    if (!spline || spline->count() < 2) {
        return;
    }
    const int last = spline->count() - 1;
    if (spline->knot(0).equals(spline->knot(last))) {
        // The in handle must be copied before the last knot goes. Knots A B C A become A B C, with
        // A entered by the handle of the final segment.
        spline->knot(0).inVec = spline->knot(last).inVec;
        spline->removeKnot(last);
        if (spline->count() < 2) {
            return;
        }
        close(*spline);
    }
    for (int i = 0; i < spline->count(); ++i) {
        Knot& knot = spline->knot(i);
        knot.type =
            knotType(knot, onPoint(knot.inVec, knot.point), onPoint(knot.outVec, knot.point));
    }
    // Done after closing, so that the length compared and indexed is that of the closed spline.
    spline->updateLengths();
    Place place;
    if (findSame(*spline, place)) {
        return;
    }
    // Taken before the move empties the pointer; the index needs the address afterwards.
    Spline* added = spline.get();
    if (shape.addSpline(std::move(spline))) {
        file(added, place);
    }
}

bool EpsSubpaths::findSame(Spline& spline, Place& place) {
    placeOf(spline, place);
    if (!place.indexable) {
        return false;
    }
    const auto [knots, cellX, cellY, cellZ] = place.cell;
    const double length = place.length, bucket = place.bucket;
    place.cellAt = m_cells.lower_bound(place.cell);
    place.cellFound = place.cellAt != m_cells.end() && place.cellAt->first == place.cell;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const double x = cellX + dx, y = cellY + dy;
            // Keys compare knot count, x, y, then z, so from cell (4, 10, 20, 30) the first range
            // runs from (4, 9, 19, 29) to (4, 9, 19, 31) and holds no other column.
            const Cell last(knots, x, y, cellZ + 1);
            for (auto it = m_cells.lower_bound(Cell(knots, x, y, cellZ - 1));
                 it != m_cells.end() && !(last < it->first); ++it) {
                Buckets& buckets = it->second;
                const bool own = it == place.cellAt && place.cellFound;
                auto entry = buckets.lower_bound(bucket - 1);
                if (own) {
                    place.entryAt = entry;
                }
                for (; entry != buckets.end() && entry->first <= bucket + 1; ++entry) {
                    // Neighbouring buckets can hold lengths almost four tolerances apart, so the
                    // exact difference is still checked, before the costlier walk over the knots.
                    if (std::abs(entry->second.length - length) <= Tolerance::kSameSpline &&
                        sameKnotPoints(*entry->second.spline, spline, Tolerance::kSameSpline)) {
                        return true;
                    }
                    // Moves the hint past each entry up to the spline's own bucket: with entries
                    // in 999, 1000 and 1001 and bucket 1000, it ends at 1001.
                    if (own && entry->first <= bucket) {
                        place.entryAt = std::next(entry);
                    }
                }
            }
        }
    }
    return false;
}
