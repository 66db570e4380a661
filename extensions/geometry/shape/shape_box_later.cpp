// The later builds' box of a Shape's knot points.
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

void Shape::boundingBox(Point3d& min, Point3d& max, bool local) const {
    min = max = Point3d();
    bool empty = true;
    for (const Spline* s : m_splines) {
        // Every point through both frames, so that a turned Shape gets the
        // box of its geometry rather than two turned corners.
        const Matrix3d frame = local ? s->Transform : s->Transform * Transform;
        for (int i = 0; i < s->count(); ++i) {
            const Point3d p = s->knotPoint(i) * frame;
            if (empty) {
                min = max = p;
                empty = false;
            } else {
                ::extendBox(p, min, max);
            }
        }
    }
}
