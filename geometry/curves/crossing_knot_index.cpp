#include "geometry/curves/crossing_knot_index.h"

#include <algorithm>
#include <iterator>
#include <limits>

CrossingKnotIndex::CrossingKnotIndex(const IntersectionList& list, bool second) {
    for (int i = 0; i < list.size(); ++i) {
        m_knotOf.push_back(list[i].knot(second));
        m_records.emplace_back(m_knotOf.back(), i);
    }
    // By knot, and on one knot the first record first, which is kept.
    std::sort(m_records.begin(), m_records.end());
    m_records.erase(std::unique(m_records.begin(), m_records.end(),
                                [](const auto& a, const auto& b) { return a.first == b.first; }),
                    m_records.end());
}

int CrossingKnotIndex::next(int index, bool forward) const {
    if (index < 0 || index >= static_cast<int>(m_knotOf.size()))
        return -1;
    const int knot = m_knotOf[static_cast<size_t>(index)];
    // Past the last knot carrying a record the walk turns round to the
    // first (backwards: before the first, to the last), after a full turn
    // the record's own knot.
    if (forward) {
        const auto after = std::upper_bound(m_records.begin(), m_records.end(),
                                            std::make_pair(knot, std::numeric_limits<int>::max()));
        return after == m_records.end() ? m_records.front().second : after->second;
    }
    const auto at = std::lower_bound(m_records.begin(), m_records.end(),
                                     std::make_pair(knot, std::numeric_limits<int>::min()));
    return at == m_records.begin() ? m_records.back().second : std::prev(at)->second;
}
