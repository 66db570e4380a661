#include "host/scene/circle_shape.h"

#include "host/scene/spline_shape.h"

namespace {

// Handle length of a quarter circle of radius 1 drawn with one cubic Bezier
// segment whose midpoint lies on the circle: 4/3 * (sqrt(2) - 1).
constexpr float kFloatQuarterHandle = 0.5522847498f;

}  // namespace

BezierShape CircleShape::bezierShape() const {
    BezierShape shape;
    Spline3D* spline = shape.NewSpline();
    const Point3 axes[4] = {
        {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    for (int k = 0; k < 4; ++k) {
        const Point3 p = axes[k] * radius;
        const Point3 tangent = axes[(k + 1) % 4] * (radius * kFloatQuarterHandle);
        spline->AddKnot({KTYPE_BEZIER, p, p - tangent, p + tangent});
    }
    spline->SetClosed();
    return shape;
}

bool CircleShape::convertibleTo(Class_ID id) const {
    return id == splineShapeClassID || ShapeObject::convertibleTo(id);
}

std::unique_ptr<Object> CircleShape::convertedTo(Class_ID id) const {
    if (id != splineShapeClassID)
        return ShapeObject::convertedTo(id);
    return std::make_unique<SplineShape>(bezierShape());
}
