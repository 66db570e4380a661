// The later builds' shared knots at the crossings of a Shape's splines: the
// crossing search inserts them itself.
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// Splines that take no part: removed, unpainted and fixed ones.
constexpr int kLeftOut = Flag::Removed | Flag::NotPainted | Flag::Fixed;
}  // namespace

void Shape::insertIntersectionKnots(double tolerance, double angle) {
    deleteRouteNodes();
    for (int a = 0; a < count(); ++a) {
        Spline& first = *spline(a);
        if (first.hasFlag(kLeftOut))
            continue;
        for (int b = a + 1; b < count(); ++b) {
            Spline& second = *spline(b);
            if (!second.hasFlag(kLeftOut))
                first.intersect(second, true, tolerance, angle);
        }
    }
}
