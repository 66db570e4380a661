// Function-publishing value: the host's typed carrier for tables of values.
#pragma once

#include <vector>

#include "host/math/point3.h"

enum class FPType { Void, Point3Tab };

// Owns its table until Free() is called; callers must call Free() on every
// way out (there is deliberately no destructor that does it for them).
struct FPValue {
    FPType type = FPType::Void;
    std::vector<Point3>* p3_tab = nullptr;

    void Free();
};

// Calls FPValue::Free when the scope ends, also when an exception passes.
class FPValueGuard {
public:
    explicit FPValueGuard(FPValue& value) : value_(value) {}
    ~FPValueGuard() { value_.Free(); }
    FPValueGuard(const FPValueGuard&) = delete;
    FPValueGuard& operator=(const FPValueGuard&) = delete;

private:
    FPValue& value_;
};
