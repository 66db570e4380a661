// The point size of a text painted in item units under a view transform, so
// that it keeps about the same size on screen while the view zooms out and
// never shrinks below legibility while it zooms in.
#pragma once

// Above this a font engine only spends time and memory on outlines far
// larger than any screen.
constexpr double kMaxLabelPointSize = 10000.0;

// size / viewScale, limited to at most `size`, then to at least 3 and at most
// kMaxLabelPointSize, and truncated to an int. viewScale is the length of the
// view transform's X row, so a view of scale 0 gives `size`. A NaN quotient
// (from a NaN size or scale) gives 3 rather than reaching the int
// conversion, whose result would be undefined.
inline int labelPointSize(double size, double viewScale) {
    double d = size / viewScale;
    if (d > size)
        d = size;
    if (!(d >= 3.0))  // NaN fails every comparison
        return 3;
    if (d > kMaxLabelPointSize)
        d = kMaxLabelPointSize;
    return static_cast<int>(d);
}
