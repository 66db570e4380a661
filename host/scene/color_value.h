// The script value of a colour: red, green and blue from 0 to 255, as
// scripts give and read colours of bitmaps and materials.
#pragma once

#include "host/math/color.h"
#include "host/script/value.h"

class ColorValue : public Value {
  public:
    ColorValue(float r, float g, float b) : r(r), g(g), b(b) {}
    // A colour of 0 .. 1 components.
    static ColorValue* fromColor(const Color& c);

    const TextChar* className() const override { return KT("Color"); }
    // "(color 255 128 0)": whole components without decimals.
    Text describe() const override;
    // The colour in 0 .. 1 components.
    Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

    float r, g, b;
};

// The colour a value holds; anything else throws ConversionError("Color").
ColorValue* toColorValue(Value* value);
