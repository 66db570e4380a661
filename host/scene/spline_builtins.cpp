// The runner's editing of editable-spline nodes: splines added knot by knot
// with knot types, opened or closed, knots retyped and their handles moved,
// selected as whole splines, by knots or by segments, and read back.
// Splines and knots are numbered from 1; points are in world space.
#include <QString>
#include <vector>

#include "host/interp/builtin_args.h"
#include "host/interp/script_builtins.h"
#include "host/scene/interface.h"
#include "host/scene/spline_shape.h"
#include "host/script/array_result.h"

namespace {

struct KnotTypeName {
    int type;
    const char* name;
};

constexpr KnotTypeName kKnotTypes[] = {{KTYPE_AUTO, "smooth"},
                                       {KTYPE_CORNER, "corner"},
                                       {KTYPE_BEZIER, "bezier"},
                                       {KTYPE_BEZIER_CORNER, "bezierCorner"}};

int knotType(const TextChar* builtin, Value* name) {
    const QString wanted = toQString(name->to_string());
    for (const KnotTypeName& known : kKnotTypes) {
        if (wanted.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
            return known.type;
    }
    throw RuntimeError(
        Text(builtin) + KT(": the knot type is #smooth, #corner, #bezier or #bezierCorner, got:"),
        name);
}

Text numberText(int n) {
    return fromQString(QString::number(n));
}

struct ShapeNode {
    INode* node;
    BezierShape& shape;
};

ShapeNode shapeOf(const TextChar* name, Value* value) {
    INode* node = value->to_node();
    auto* object = dynamic_cast<SplineShape*>(node->GetObjectRef());
    if (!object)
        throw RuntimeError(Text(name) + KT(": not an editable spline:"), value);
    return {node, object->shape};
}

Matrix3 objectToWorld(INode* node) {
    return node->GetObjectTM(GetCOREInterface()->GetTime());
}

Spline3D& splineOf(const TextChar* name, BezierShape& shape, Value* number) {
    const int n = number->to_int();
    if (n < 1 || n > shape.SplineCount())
        throw RuntimeError(Text(name) + KT(": there is no spline ") + numberText(n));
    return *shape.GetSpline(n - 1);
}

int knotIndex(const TextChar* name, const Spline3D& spline, Value* number) {
    const int n = number->to_int();
    if (n < 1 || n > spline.KnotCount())
        throw RuntimeError(Text(name) + KT(": there is no knot ") + numberText(n));
    return n - 1;
}

// addNewSpline shape: a new empty open spline; its number.
Value* addNewSpline_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("addNewSpline"), 1, arg_list, count);
    ShapeNode s = shapeOf(KT("addNewSpline"), arg_list[0]);
    s.shape.NewSpline();
    return new Integer(s.shape.SplineCount());
}

// addKnot shape spline type lineType point [inVec outVec]: appends a knot of
// type #smooth, #corner, #bezier or #bezierCorner. Without handles they lie
// on the point (updateShape places a smooth knot's). Segments take their form
// from the knots' handles, so #curve and #line are accepted and not kept.
Value* addKnot_cf(Value** arg_list, int count) {
    const int given = positionalArgCount(arg_list, count);
    if (given != 5 && given != 7)
        throw ArgCountError(KT("addKnot"), 5, given);
    ShapeNode s = shapeOf(KT("addKnot"), arg_list[0]);
    Spline3D& spline = splineOf(KT("addKnot"), s.shape, arg_list[1]);
    const int type = knotType(KT("addKnot"), arg_list[2]);
    arg_list[3]->to_string();
    const Matrix3 toObject = Inverse(objectToWorld(s.node));
    const Point3 point = arg_list[4]->to_point3() * toObject;
    const Point3 in = given == 7 ? arg_list[5]->to_point3() * toObject : point;
    const Point3 out = given == 7 ? arg_list[6]->to_point3() * toObject : point;
    spline.AddKnot({type, point, in, out});
    return new Integer(spline.KnotCount());
}

Value* setClosed(const TextChar* name, bool closed, Value** arg_list, int count) {
    checkBuiltinArgs(name, 2, arg_list, count);
    ShapeNode s = shapeOf(name, arg_list[0]);
    splineOf(name, s.shape, arg_list[1]).SetClosed(closed);
    return &ok;
}

// close shape spline / open shape spline.
Value* close_cf(Value** arg_list, int count) {
    return setClosed(KT("close"), true, arg_list, count);
}

Value* open_cf(Value** arg_list, int count) {
    return setClosed(KT("open"), false, arg_list, count);
}

// updateShape shape: places the handles of smooth knots from their neighbours.
Value* updateShape_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("updateShape"), 1, arg_list, count);
    ShapeNode s = shapeOf(KT("updateShape"), arg_list[0]);
    for (int i = 0; i < s.shape.SplineCount(); ++i)
        s.shape.GetSpline(i)->ComputeBezPoints();
    return &ok;
}

Value* numSplines_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("numSplines"), 1, arg_list, count);
    return new Integer(shapeOf(KT("numSplines"), arg_list[0]).shape.SplineCount());
}

Value* numKnots_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("numKnots"), 2, arg_list, count);
    ShapeNode s = shapeOf(KT("numKnots"), arg_list[0]);
    return new Integer(splineOf(KT("numKnots"), s.shape, arg_list[1]).KnotCount());
}

Value* isClosed_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("isClosed"), 2, arg_list, count);
    ShapeNode s = shapeOf(KT("isClosed"), arg_list[0]);
    return boolResult(splineOf(KT("isClosed"), s.shape, arg_list[1]).Closed());
}

// getKnotType shape spline knot: #smooth, #corner, #bezier or #bezierCorner.
Value* getKnotType_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("getKnotType"), 3, arg_list, count);
    ShapeNode s = shapeOf(KT("getKnotType"), arg_list[0]);
    const Spline3D& spline = splineOf(KT("getKnotType"), s.shape, arg_list[1]);
    const int type = spline.GetKnotType(knotIndex(KT("getKnotType"), spline, arg_list[2]));
    for (const KnotTypeName& known : kKnotTypes) {
        if (known.type == type)
            return Name::intern(fromUtf8(known.name));
    }
    return &undefined;
}

// The knot's point, in handle or out handle in world space.
Value* knotPosition(const TextChar* name, Point3 (Spline3D::*read)(int) const, Value** arg_list,
                    int count) {
    checkBuiltinArgs(name, 3, arg_list, count);
    ShapeNode s = shapeOf(name, arg_list[0]);
    const Spline3D& spline = splineOf(name, s.shape, arg_list[1]);
    const Point3 local = (spline.*read)(knotIndex(name, spline, arg_list[2]));
    return new Point3Value(local * objectToWorld(s.node));
}

Value* getKnotPoint_cf(Value** arg_list, int count) {
    return knotPosition(KT("getKnotPoint"), &Spline3D::GetKnotPoint, arg_list, count);
}

Value* getInVec_cf(Value** arg_list, int count) {
    return knotPosition(KT("getInVec"), &Spline3D::GetInVec, arg_list, count);
}

Value* getOutVec_cf(Value** arg_list, int count) {
    return knotPosition(KT("getOutVec"), &Spline3D::GetOutVec, arg_list, count);
}

// setKnotType shape spline knot #type: the handles stay where they are.
Value* setKnotType_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("setKnotType"), 4, arg_list, count);
    ShapeNode s = shapeOf(KT("setKnotType"), arg_list[0]);
    Spline3D& spline = splineOf(KT("setKnotType"), s.shape, arg_list[1]);
    const int k = knotIndex(KT("setKnotType"), spline, arg_list[2]);
    spline.SetKnotType(k, knotType(KT("setKnotType"), arg_list[3]));
    return &ok;
}

// Moves the knot's in or out handle to a point given in world space.
Value* setHandle(const TextChar* name, void (Spline3D::*write)(int, const Point3&),
                 Value** arg_list, int count) {
    checkBuiltinArgs(name, 4, arg_list, count);
    ShapeNode s = shapeOf(name, arg_list[0]);
    Spline3D& spline = splineOf(name, s.shape, arg_list[1]);
    const int k = knotIndex(name, spline, arg_list[2]);
    (spline.*write)(k, arg_list[3]->to_point3() * Inverse(objectToWorld(s.node)));
    return &ok;
}

Value* setInVec_cf(Value** arg_list, int count) {
    return setHandle(KT("setInVec"), &Spline3D::SetInVec, arg_list, count);
}

Value* setOutVec_cf(Value** arg_list, int count) {
    return setHandle(KT("setOutVec"), &Spline3D::SetOutVec, arg_list, count);
}

// setSplineSelection shape #(numbers): the whole splines selected.
Value* setSplineSelection_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("setSplineSelection"), 2, arg_list, count);
    ShapeNode s = shapeOf(KT("setSplineSelection"), arg_list[0]);
    Array* numbers = toArray(arg_list[1]);
    std::vector<int> chosen;
    for (int i = 0; i < numbers->size(); ++i) {
        splineOf(KT("setSplineSelection"), s.shape, (*numbers)[i]);
        chosen.push_back((*numbers)[i]->to_int() - 1);
    }
    s.shape.UpdateSels();
    s.shape.splineSel.ClearAll();
    for (int index : chosen)
        s.shape.splineSel.Set(index);
    return &ok;
}

// Sets bits of one spline's vertex or segment selection from numbers from 1,
// every number checked before anything changes; without keep:true the
// spline's other bits are cleared first.
Value* setPartSelection(const TextChar* name, bool knots, Value** arg_list, int count) {
    checkBuiltinArgs(name, 3, arg_list, count);
    ShapeNode s = shapeOf(name, arg_list[0]);
    Spline3D& spline = splineOf(name, s.shape, arg_list[1]);
    const int index = arg_list[1]->to_int() - 1;
    const bool keep = keywordArg(arg_list, count, KT("keep"), &false_value)->to_bool();
    const int size = knots ? spline.KnotCount() : spline.Segments();
    Array* numbers = toArray(arg_list[2]);
    std::vector<int> chosen;
    for (int i = 0; i < numbers->size(); ++i) {
        const int n = (*numbers)[i]->to_int();
        if (n < 1 || n > size) {
            throw RuntimeError(Text(name) +
                               (knots ? KT(": there is no knot ") : KT(": there is no segment ")) +
                               numberText(n));
        }
        chosen.push_back(n - 1);
    }
    s.shape.UpdateSels();
    BitArray& bits = (knots ? s.shape.vertSel : s.shape.segSel)[static_cast<size_t>(index)];
    if (!keep)
        bits.ClearAll();
    // A knot's own bit sits between those of its handles.
    for (int k : chosen)
        bits.Set(knots ? 3 * k + 1 : k);
    return &ok;
}

// setKnotSelection shape spline #(knots) [keep:true]: the knots selected.
Value* setKnotSelection_cf(Value** arg_list, int count) {
    return setPartSelection(KT("setKnotSelection"), true, arg_list, count);
}

// setSegSelection shape spline #(segments) [keep:true]: the segments selected.
Value* setSegSelection_cf(Value** arg_list, int count) {
    return setPartSelection(KT("setSegSelection"), false, arg_list, count);
}

// The numbers from 1 of every `stride`-th bit from `first` that is set.
Value* setBitNumbers(const BitArray& bits, int first, int stride) {
    std::vector<int> numbers;
    for (int i = first; i < bits.GetSize(); i += stride) {
        if (bits[i])
            numbers.push_back((i - first) / stride + 1);
    }
    return buildArrayResult(static_cast<int>(numbers.size()), [&](Array& array) {
        for (int number : numbers)
            array.append(new Integer(number));
    });
}

Value* getSplineSelection_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("getSplineSelection"), 1, arg_list, count);
    ShapeNode s = shapeOf(KT("getSplineSelection"), arg_list[0]);
    return setBitNumbers(s.shape.splineSel, 0, 1);
}

// One spline's selected knots (their own bits, not the handles') or segments.
Value* partSelection(const TextChar* name, bool knots, Value** arg_list, int count) {
    checkBuiltinArgs(name, 2, arg_list, count);
    ShapeNode s = shapeOf(name, arg_list[0]);
    splineOf(name, s.shape, arg_list[1]);
    const size_t index = static_cast<size_t>(arg_list[1]->to_int() - 1);
    const std::vector<BitArray>& perSpline = knots ? s.shape.vertSel : s.shape.segSel;
    const BitArray none;
    const BitArray& bits = index < perSpline.size() ? perSpline[index] : none;
    return knots ? setBitNumbers(bits, 1, 3) : setBitNumbers(bits, 0, 1);
}

// getKnotSelection shape spline: the numbers of the selected knots.
Value* getKnotSelection_cf(Value** arg_list, int count) {
    return partSelection(KT("getKnotSelection"), true, arg_list, count);
}

// getSegSelection shape spline: the numbers of the selected segments.
Value* getSegSelection_cf(Value** arg_list, int count) {
    return partSelection(KT("getSegSelection"), false, arg_list, count);
}

ScriptBuiltin addNewSplineBuiltin(KT("addNewSpline"), addNewSpline_cf);
ScriptBuiltin addKnotBuiltin(KT("addKnot"), addKnot_cf);
ScriptBuiltin closeBuiltin(KT("close"), close_cf);
ScriptBuiltin openBuiltin(KT("open"), open_cf);
ScriptBuiltin updateShapeBuiltin(KT("updateShape"), updateShape_cf);
ScriptBuiltin numSplinesBuiltin(KT("numSplines"), numSplines_cf);
ScriptBuiltin numKnotsBuiltin(KT("numKnots"), numKnots_cf);
ScriptBuiltin isClosedBuiltin(KT("isClosed"), isClosed_cf);
ScriptBuiltin getKnotTypeBuiltin(KT("getKnotType"), getKnotType_cf);
ScriptBuiltin getKnotPointBuiltin(KT("getKnotPoint"), getKnotPoint_cf);
ScriptBuiltin getInVecBuiltin(KT("getInVec"), getInVec_cf);
ScriptBuiltin getOutVecBuiltin(KT("getOutVec"), getOutVec_cf);
ScriptBuiltin setSplineSelectionBuiltin(KT("setSplineSelection"), setSplineSelection_cf);
ScriptBuiltin getSplineSelectionBuiltin(KT("getSplineSelection"), getSplineSelection_cf);
ScriptBuiltin setKnotSelectionBuiltin(KT("setKnotSelection"), setKnotSelection_cf);
ScriptBuiltin setSegSelectionBuiltin(KT("setSegSelection"), setSegSelection_cf);
ScriptBuiltin getKnotSelectionBuiltin(KT("getKnotSelection"), getKnotSelection_cf);
ScriptBuiltin getSegSelectionBuiltin(KT("getSegSelection"), getSegSelection_cf);
ScriptBuiltin setKnotTypeBuiltin(KT("setKnotType"), setKnotType_cf);
ScriptBuiltin setInVecBuiltin(KT("setInVec"), setInVec_cf);
ScriptBuiltin setOutVecBuiltin(KT("setOutVec"), setOutVec_cf);

}  // namespace
