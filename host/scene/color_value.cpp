/*
 * Turns 0 .. 1 colours into script values of 0 .. 255, writes them as script text and checks that
 * a value is a colour.
 */
#include "host/scene/color_value.h"

#include <cmath>

#include "host/script/exceptions.h"
#include "host/script/values.h"

namespace {

Text component(float c) {
    // The 1e6 bound keeps the cast within int range. 128.0 gives "128", while 127.5 goes to
    // describeFloat.
    if (c == std::floor(c) && std::fabs(c) < 1e6f)
        return fromUtf8(std::to_string(static_cast<int>(c)));
    return describeFloat(c);
}

}  // namespace

ColorValue* ColorValue::fromColor(const Color& c) {
    return new ColorValue(c.r * 255.0f, c.g * 255.0f, c.b * 255.0f);
}

Text ColorValue::describe() const {
    return KT("(color ") + component(r) + KT(" ") + component(g) + KT(" ") + component(b) + KT(")");
}

ColorValue* toColorValue(Value* value) {
    if (auto* color = dynamic_cast<ColorValue*>(value))
        return color;
    throw ConversionError(value, KT("Color"));
}
