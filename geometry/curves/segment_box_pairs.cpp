/*
 * Finds overlapping boxes with a sweep along x. Entries are sorted by left edge, and each box is
 * compared with the still active boxes of the other list, or of its own list with self, before it
 * becomes active itself. Entries and active lists hold pointers into the caller's vectors, which
 * must stay unchanged during the call.
 */
#include "geometry/curves/segment_box_pairs.h"

#include <algorithm>
#include <cmath>

namespace {
bool hasNaN(const PlanBox& b) {
    return std::isnan(b.x0) || std::isnan(b.y0) || std::isnan(b.x1) || std::isnan(b.y1);
}

struct Entry {
    double x0;  // the box's, held here so that sorting reads no other memory
    const PlanBox* box;
    int set;  // 0 for the first list, 1 for the second
};

// Drops the boxes that end left of `box` from `active` and reports the others
// that overlap `box` in y.
template <class Report>
void meetActive(std::vector<const PlanBox*>& active, const PlanBox& box, Report report) {
    for (std::size_t k = 0; k < active.size();) {
        const PlanBox* other = active[k];
        // Boxes arrive by rising x0, so one that ends left of this box cannot meet a later one
        // either. The strict comparison keeps touching boxes: one ending at 5 survives a box
        // starting at 5 and is dropped by one starting at 6.
        if (other->x1 < box.x0) {
            // The last entry fills the gap, so k stays put to test it next; the order of the
            // active list does not matter.
            active[k] = active.back();
            active.pop_back();
            continue;
        }
        if (other->y0 <= box.y1 && box.y0 <= other->y1)
            report(*other);
        ++k;
    }
}
}  // namespace

PlanBox planBoxOf(const BezierSegment& s, double margin, int index) {
    const Point3d points[4] = {s.p0, s.c0, s.c1, s.p1};
    PlanBox box{points[0].x, points[0].y, points[0].x, points[0].y, index};
    for (const Point3d& p : points) {
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
    }
    box.x0 -= margin;
    box.y0 -= margin;
    box.x1 += margin;
    box.y1 += margin;
    return box;
}

std::vector<std::pair<int, int>> overlappingBoxPairs(const std::vector<PlanBox>& first,
                                                     const std::vector<PlanBox>& second,
                                                     bool self) {
    std::vector<Entry> entries;
    entries.reserve(first.size() + (self ? 0 : second.size()));
    for (const PlanBox& b : first) {
        // A NaN left edge would break the strict ordering that std::sort requires.
        if (!hasNaN(b))
            entries.push_back({b.x0, &b, 0});
    }
    if (!self) {
        for (const PlanBox& b : second) {
            if (!hasNaN(b))
                entries.push_back({b.x0, &b, 1});
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.x0 < b.x0; });

    std::vector<std::pair<int, int>> pairs;
    std::vector<const PlanBox*> active[2];
    for (const Entry& e : entries) {
        const int otherSet = self ? 0 : 1 - e.set;
        meetActive(active[otherSet], *e.box, [&](const PlanBox& other) {
            // Arrival follows x, not index, so the two indices are put in order here.
            if (self)
                pairs.emplace_back(std::min(e.box->index, other.index),
                                   std::max(e.box->index, other.index));
            else if (e.set == 0)
                pairs.emplace_back(e.box->index, other.index);
            else
                pairs.emplace_back(other.index, e.box->index);
        });
        // Added only after the test, so with self a box never meets itself and each pair is found
        // once, when its later box arrives. Equal left edges may arrive in either order without
        // losing the pair.
        active[e.set].push_back(e.box);
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}
