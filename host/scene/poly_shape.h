// A shape flattened to poly lines: what shapes give the primitives that test
// points against outlines.
#pragma once

#include <vector>

#include "host/math/point3.h"

struct PolyPt {
    Point3 p;
};

// An open or closed line through points; a closed line does not repeat its
// first point at the end.
class PolyLine {
  public:
    std::vector<PolyPt> pts;
    bool closed = false;

    int numPts() const { return static_cast<int>(pts.size()); }
    bool IsClosed() const { return closed; }
    const PolyPt& operator[](int i) const { return pts.at(static_cast<size_t>(i)); }
};

class PolyShape {
  public:
    std::vector<PolyLine> lines;

    int numLines() const { return static_cast<int>(lines.size()); }
};
