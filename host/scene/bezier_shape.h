// The splines of an editable spline object, with their vertex, segment and
// spline selections and the level they are edited at.
#pragma once

#include <vector>

#include "host/math/matrix3.h"
#include "host/scene/bit_array.h"
#include "host/scene/poly_shape.h"
#include "host/scene/spline_3d.h"

// Selection levels of a shape, as bits: the whole object, splines, segments
// or vertices. An object's sub-object level 3, 2, 1 is the level 2, 4, 8.
constexpr int SHAPE_LEVEL_OBJECT = 1;
constexpr int SHAPE_LEVEL_SPLINE = 2;
constexpr int SHAPE_LEVEL_SEGMENT = 4;
constexpr int SHAPE_LEVEL_VERTEX = 8;

class BezierShape {
  public:
    // Back to a new shape: no splines, no selections, object level, 6 steps.
    void Init();

    int SplineCount() const { return static_cast<int>(splines_.size()); }
    // The spline at index i, or null outside 0 .. SplineCount() - 1. The
    // pointer is valid until a spline is added or deleted.
    Spline3D* GetSpline(int i);
    const Spline3D* GetSpline(int i) const;
    // Appends an empty open spline (unselected); returns it.
    Spline3D* NewSpline();
    // Removes the spline and its selection bit; an index out of range does nothing.
    void DeleteSpline(int i);

    // Whole-spline selection: bit i for spline i. NewSpline and DeleteSpline
    // keep its size; UpdateSels brings it back to the spline count after the
    // splines were changed otherwise.
    BitArray splineSel;
    // Per spline: the vertex selection, three bits per knot (3k the in
    // handle, 3k + 1 the knot, 3k + 2 the out handle), and the segment
    // selection, one bit per segment. NewSpline and DeleteSpline keep one
    // entry per spline; UpdateSels also sizes each entry to its spline's
    // knots and segments, keeping the bits that stay.
    std::vector<BitArray> vertSel;
    std::vector<BitArray> segSel;
    // The `save` argument is taken for the host's form of the call; the
    // scene keeps no undo record of selections.
    void UpdateSels(bool save = false);
    // The level the selections are edited at (SHAPE_LEVEL_...).
    int selLevel = SHAPE_LEVEL_OBJECT;
    // Tells the shape its geometry changed. The scene caches no flattened
    // or bounding geometry, so there is nothing to drop.
    void InvalidateGeomCache() {}

    // Moves every knot point and both handles of every spline by tm; knot
    // types, closed flags and selections stay.
    void Transform(const Matrix3& tm);

    // Interpolation steps between knots that flattening the shape for the
    // viewports uses (see MakePolyShape); a new shape has 6.
    int steps = 6;

    // Flattens every spline, in order, to one poly line with the spline's
    // closed flag: its knot points, and between neighbouring knots `steps`
    // points at equal parameter steps of the segment's curve (none with
    // steps 0, so the line runs through the knot points only). With
    // `optimize`, straight segments get no points between their knots. A
    // negative step count counts as 0.
    void MakePolyShape(PolyShape& out, int steps, bool optimize) const;

  private:
    std::vector<Spline3D> splines_;
};
