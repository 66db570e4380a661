#include "host/scene/spline_shape.h"

#include "host/scene/interface.h"

void SplineShape::MakePolyShape(TimeValue t, PolyShape& out, int steps, bool optimize) {
    GetCOREInterface()->noteTime(t);
    shape.MakePolyShape(out, steps, optimize);
}
