// Releases 16000 to 21000 move a collapsed shape as it is: knot types and
// directions stay.
#include "plugin/collapse_forms.h"

void moveShapeToPivot(BezierShape& shape, const Matrix3& toPivot) {
    shape.Transform(toPivot);
    shape.UpdateSels();
}
