// The base of shapes (outlines made of splines).
#pragma once

#include "host/scene/bezier_shape.h"
#include "host/scene/object.h"
#include "host/scene/poly_shape.h"

class ShapeObject : public Object {
  public:
    SClass_ID SuperClassID() const override { return SHAPE_SUPER_CLASS; }
    // The shape's splines at time t flattened to poly lines in the object's
    // own coordinates, one line per spline in spline order (see
    // BezierShape::MakePolyShape for `steps` and `optimize`).
    void MakePolyShape(TimeValue t, PolyShape& out, int steps, bool optimize);
    // Number of splines.
    virtual int NumberOfCurves() const = 0;

    // Whether the viewports show the shape's render mesh. Only a shape that
    // shows it converts to an editable mesh: a wall of `renderThickness`
    // standing on every spline, flattened with kRenderSteps steps, along the
    // object's Z axis: two triangles per flattened segment, facing right of
    // the spline's direction seen from +Z (outwards on an anticlockwise
    // closed spline).
    bool GetDispRenderMesh() const { return displayRenderMesh_; }
    void SetDispRenderMesh(bool display) { displayRenderMesh_ = display; }
    float renderThickness = 1.0f;
    static constexpr int kRenderSteps = 4;

  protected:
    // The shape's Bezier splines in object coordinates.
    virtual BezierShape bezierSplines() const = 0;
    bool convertibleTo(Class_ID id) const override;
    std::unique_ptr<Object> convertedTo(Class_ID id) const override;

  private:
    bool displayRenderMesh_ = false;
};
