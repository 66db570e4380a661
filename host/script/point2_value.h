// The script's Point2 value, written [x, y] in scripts.
#pragma once

#include "host/math/point2.h"
#include "host/script/value.h"

class Point2Value : public Value {
  public:
    explicit Point2Value(const Point2& p) : p(p) {}
    const TextChar* className() const override { return KT("Point2"); }
    // "[x,y]", each number as the listener prints floats.
    Text describe() const override;
    Point2 to_point2() override { return p; }
    Point2 p;
};
