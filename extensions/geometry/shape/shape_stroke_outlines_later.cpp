// The later builds' stroke outlines: each spline's drawn stroke as the two
// offset curves bounding it, cut into dashes where it is dashed.
#include <cmath>

#include "extensions/geometry/spline/spline_dashes.h"
#include "geometry/curves/knot.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// Appends the offsets of `s` at +half and -half, each one that succeeds, as
// hairlines: the outline stands for the stroke's width already.
void addOffsets(Shape& target, Spline& s, double half, bool flat) {
    for (const double distance : {half, -half}) {
        auto outline = newPlainSpline();
        if (s.offset(distance, *outline, flat, 0.0)) {
            outline->thickness = -1.0;
            target.keepSpline(outline);
        }
    }
}

// The end of a dash as a parameter subSplineByParams takes: an open
// spline's last dash stops at its end; a Closed one's runs on past the
// start (the whole loop from `start` when the dash is longer than it).
double dashEnd(const DashInterval& dash, bool closed) {
    if (dash.end <= 1.0) {
        return dash.end;
    }
    return closed ? std::fmin(dash.end - 1.0, dash.start) : 1.0;
}

// The outlines of the dashes of `s`, measured along its 5-degree
// flattening; false, nothing added, when its pattern gives no dash.
bool addDashOutlines(Shape& target, const Spline& s, double half, bool flat) {
    Spline line(s);
    line.flatten(kPolylineAngle);
    const std::vector<DashInterval> dashes = dashIntervals(line, DashEnds::RunPast);
    for (const DashInterval& dash : dashes) {
        Spline piece = line.subSplineByParams(dash.start, dashEnd(dash, line.Closed));
        piece.Transform = line.Transform;
        piece.clearFlags(Flag::Dashed);
        piece.setKnotFlags(Flag::Selected, true);
        piece.setKnotType(Flag::Selected, Knot::Corner);
        piece.updateLengths();
        addOffsets(target, piece, half, flat);
    }
    return !dashes.empty();
}
}  // namespace

std::unique_ptr<Shape> Shape::strokeOutlines(bool flat, double threshold) const {
    auto outlines = std::make_unique<Shape>();
    // A copy, so that only splines of more than one knot with rebuilt caches
    // are outlined and this Shape stays as it is.
    const Shape source(*this);
    for (Spline* s : source.m_splines) {
        const double half = s->thickness / 2.0;
        if (threshold > half) {
            outlines->addSplineCopy(s);
            continue;
        }
        // A pattern without dashes (the readers' thickness -1 among them) is
        // stroked solid, as it is painted.
        if (!s->hasFlag(Flag::Dashed) || !addDashOutlines(*outlines, *s, half, flat)) {
            addOffsets(*outlines, *s, half, flat);
        }
    }
    if (outlines->isEmpty()) {
        return nullptr;
    }
    outlines->flags = flags;
    outlines->steps = steps;
    outlines->Transform = Transform;
    return outlines;
}
