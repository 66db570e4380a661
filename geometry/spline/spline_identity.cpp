#include "geometry/spline/spline_identity.h"

#include <climits>
#include <map>

namespace {

using Registry = std::map<int, SplineIdentity*>;

// Never destroyed: splines held by other static objects may be destroyed
// after this file's statics, and their destructors still clear their entry.
// Made by the first identifier given out, so that splines that never had one
// leave no registry behind (a plug-in unloaded by its host would otherwise
// drop the only pointer to it).
Registry* existing = nullptr;

Registry& registry() {
    if (!existing) {
        existing = new Registry;
    }
    return *existing;
}

}  // namespace

int SplineIdentity::id() {
    if (m_id != -1) {
        return m_id;
    }
    Registry& r = registry();
    const int largest = r.empty() ? -1 : r.rbegin()->first;
    if (largest == INT_MAX) {
        return -1;
    }
    registerAs(largest + 1);
    return m_id;
}

void SplineIdentity::clearRegistryForTests() {
    registry().clear();
}

SplineIdentity::SplineIdentity(SplineIdentity&& other) noexcept : m_id(other.m_id) {
    other.m_id = -1;
    if (!existing) {
        return;
    }
    const auto entry = existing->find(m_id);
    if (entry != existing->end() && entry->second == &other) {
        entry->second = this;
    }
}

SplineIdentity::~SplineIdentity() {
    dropIdentity();
}

SplineIdentity* SplineIdentity::lookup(int id) {
    if (!existing) {
        return nullptr;
    }
    const auto entry = existing->find(id);
    return entry == existing->end() ? nullptr : entry->second;
}

void SplineIdentity::dropIdentity() {
    if (existing) {
        const auto entry = existing->find(m_id);
        if (entry != existing->end() && entry->second == this) {
            entry->second = nullptr;
        }
    }
    m_id = -1;
}

void SplineIdentity::registerAs(int id) {
    dropIdentity();
    m_id = id;
    registry()[id] = this;
}
