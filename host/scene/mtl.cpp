/*
 * Keeps the slots through which materials and textures share their children, and keeps that graph
 * free of loops. Both setters ask the incoming child whether it already reaches this object; the
 * search goes down texture slots, then through a virtual hook into sub-material slots.
 */
#include "host/scene/mtl.h"

#include <algorithm>

namespace {

template <class T>
bool inRange(const std::vector<T>& slotList, int i) {
    return i >= 0 && static_cast<size_t>(i) < slotList.size();
}

size_t slotCount(int n) {
    // Clamped because a negative count such as -1 would convert to a huge size_t and make the
    // resize throw.
    return static_cast<size_t>(std::max(n, 0));
}

}  // namespace

Texmap* MtlBase::GetSubTexmap(int i) const {
    return inRange(subTexmaps_, i) ? subTexmaps_[static_cast<size_t>(i)].get() : nullptr;
}

void MtlBase::SetSubTexmap(int i, Texmap* map) {
    // Walks go down through the slots; a loop would make them endless.
    if (!inRange(subTexmaps_, i) || (map && map->contains(this)))
        return;
    subTexmaps_[static_cast<size_t>(i)] = sharedMtl(map);
}

bool MtlBase::contains(const MtlBase* other) const {
    // Counting itself as contained makes the setters refuse to put an object into its own slot.
    if (other == this)
        return true;
    for (const auto& map : subTexmaps_) {
        if (map && map->contains(other))
            return true;
    }
    return subMaterialsContain(other);
}

void MtlBase::setNumSubTexmaps(int n) {
    subTexmaps_.resize(slotCount(n));
}

Mtl* Mtl::GetSubMtl(int i) const {
    return inRange(subMtls_, i) ? subMtls_[static_cast<size_t>(i)].get() : nullptr;
}

void Mtl::SetSubMtl(int i, Mtl* material) {
    if (!inRange(subMtls_, i) || (material && material->contains(this)))
        return;
    subMtls_[static_cast<size_t>(i)] = sharedMtl(material);
}

void Mtl::setNumSubMtls(int n) {
    // Shrinking releases the shared ownership held by the dropped slots.
    subMtls_.resize(slotCount(n));
}

bool Mtl::subMaterialsContain(const MtlBase* other) const {
    for (const auto& material : subMtls_) {
        if (material && material->contains(other))
            return true;
    }
    return false;
}
