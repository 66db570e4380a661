// A parametric circle in the XY plane around the object's origin: a shape
// that is not an editable spline but converts to one.
#pragma once

#include "host/scene/shape_object.h"

class CircleShape : public ShapeObject {
  public:
    explicit CircleShape(float radius) : radius(radius) {}

    Class_ID ClassID() const override { return circleShapeClassID; }
    Text DefaultNodeName() const override { return KT("Circle"); }
    int NumberOfCurves() const override { return 1; }
    // One closed spline of four Bezier knots at angles 0, 90, 180 and 270
    // degrees, starting on +X and running anticlockwise.
    BezierShape bezierShape() const;

    float radius;

  protected:
    BezierShape bezierSplines() const override { return bezierShape(); }
    // Converts to an editable spline (and, as every shape, to a mesh when it
    // shows its render mesh).
    bool convertibleTo(Class_ID id) const override;
    std::unique_ptr<Object> convertedTo(Class_ID id) const override;
};
