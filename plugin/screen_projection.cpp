#include "plugin/screen_projection.h"

#include <cmath>
#include <cstdint>

#include "plugin/conventions.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

bool toPixel(float value, int& out) {
    // 2^31 is exact in float: [-2^31, 2^31) truncates into the int range, and
    // the comparisons fail for NaN.
    constexpr float kIntLimitAsFloat = 2147483648.0f;
    if (!(value >= -kIntLimitAsFloat && value < kIntLimitAsFloat))
        return false;
    out = static_cast<int>(value);
    return true;
}

int worldToScreen(const Point3& p, int& x, int& y, float& distance, bool clip) {
    // Asked afresh on every call: the user may switch viewports between calls.
    ViewExp& view = GetCOREInterface()->GetActiveViewExp();
    RECT rect;
    if (!GetWindowRect(view.getGW()->getHWnd(), &rect))
        return 0;
    const float width = static_cast<float>(std::int64_t{rect.right} - rect.left);
    const float height = static_cast<float>(std::int64_t{rect.bottom} - rect.top);
    Matrix3 worldToView;
    view.GetAffineTM(worldToView);
    const Point3 q = p * worldToView;
    distance = Length(q);
    // The eye looks along -Z: a point in front of it has a negative depth.
    if (clip && q.z > 0.0f)
        return 0;
    if (q.z == 0.0f)
        return 0;
    const float scale = std::fabs((width * 0.5f) / std::tan(view.GetFOV() * 0.5f)) / q.z;
    int px = 0, py = 0;
    if (!toPixel(width * 0.5f - scale * q.x, px) || !toPixel(scale * q.y + height * 0.5f, py))
        return 0;
    if (clip && (px < 0 || py < 0 || px > width || py > height))
        return 0;
    x = px;
    y = py;
    return 1;
}

Value* WorldToScreen_cf(Value** arg_list, int count) {
    checkArgCount(KT("WorldToScreen"), 1, arg_list, count);
    const Point3 p = arg_list[0]->to_point3();
    int x = 0, y = 0;
    float distance = 0.0f;
    // Not clipped: points outside the window, or behind the eye (mirrored
    // through the window's centre), get their pixel all the same. Only a
    // point that has no pixel (at the eye's depth, or beyond the int range)
    // gives undefined.
    if (!worldToScreen(p, x, y, distance, false))
        return &undefined;
    return new Point3Value(Point3(static_cast<float>(x), static_cast<float>(y), 0.0f));
}
