// A collapsed shape rewritten knot by knot: open ends become corners without
// an outer pull, and every spline runs clockwise.
#include "plugin/collapse_forms.h"

namespace {

// Open ends of automatic or Bezier type become Bezier corners with their
// outer handle on the knot, so the end keeps no pull beyond the curve.
void cornerOpenEnd(Spline3D& spline, int k) {
    const int type = spline.GetKnotType(k);
    if (type != KTYPE_AUTO && type != KTYPE_BEZIER)
        return;
    spline.SetKnotType(k, KTYPE_BEZIER_CORNER);
    if (k == 0)
        spline.SetInVec(k, spline.GetKnotPoint(k));
    else
        spline.SetOutVec(k, spline.GetKnotPoint(k));
}

}  // namespace

void moveShapeToPivot(BezierShape& shape, const Matrix3& toPivot) {
    for (int s = 0; s < shape.SplineCount(); ++s) {
        Spline3D& spline = *shape.GetSpline(s);
        const int n = spline.KnotCount();
        for (int k = 0; k < n; ++k) {
            spline.SetKnotPoint(k, spline.GetKnotPoint(k) * toPivot);
            spline.SetInVec(k, spline.GetInVec(k) * toPivot);
            spline.SetOutVec(k, spline.GetOutVec(k) * toPivot);
            if (!spline.Closed() && (k == 0 || k == n - 1))
                cornerOpenEnd(spline, k);
        }
        if (!spline.IsClockWise())
            spline.Reverse();
        spline.ComputeBezPoints();
    }
    shape.UpdateSels();
}
