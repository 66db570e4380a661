/*
 * Sorts a node's evaluated object into non-geometry, other geometry or editable poly, with poly
 * set only for the last.
 */
#include "plugin/poly_access.h"

NodePoly evalNodePoly(INode* node, TimeValue t) {
    NodePoly result;
    Object* object = node->EvalWorldState(t).obj;
    if (!object || object->SuperClassID() != GEOMETRIC_SUPER_CLASS)
        return result;
    result.geometric = true;
    if (object->ClassID() == polyObjectClassID)
        result.poly = static_cast<PolyObject*>(object);
    return result;
}
