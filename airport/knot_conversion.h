// Carrying a knot between coordinate systems (degrees and local metres, or
// one origin's metres and another's).
#pragma once

#include "geometry/curves/knot.h"

// Converts the knot's point, and its handles unless it is a corner (whose
// handles then sit on its point), each keeping its own z.
template <class Convert>
void convertKnot(Knot& knot, const Convert& convert) {
    knot.point = convert(knot.point);
    if (knot.type == Knot::Corner) {
        knot.outVec = knot.point;
        knot.inVec = knot.outVec;
    } else {
        knot.inVec = convert(knot.inVec);
        knot.outVec = convert(knot.outVec);
    }
}
