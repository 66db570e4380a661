// The first builds weld only editable meshes on collapse, whatever the
// threshold.
#include "plugin/collapse_forms.h"

bool acceptsWeldThreshold(float) {
    return true;
}

void weldCollapsedPoly(MNMesh&, float) {}
