// Releases from 22000 on select and deselect by a shape's closed splines
// through the shared spline selection: every closed spline, selected or not,
// and the rest of the face selection kept.
#include "extensions/primitives/face_selection_by_spline.h"
#include "plugin/conventions.h"
#include "plugin/primitives.h"

namespace {

Value* bySplines(const TextChar* name, int set, Value** arg_list, int count) {
    checkArgCount(name, 2, arg_list, count);
    INode* meshNode = arg_list[0]->to_node();
    INode* shapeNode = arg_list[1]->to_node();
    return applyFaceSelectionBySpline(meshNode, shapeNode, set, false, true) ? &true_value
                                                                             : &false_value;
}

}  // namespace

namespace later {

Value* SelectFacesSpline_cf(Value** arg_list, int count) {
    return bySplines(KT("SelectFacesSpline"), 1, arg_list, count);
}

Value* DeSelectFacesSpline_cf(Value** arg_list, int count) {
    return bySplines(KT("DeSelectFacesSpline"), 0, arg_list, count);
}

}  // namespace later
