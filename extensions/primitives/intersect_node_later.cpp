// IntersectNode of releases from 22000 on: a face seen from behind, or met
// behind the ray origin, is no hit.
#include "plugin/primitives.h"

namespace later {

Value* IntersectNode_cf(Value** arg_list, int count) {
    return intersectNodeValue(arg_list, count, true);
}

}  // namespace later
