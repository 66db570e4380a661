// A library of materials and textures: each held (shared) once, in the order
// added. The scene has one (Interface::GetSceneMtls).
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "host/scene/mtl.h"

class MtlBaseLib {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    // The entry at index i, or null outside 0 .. Count() - 1.
    MtlBase* operator[](int i) const {
        return i >= 0 && i < Count() ? items_[static_cast<size_t>(i)].get() : nullptr;
    }
    // Adds `material` when it is not there yet; returns its index, or -1 for null.
    int Add(MtlBase* material) {
        if (!material)
            return -1;
        const auto it = std::find_if(items_.begin(), items_.end(), [material](const auto& item) {
            return item.get() == material;
        });
        if (it != items_.end())
            return static_cast<int>(it - items_.begin());
        items_.push_back(sharedMtl(material));
        return Count() - 1;
    }
    // Empties the library (stand-in: a new scene).
    void clear() { items_.clear(); }

  private:
    std::vector<std::shared_ptr<MtlBase>> items_;
};
