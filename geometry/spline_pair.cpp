/*
 * Prepares two splines for being combined and undoes that preparation afterwards. Eligibility is
 * checked first, since the frame change relies on both Transforms having inverses. The visiting
 * spline's knots are then moved into the host's frame and returned when the visit ends, while
 * index-preserving copies let crossing records keep pointing at the right knots.
 */
#include "geometry/spline_pair.h"

#include <cmath>

namespace {
// Compares exactly, without a tolerance, so frames differing only by round-off count as different.
bool sameMatrix(const Matrix3d& a, const Matrix3d& b) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (a.row(i)[j] != b.row(i)[j])
                return false;
        }
    }
    return true;
}
}  // namespace

bool isInvertible(const Matrix3d& m) {
    const Matrix3d inv = inverse(m);
    for (int i = 0; i < 4; ++i) {
        const Point3d row = inv.row(i);
        for (int j = 0; j < 3; ++j) {
            if (!std::isfinite(row[j]) || row[j] == singularFill())
                return false;
        }
    }
    return true;
}

FrameVisit::FrameVisit(const Spline& host, Spline& visitor) : m_visitor(visitor) {
    const Matrix3d& own = visitor.Transform;
    // Equal frames are left alone, so that a round trip through them is exact.
    if (&host == &visitor || sameMatrix(own, host.Transform))
        return;
    m_back = host.Transform * inverse(own);
    // Points go out through the visitor's own Transform, then in through the inverse of the
    // host's. With shifts of 5 and 2 along x, a knot at 1 moves to 4, and m_back takes it back by
    // 3.
    visitor.transform(own * inverse(host.Transform));
    visitor.updateLengths();
    m_moved = true;
}

void FrameVisit::leave() {
    if (!m_moved)
        return;
    // Cleared first, so the destructor does not apply m_back again after an explicit leave().
    m_moved = false;
    m_visitor.transform(m_back);
    m_visitor.updateLengths();
}

bool areCombinable(const Spline& a, const Spline& b) {
    return &a != &b && a.Closed && b.Closed && a.count() > 2 && b.count() > 2 &&
           isInvertible(a.Transform) && isInvertible(b.Transform);
}

Spline copyKeepingIndices(const Spline& source) {
    Spline copy;
    for (int i = 0; i < source.count(); ++i)
        copy.insertKnotPointer(std::make_unique<Knot>(source.knot(i)));
    copy.copyAttributes(source);
    return copy;
}

bool recordsIndexKnots(const IntersectionList& list, const Spline& first, const Spline& second) {
    // An empty list passes, so a minimum number of crossings is for the caller to check.
    for (const Intersection& hit : list) {
        if (hit.knot1 < 0 || hit.knot1 >= first.count() || hit.knot2 < 0 ||
            hit.knot2 >= second.count())
            return false;
    }
    return true;
}

bool Spline::intersectWith(Spline& other, double tolerance) {
    return combine(other, false, tolerance);
}

bool Spline::uniteWith(Spline& other, double tolerance) {
    return combine(other, true, tolerance);
}

// Takes the knots out of source instead of copying them, so source can serve as a backup only
// once.
void Spline::restoreFrom(Spline& source) {
    m_knots = std::move(source.m_knots);
    copyAttributes(source);
}
