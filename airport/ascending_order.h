// The order the airport lists sort by: ascending, NaN after every number.
// Sorts using it are stable, so equal keys keep the order they came in.
#pragma once

#include <cmath>

inline bool ascendingNanLast(double a, double b) {
    return a < b || (!std::isnan(a) && std::isnan(b));
}
