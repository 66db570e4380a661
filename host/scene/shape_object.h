// The base of shapes (outlines made of splines).
#pragma once

#include "host/scene/object.h"
#include "host/scene/poly_shape.h"

class ShapeObject : public Object {
  public:
    SClass_ID SuperClassID() const override { return SHAPE_SUPER_CLASS; }
    // The shape's splines at time t flattened to poly lines in the object's
    // own coordinates, one line per spline in spline order (see
    // BezierShape::MakePolyShape for `steps` and `optimize`).
    virtual void MakePolyShape(TimeValue t, PolyShape& out, int steps, bool optimize) = 0;
    // Number of splines.
    virtual int NumberOfCurves() const = 0;
};
