// The runner's node built-ins: hiding, the wire colour, the object
// transform, reading a mesh or poly node's vertices, faces and material ids
// in world terms, and the active viewport.
#include <QString>
#include <cmath>

#include "geometry/math/angles.h"
#include "host/interp/builtin_args.h"
#include "host/interp/script_builtins.h"
#include "host/scene/color_value.h"
#include "host/scene/interface.h"
#include "host/scene/poly_object.h"
#include "host/scene/tri_object.h"
#include "host/script/array_result.h"

namespace {

Value* setHidden(const TextChar* name, bool hidden, Value** arg_list, int count) {
    checkBuiltinArgs(name, 1, arg_list, count);
    arg_list[0]->to_node()->Hide(hidden);
    return &ok;
}

Value* hide_cf(Value** arg_list, int count) {
    return setHidden(KT("hide"), true, arg_list, count);
}

Value* unhide_cf(Value** arg_list, int count) {
    return setHidden(KT("unhide"), false, arg_list, count);
}

// getWireColor node: the wire colour, components 0 .. 255.
Value* getWireColor_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("getWireColor"), 1, arg_list, count);
    const DWORD word = arg_list[0]->to_node()->GetWireColor();
    return new ColorValue(static_cast<float>(word & 0xFF), static_cast<float>(word >> 8 & 0xFF),
                          static_cast<float>(word >> 16 & 0xFF));
}

// setWireColor node colour: components rounded to whole numbers 0 .. 255.
Value* setWireColor_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("setWireColor"), 2, arg_list, count);
    INode* node = arg_list[0]->to_node();
    const ColorValue* color = toColorValue(arg_list[1]);
    DWORD word = 0;
    int shift = 0;
    for (float component : {color->r, color->g, color->b}) {
        const float rounded = std::round(component);
        if (!(rounded >= 0.0f && rounded <= 255.0f))
            throw RuntimeError(KT("setWireColor: colour components run from 0 to 255, got:"),
                               arg_list[1]);
        word |= static_cast<DWORD>(rounded) << shift;
        shift += 8;
    }
    node->SetWireColor(word);
    return &ok;
}

// A node's editable mesh or poly and a 0-based index read from a script's
// number from 1; anything else is refused with the built-in's name.
struct Element {
    INode* node;
    TriObject* tri;
    PolyObject* poly;
    int index;
};

Element elementOf(const TextChar* name, const TextChar* what, Value** arg_list) {
    INode* node = arg_list[0]->to_node();
    Object* object = node->GetObjectRef();
    auto* tri = dynamic_cast<TriObject*>(object);
    auto* poly = dynamic_cast<PolyObject*>(object);
    if (!tri && !poly)
        throw RuntimeError(Text(name) + KT(": not an editable mesh or poly:"), arg_list[0]);
    const bool vertex = Text(what) == KT("vertex");
    const int size = tri ? (vertex ? tri->mesh.getNumVerts() : tri->mesh.getNumFaces())
                         : (vertex ? poly->mm.numv() : poly->mm.numf());
    const int number = arg_list[1]->to_int();
    if (number < 1 || number > size) {
        throw RuntimeError(Text(name) + KT(": there is no ") + what + KT(" ") +
                           fromQString(QString::number(number)));
    }
    return {node, tri, poly, number - 1};
}

// getVert node n: vertex n in world space (the object transform applied).
Value* getVert_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("getVert"), 2, arg_list, count);
    const Element e = elementOf(KT("getVert"), KT("vertex"), arg_list);
    const Point3 local =
        e.tri ? e.tri->mesh.getVert(e.index) : e.poly->mm.v[static_cast<size_t>(e.index)].p;
    return new Point3Value(local * e.node->GetObjectTM(GetCOREInterface()->GetTime()));
}

// getObjectTM node: the object transform (object offset, then node
// transform) at the current time.
Value* getObjectTM_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("getObjectTM"), 1, arg_list, count);
    return new Matrix3Value(arg_list[0]->to_node()->GetObjectTM(GetCOREInterface()->GetTime()));
}

// getFace node n: a mesh face's vertex numbers as a Point3, a poly face's as
// an array (empty for a dead face).
Value* getFace_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("getFace"), 2, arg_list, count);
    const Element e = elementOf(KT("getFace"), KT("face"), arg_list);
    if (e.tri) {
        const Face& face = e.tri->mesh.faces[static_cast<size_t>(e.index)];
        return new Point3Value(Point3(static_cast<float>(face.v[0] + 1),
                                      static_cast<float>(face.v[1] + 1),
                                      static_cast<float>(face.v[2] + 1)));
    }
    const MNFace& face = e.poly->mm.f[static_cast<size_t>(e.index)];
    const int corners = face.GetFlag(MN_DEAD) ? 0 : face.deg();
    return buildArrayResult(corners, [&](Array& array) {
        for (int i = 0; i < corners; ++i)
            array.append(new Integer(face.vtx[static_cast<size_t>(i)] + 1));
    });
}

// getFaceMatID node n: the face's material id, counted from 1 as scripts do.
Value* getFaceMatID_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("getFaceMatID"), 2, arg_list, count);
    const Element e = elementOf(KT("getFaceMatID"), KT("face"), arg_list);
    const MtlID id = e.tri ? e.tri->mesh.getFaceMtlIndex(e.index)
                           : e.poly->mm.f[static_cast<size_t>(e.index)].material;
    return new Integer(id + 1);
}

// setFaceMatID node n id: id counts from 1 and must fit a material id.
Value* setFaceMatID_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("setFaceMatID"), 3, arg_list, count);
    const Element e = elementOf(KT("setFaceMatID"), KT("face"), arg_list);
    const int id = arg_list[2]->to_int();
    if (id < 1 || id > 65536)
        throw RuntimeError(KT("setFaceMatID: material ids run from 1 to 65536, got:"), arg_list[2]);
    const auto mtlId = static_cast<MtlID>(id - 1);
    if (e.tri)
        e.tri->mesh.setFaceMtlIndex(e.index, mtlId);
    else
        e.poly->mm.f[static_cast<size_t>(e.index)].material = mtlId;
    return &ok;
}

// setViewport transform:m fov:degrees width:pixels height:pixels: the
// active viewport's world-to-view transform, field of view and window size;
// what is not given stays.
Value* setViewport_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("setViewport"), 0, arg_list, count);
    ViewExp& view = GetCOREInterface()->GetActiveViewExp();
    Value* transform = keywordArg(arg_list, count, KT("transform"), &undefined);
    Value* fov = keywordArg(arg_list, count, KT("fov"), &undefined);
    Value* width = keywordArg(arg_list, count, KT("width"), &undefined);
    Value* height = keywordArg(arg_list, count, KT("height"), &undefined);
    RECT rect = view.getGW()->getHWnd()->rect;
    if (width != &undefined)
        rect.right = rect.left + width->to_int();
    if (height != &undefined)
        rect.bottom = rect.top + height->to_int();
    const float degrees = fov == &undefined ? 0.0f : fov->to_float();
    if (fov != &undefined && !(degrees > 0.0f && degrees < 180.0f))
        throw RuntimeError(KT("setViewport: the field of view lies between 0 and 180, got:"), fov);
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        throw RuntimeError(KT("setViewport: the window needs a width and a height"));
    if (transform != &undefined)
        view.setAffineTM(transform->to_matrix3());
    if (fov != &undefined)
        view.setFOV(degrees * static_cast<float>(Angle::kRadiansPerDegree));
    view.setWindowRect(rect);
    return &ok;
}

ScriptBuiltin hideBuiltin(KT("hide"), hide_cf);
ScriptBuiltin unhideBuiltin(KT("unhide"), unhide_cf);
ScriptBuiltin getWireColorBuiltin(KT("getWireColor"), getWireColor_cf);
ScriptBuiltin setWireColorBuiltin(KT("setWireColor"), setWireColor_cf);
ScriptBuiltin getVertBuiltin(KT("getVert"), getVert_cf);
ScriptBuiltin getObjectTMBuiltin(KT("getObjectTM"), getObjectTM_cf);
ScriptBuiltin getFaceBuiltin(KT("getFace"), getFace_cf);
ScriptBuiltin getFaceMatIDBuiltin(KT("getFaceMatID"), getFaceMatID_cf);
ScriptBuiltin setFaceMatIDBuiltin(KT("setFaceMatID"), setFaceMatID_cf);
ScriptBuiltin setViewportBuiltin(KT("setViewport"), setViewport_cf);

}  // namespace
