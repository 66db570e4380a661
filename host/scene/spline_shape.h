// The editable spline object: a shape holding a BezierShape that scripts and
// primitives edit directly.
#pragma once

#include <memory>

#include "host/scene/class_directory.h"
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
    // The sub-object level is the shape's selection level: 1 vertex, 2
    // segment, 3 spline, 0 the object.
    int GetSubselState() const override;
    void SetSubSelState(int level) override;

    BezierShape shape;

  protected:
    BezierShape bezierSplines() const override { return shape; }
};

// The class descriptor that plug-ins make editable splines through.
class SplineShapeDescriptor : public ClassDesc {
  public:
    SplineShapeDescriptor();
    // A new empty editable spline for the caller to hand to a node;
    // `loading` (an object about to be read from a file) changes nothing here.
    std::unique_ptr<SplineShape> Create(bool loading = false) const;
};

const SplineShapeDescriptor* GetSplineShapeDescriptor();
