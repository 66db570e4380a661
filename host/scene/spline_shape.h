// The editable spline object: a shape holding a BezierShape that scripts and
// primitives edit directly.
#pragma once

#include "host/scene/shape_object.h"

class SplineShape : public ShapeObject {
  public:
    SplineShape() = default;
    explicit SplineShape(BezierShape shape) : shape(std::move(shape)) {}

    Class_ID ClassID() const override { return splineShapeClassID; }
    Text DefaultNodeName() const override { return KT("Shape"); }
    int NumberOfCurves() const override { return shape.SplineCount(); }
    BezierShape& GetShape() { return shape; }
    int TopSubselLevel() const override { return 3; }

    BezierShape shape;

  protected:
    BezierShape bezierSplines() const override { return shape; }
};
