// The first builds' reading of Illustrator EPS paths into splines.
#include <cmath>

#include "geometry/formats/eps_paths.h"
#include "geometry/formats/eps_subpaths.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// Handle coordinates within this of the point count as on it (1e-6 in
// single precision).
constexpr double kFloatOnPoint = 9.999999974752427e-7;

bool onPoint(const Point3d& handle, const Point3d& point) {
    return std::abs(handle.x - point.x) < kFloatOnPoint &&
           std::abs(handle.y - point.y) < kFloatOnPoint &&
           std::abs(handle.z - point.z) < kFloatOnPoint;
}

void setClosed(Spline& spline) {
    spline.setClosed(true);
}
}  // namespace

bool Shape::loadEps(const QString& path) {
    // The Shape's splines, indexed once for the whole file.
    EpsSubpaths kept(*this);
    return readEpsPaths(
        path, [&](std::unique_ptr<Spline> spline) { finishEpsSpline(std::move(spline), kept); });
}

void Shape::finishEpsSpline(std::unique_ptr<Spline> spline) {
    EpsSubpaths kept(*this);
    finishEpsSpline(std::move(spline), kept);
}

void Shape::finishEpsSpline(std::unique_ptr<Spline> spline, EpsSubpaths& kept) {
    kept.finish(*this, std::move(spline), setClosed, onPoint);
}
