/*
 * Records each knot's address, point and handles, then restores them in one forward pass that
 * compares each knot only with the next recorded one.
 */
#include "geometry/spline/knot_places.h"

#include "geometry/spline/spline.h"

KnotPlaces::KnotPlaces(const Spline& s) {
    m_places.reserve(static_cast<std::size_t>(s.count()));
    for (int i = 0; i < s.count(); ++i) {
        const Knot& k = s.knot(i);
        m_places.push_back({&k, k.point, k.inVec, k.outVec});
    }
}

void KnotPlaces::putBack(Spline& s) const {
    std::size_t next = 0;
    for (int i = 0; i < s.count();) {
        Knot& k = s.knot(i);
        // Once every recorded knot is matched, the bound check sends any trailing knots to
        // removal.
        if (next < m_places.size() && &k == m_places[next].knot) {
            const Place& place = m_places[next++];
            k.point = place.point;
            k.inVec = place.inVec;
            k.outVec = place.outVec;
            ++i;
        } else {
            // The index stays put because the following knot moves into it: with A, new, B, index
            // 1 is removed and then holds B.
            s.removeKnot(i);
        }
    }
}
