// The later builds' reading of Illustrator EPS paths: the same drawing
// operators, knots merged by distance (the later addPoint and insertKnot),
// subpaths closed by Spline::close and handles on their point by distance.
#include "geometry/eps_paths.h"
#include "geometry/eps_subpaths.h"
#include "geometry/shape.h"
#include "geometry/spline.h"

namespace {
// A handle closer than this to its point lies on it.
constexpr double kOnPoint = 1e-10;
}  // namespace

bool Shape::loadEps(const QString& path) {
    // The Shape's splines, indexed once for the whole file.
    EpsSubpaths kept(*this);
    return readEpsPaths(path, [&](std::unique_ptr<Spline> spline) {
        finishImportedSpline(std::move(spline), kept);
    });
}

void Shape::finishImportedSpline(std::unique_ptr<Spline> spline) {
    EpsSubpaths kept(*this);
    finishImportedSpline(std::move(spline), kept);
}

void Shape::finishImportedSpline(std::unique_ptr<Spline> spline, EpsSubpaths& kept) {
    if (!spline || spline->count() < 2) {
        return;
    }
    if (foldClosingKnot(*spline)) {
        if (spline->count() < 2) {
            return;
        }
        spline->close();
    }
    for (int i = 0; i < spline->count(); ++i) {
        Knot& knot = spline->knot(i);
        knot.type =
            epsKnotType(knot, knot.inHandleLength() < kOnPoint, knot.outHandleLength() < kOnPoint);
    }
    kept.keep(*this, std::move(spline));
}
