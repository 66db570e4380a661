// Lists of owned items (std::vector<std::unique_ptr<T>>) as the airport
// document and its runways keep them: found, taken out and emptied by the
// item's address.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "geometry/math/custom_flag.h"

template <class T>
typename std::vector<std::unique_ptr<T>>::iterator findOwned(std::vector<std::unique_ptr<T>>& list,
                                                             const T* item) {
    return std::find_if(list.begin(), list.end(),
                        [item](const std::unique_ptr<T>& held) { return held.get() == item; });
}

// Takes `item` out of the list and hands it over; null when the list does
// not hold it (null included).
template <class T>
std::unique_ptr<T> takeOwned(std::vector<std::unique_ptr<T>>& list, const T* item) {
    const auto found = findOwned(list, item);
    if (found == list.end())
        return nullptr;
    std::unique_ptr<T> taken = std::move(*found);
    list.erase(found);
    return taken;
}

// Deletes the items front to back, each slot emptied before its item is
// destroyed (so nothing the destructor reaches finds it half gone), then
// empties the list.
template <class T>
void clearOwned(std::vector<std::unique_ptr<T>>& list) {
    for (std::unique_ptr<T>& slot : list) {
        std::unique_ptr<T> item = std::move(slot);
        item.reset();
    }
    list.clear();
}

// Appends a copy of every item of `from` not flagged Removed to `to`.
template <class T>
void copyKept(const std::vector<std::unique_ptr<T>>& from, std::vector<std::unique_ptr<T>>& to) {
    for (const std::unique_ptr<T>& item : from) {
        if (!item->hasFlag(Flag::Removed))
            to.push_back(std::make_unique<T>(*item));
    }
}
