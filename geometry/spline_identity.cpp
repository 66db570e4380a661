/*
 * Gives objects integer ids on demand and finds them again by id through one map shared by the
 * process. An id is assigned at the first call of id(), goes along with a moved object and loses
 * its pointer on destruction. The map holds plain pointers and owns none of the objects.
 */
#include "geometry/spline_identity.h"

#include <climits>
#include <map>

namespace {

using Registry = std::map<int, SplineIdentity*>;

// Never destroyed: splines held by other static objects may be destroyed
// after this file's statics, and their destructors still clear their entry.
Registry& registry() {
    static Registry* const instance = new Registry;
    return *instance;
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
    const auto entry = registry().find(m_id);
    if (entry != registry().end() && entry->second == &other) {
        entry->second = this;
    }
}

SplineIdentity::~SplineIdentity() {
    dropIdentity();
}

SplineIdentity* SplineIdentity::lookup(int id) {
    const Registry& r = registry();
    const auto entry = r.find(id);
    return entry == r.end() ? nullptr : entry->second;
}

void SplineIdentity::dropIdentity() {
    Registry& r = registry();
    const auto entry = r.find(m_id);
    if (entry != r.end() && entry->second == this) {
        // The key stays with a null pointer, so id() counts on from it: after ids 0 to 4, dropping
        // 4 still makes the next one 5.
        entry->second = nullptr;
    }
    m_id = -1;
}

void SplineIdentity::registerAs(int id) {
    dropIdentity();
    m_id = id;
    registry()[id] = this;
}
