// A fixed-size array of bits: the selections of meshes and shapes.
#pragma once

#include <utility>
#include <vector>

class BitArray {
  public:
    // `size` bits, all clear.
    explicit BitArray(int size = 0);
    // Takes the bits as they are: a selection worked out in a plain vector is
    // handed over whole instead of bit by bit through checked calls.
    explicit BitArray(std::vector<bool> bits) : bits_(std::move(bits)) {}

    int GetSize() const { return static_cast<int>(bits_.size()); }
    // Resizes; with `keep` the bits below the new size keep their values, new
    // bits are clear. A negative size gives an empty array.
    void SetSize(int size, bool keep = true);

    // Bit access; an index outside 0 .. GetSize() - 1 throws std::out_of_range.
    bool operator[](int i) const;
    void Set(int i, bool value = true);
    void Clear(int i) { Set(i, false); }

    void SetAll();
    void ClearAll();
    // Number of set bits.
    int NumberSet() const;
    bool operator==(const BitArray& other) const { return bits_ == other.bits_; }
    bool operator!=(const BitArray& other) const { return bits_ != other.bits_; }

  private:
    std::vector<bool> bits_;
};
