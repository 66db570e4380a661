// What materials and other editable scene parts share: telling whoever
// depends on them that they changed. The stand-in keeps no dependents; it
// counts the notices, so tests can see that a change was announced.
#pragma once

#include <climits>
#include <cstdint>

#include "host/scene/time_value.h"

// A span of animation time, both ends included.
struct Interval {
    TimeValue start;
    TimeValue end;
};
constexpr Interval FOREVER{INT_MIN, INT_MAX};

// Which parts of a thing changed, as bits; PART_ALL is every part.
using PartID = std::uint32_t;
constexpr PartID PART_ALL = 0xFFFFFFFFu;

// What a notice says; the scene only sends "changed".
using RefMessage = std::uint32_t;
constexpr RefMessage REFMSG_CHANGE = 1;

class ReferenceTarget {
  public:
    ReferenceTarget() = default;
    virtual ~ReferenceTarget() = default;
    ReferenceTarget(const ReferenceTarget&) = delete;
    ReferenceTarget& operator=(const ReferenceTarget&) = delete;

    // Tells the dependents that `parts` changed over `span`.
    void NotifyDependents(const Interval& span, PartID parts, RefMessage message);

    // How many change notices covering every part over all time were sent.
    int wholeChangeNotices() const { return wholeChangeNotices_; }

  private:
    int wholeChangeNotices_ = 0;
};
