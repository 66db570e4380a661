// The host's script array.
#pragma once

#include <vector>

#include "host/script/value.h"

class Array : public Value {
public:
    // An empty array with room for `initialCapacity` elements.
    explicit Array(int initialCapacity = 0);
    const TextChar* className() const override { return KT("Array"); }
    Text describe() const override;
    // The printed form cut after `maxLength` characters and then ended with
    // "...": the walk stops there, so an array that holds itself many times
    // over (each level twice the one below) prints in bounded time and memory.
    Text describeUpTo(size_t maxLength) const;
    bool is_collection() override { return true; }
    // Builds a Point3 table of every element; an element that is not a Point3
    // throws ConversionError("Point3") and leaves `out` without a table.
    void to_fpvalue(FPValue& out, FPType type) override;
    void gcTrace() override;

    // Keeps the value as the last element. Growth is not a collected
    // allocation. Throws RuntimeError for a value the collector reclaimed.
    Value* append(Value* value);
    int size() const { return static_cast<int>(items_.size()); }
    Value* operator[](int i) const { return items_[static_cast<size_t>(i)]; }

private:
    std::vector<Value*> items_;
};
