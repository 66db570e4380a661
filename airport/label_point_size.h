// The point size of a text painted in item units under a view transform, so
// that it keeps about the same size on screen while the view zooms out and
// never shrinks below legibility while it zooms in.
#pragma once

#include <climits>
#include <cmath>

// size / viewScale, limited to at most `size` and then to at least 3, and
// truncated to an int. viewScale is the length of the view transform's X row.
// A NaN quotient (from a NaN size or scale) gives 3 rather than reaching the
// int conversion, whose result would be undefined; so does anything the
// limits would not bound otherwise. A quotient beyond INT_MAX gives INT_MAX.
inline int labelPointSize(double size, double viewScale) {
    double d = size / viewScale;
    if (d > size)
        d = size;
    if (!(d >= 3.0))  // NaN fails every comparison
        return 3;
    if (d >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(d);
}
