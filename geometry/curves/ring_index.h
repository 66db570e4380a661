// Index arithmetic on the closed ring of a spline's n knots. Every result lies
// in [0, n) for n > 0, whatever (negative or out-of-range) index comes in, so
// walks over knots never index outside the list or overflow.
#pragma once

inline int wrapIndex(int i, int n) {
    const int r = i % n;
    return r < 0 ? r + n : r;
}
inline int nextIndex(int i, int n) {
    return wrapIndex(wrapIndex(i, n) + 1, n);
}
inline int previousIndex(int i, int n) {
    return wrapIndex(wrapIndex(i, n) - 1, n);
}
