// A colour of three float components, each 0 .. 1 for a displayable colour.
#pragma once

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b) : r(r), g(g), b(b) {}
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b; }
};
