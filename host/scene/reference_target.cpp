/*
 * Counts change notices that cover all parts and all time; others leave no trace.
 */
#include "host/scene/reference_target.h"

void ReferenceTarget::NotifyDependents(const Interval& span, PartID parts, RefMessage message) {
    if (message == REFMSG_CHANGE && parts == PART_ALL && span.start == FOREVER.start &&
        span.end == FOREVER.end)
        ++wholeChangeNotices_;
}
