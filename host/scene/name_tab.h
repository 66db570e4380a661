// A list of names, each held as its own copy, in the order added.
#pragma once

#include <vector>

#include "host/text/host_text.h"

class NameTab {
  public:
    // Appends a copy of `name`; returns its index.
    int AddName(TextView name) {
        names_.emplace_back(name);
        return Count() - 1;
    }
    // The index of the first name equal to `name` (compared exactly), or -1.
    int FindName(TextView name) const {
        for (int i = 0; i < Count(); ++i) {
            if (names_[static_cast<size_t>(i)] == name)
                return i;
        }
        return -1;
    }
    int Count() const { return static_cast<int>(names_.size()); }
    // The name at index i, for i in 0 .. Count() - 1.
    const TextChar* operator[](int i) const { return names_[static_cast<size_t>(i)].c_str(); }

  private:
    std::vector<Text> names_;
};
