/*
 * Maps the numeric sub-object level to the shape's stored selection level and back through one
 * table, and supplies the shared descriptor that makes empty editable splines.
 */
#include "host/scene/spline_shape.h"

namespace {

// Selection levels by sub-object level 0 .. 3.
constexpr int kLevels[] = {SHAPE_LEVEL_OBJECT, SHAPE_LEVEL_VERTEX, SHAPE_LEVEL_SEGMENT,
                           SHAPE_LEVEL_SPLINE};

}  // namespace

int SplineShape::GetSubselState() const {
    // Level 0 is not searched because it is the fallback: a selLevel matching none of levels 1 ..
    // 3 reads as 0.
    for (int level = 1; level <= TopSubselLevel(); ++level) {
        if (shape.selLevel == kLevels[level])
            return level;
    }
    return 0;
}

void SplineShape::SetSubSelState(int level) {
    if (level >= 0 && level <= TopSubselLevel())
        shape.selLevel = kLevels[level];
}

SplineShapeDescriptor::SplineShapeDescriptor()
    : ClassDesc(SHAPE_SUPER_CLASS, splineShapeClassID, Text(KT("Editable Spline"))) {}

std::unique_ptr<SplineShape> SplineShapeDescriptor::Create(bool) const {
    return std::make_unique<SplineShape>();
}

const SplineShapeDescriptor* GetSplineShapeDescriptor() {
    static const SplineShapeDescriptor descriptor;
    return &descriptor;
}
