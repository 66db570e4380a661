/*
 * Sizes, reads and edits the bits; access to one bit checks its index first, while the whole-array
 * calls need no check and do nothing on an empty array.
 */
#include "host/scene/bit_array.h"

#include <algorithm>
#include <stdexcept>

BitArray::BitArray(int size) : bits_(static_cast<size_t>(std::max(size, 0)), false) {}

void BitArray::SetSize(int size, bool keep) {
    if (!keep)
        bits_.clear();
    // Without `keep` the array is already empty here, so every bit comes out clear; otherwise only
    // added positions are filled.
    bits_.resize(static_cast<size_t>(std::max(size, 0)), false);
}

bool BitArray::operator[](int i) const {
    if (i < 0 || i >= GetSize())
        throw std::out_of_range("BitArray index out of range");
    return bits_[static_cast<size_t>(i)];
}

void BitArray::Set(int i, bool value) {
    if (i < 0 || i >= GetSize())
        throw std::out_of_range("BitArray index out of range");
    bits_[static_cast<size_t>(i)] = value;
}

void BitArray::SetAll() {
    std::fill(bits_.begin(), bits_.end(), true);
}

void BitArray::ClearAll() {
    std::fill(bits_.begin(), bits_.end(), false);
}

int BitArray::NumberSet() const {
    return static_cast<int>(std::count(bits_.begin(), bits_.end(), true));
}
