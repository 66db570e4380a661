// The host's 2D points: Point2 in single precision (script values, screen
// positions) and IPoint2 in whole pixels.
#pragma once

class Point2 {
  public:
    float x = 0.0f, y = 0.0f;

    constexpr Point2() = default;
    constexpr Point2(float x, float y) : x(x), y(y) {}
    bool operator==(const Point2& p) const { return x == p.x && y == p.y; }
    bool operator!=(const Point2& p) const { return !(*this == p); }
};

class IPoint2 {
  public:
    int x = 0, y = 0;

    constexpr IPoint2() = default;
    constexpr IPoint2(int x, int y) : x(x), y(y) {}
};
