// rtg of releases from 22000 on, which also takes a smallest angle.
#include "extensions/primitives/later_retriangulation.h"
#include "plugin/conventions.h"
#include "plugin/primitives.h"

namespace {

Name* const n_retriangulationAngle = Name::intern(KT("angle"));

}  // namespace

namespace later {

Value* rtgWithAngle_cf(Value** arg_list, int count) {
    Value* angleValue = keyArg(arg_list, count, n_retriangulationAngle, &undefined);
    const float angle = angleValue == &undefined ? 0.0f : angleValue->to_float();
    return retriangulateNodeValue(arg_list, count, angle);
}

}  // namespace later
