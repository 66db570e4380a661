// The later builds' reading of Illustrator EPS paths: the same drawing
// operators, knots merged by distance (the later addPoint and insertKnot),
// folded subpaths closed by Spline::close and handles on their point by
// distance.
#include "geometry/formats/eps_paths.h"
#include "geometry/formats/eps_subpaths.h"
#include "geometry/math/point_tolerances.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
bool onPoint(const Point3d& handle, const Point3d& point) {
    return (handle - point).length() < Tolerance::kSamePoint;
}

void close(Spline& spline) {
    spline.close();
}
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
    kept.finish(*this, std::move(spline), close, onPoint);
}
