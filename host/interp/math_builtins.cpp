// The runner's ray and matrix values and the fixed-precision printing of
// numbers, points, matrices and arrays of them.
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "geometry/math/angles.h"
#include "host/interp/builtin_args.h"
#include "host/interp/script_builtins.h"
#include "host/math/matrix3.h"
#include "host/script/point2_value.h"

namespace {

// ray origin direction
Value* ray_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("ray"), 2, arg_list, count);
    Ray r;
    r.p = arg_list[0]->to_point3();
    r.dir = arg_list[1]->to_point3();
    return new RayValue(r);
}

// matrix3 row0 row1 row2 row3, or matrix3 1 (the identity) and matrix3 0 (all
// zero): the four rows are the X, Y and Z axes and the translation.
Value* matrix3_cf(Value** arg_list, int count) {
    const int given = positionalArgCount(arg_list, count);
    if (given == 1) {
        const int which = arg_list[0]->to_int();
        if (which == 1)
            return new Matrix3Value(Matrix3());
        if (which == 0)
            return new Matrix3Value(Matrix3({}, {}, {}, {}));
        throw RuntimeError(KT("matrix3 takes 0, 1 or four rows, got:"), arg_list[0]);
    }
    checkBuiltinArgs(KT("matrix3"), 4, arg_list, count);
    return new Matrix3Value(Matrix3(arg_list[0]->to_point3(), arg_list[1]->to_point3(),
                                    arg_list[2]->to_point3(), arg_list[3]->to_point3()));
}

Value* transMatrix_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("transMatrix"), 1, arg_list, count);
    return new Matrix3Value(TransMatrix(arg_list[0]->to_point3()));
}

Value* scaleMatrix_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("scaleMatrix"), 1, arg_list, count);
    return new Matrix3Value(ScaleMatrix(arg_list[0]->to_point3()));
}

// rotateXMatrix degrees (and Y, Z): scripts give angles in degrees.
Value* rotationMatrix(const TextChar* name, Matrix3 (*make)(float), Value** arg_list, int count) {
    checkBuiltinArgs(name, 1, arg_list, count);
    return new Matrix3Value(
        make(arg_list[0]->to_float() * static_cast<float>(Angle::kRadiansPerDegree)));
}

Value* rotateXMatrix_cf(Value** arg_list, int count) {
    return rotationMatrix(KT("rotateXMatrix"), RotateXMatrix, arg_list, count);
}

Value* rotateYMatrix_cf(Value** arg_list, int count) {
    return rotationMatrix(KT("rotateYMatrix"), RotateYMatrix, arg_list, count);
}

Value* rotateZMatrix_cf(Value** arg_list, int count) {
    return rotationMatrix(KT("rotateZMatrix"), RotateZMatrix, arg_list, count);
}

// One printf conversion for numbers, given without its '%': flags, width,
// precision and f, e, g or d. Anything else could read arguments that are not
// there, so it is refused.
class NumberFormat {
  public:
    explicit NumberFormat(const std::string& spec) : spec_("%" + spec) {
        static const QRegularExpression allowed(
            QRegularExpression::anchoredPattern("[-+ 0#]{0,4}[0-9]{0,2}(\\.[0-9]{1,2})?[feEgGd]"));
        if (!allowed.match(QString::fromStdString(spec)).hasMatch())
            throw RuntimeError(fromUtf8("formattedPrint: not a number format: " + spec));
        integral_ = spec.back() == 'd';
    }

    Text number(double value) const {
        if (integral_)
            return fromUtf8(apply(static_cast<int>(value)));
        std::string text = apply(value);
        // Round-off around zero would otherwise print as "-0.000".
        if (std::strtod(text.c_str(), nullptr) == 0.0)
            text = apply(std::fabs(value));
        return fromUtf8(text);
    }

    Text point(const Point3& p) const {
        return KT("[") + number(p.x) + KT(",") + number(p.y) + KT(",") + number(p.z) + KT("]");
    }

    // Floats, points, matrices, rays and arrays of them in this format; other
    // values (integers among them) in their printed form.
    Text value(Value* v) const {
        if (auto* f = dynamic_cast<Float*>(v))
            return number(f->value);
        if (auto* p = dynamic_cast<Point3Value*>(v))
            return point(p->p);
        if (auto* p = dynamic_cast<Point2Value*>(v))
            return KT("[") + number(p->p.x) + KT(",") + number(p->p.y) + KT("]");
        if (auto* m = dynamic_cast<Matrix3Value*>(v)) {
            return KT("(matrix3 ") + point(m->m.GetRow(0)) + KT(" ") + point(m->m.GetRow(1)) +
                   KT(" ") + point(m->m.GetRow(2)) + KT(" ") + point(m->m.GetRow(3)) + KT(")");
        }
        if (auto* r = dynamic_cast<RayValue*>(v))
            return KT("(ray ") + point(r->r.p) + KT(" ") + point(r->r.dir) + KT(")");
        if (v->is_collection()) {
            auto* array = static_cast<Array*>(v);
            Text out = KT("#(");
            for (int i = 0; i < array->size(); ++i)
                out += (i ? KT(", ") : KT("")) + value((*array)[i]);
            return out + KT(")");
        }
        return v->describe();
    }

  private:
    template <typename T>
    std::string apply(T value) const {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, spec_.c_str(), value);
        return buffer;
    }

    std::string spec_;
    bool integral_ = false;
};

// formattedPrint value format:".3f": the value's text with every float in
// the format (default "g"), so printed results do not depend on round-off in
// the last digits; a "d" format prints floats truncated to integers.
Value* formattedPrint_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("formattedPrint"), 1, arg_list, count);
    Value* spec = keywordArg(arg_list, count, KT("format"), &undefined);
    const NumberFormat format(spec == &undefined ? std::string("g") : toUtf8(spec->to_string()));
    return new String(format.value(arg_list[0]));
}

ScriptBuiltin rayBuiltin(KT("ray"), ray_cf);
ScriptBuiltin matrix3Builtin(KT("matrix3"), matrix3_cf);
ScriptBuiltin transMatrixBuiltin(KT("transMatrix"), transMatrix_cf);
ScriptBuiltin scaleMatrixBuiltin(KT("scaleMatrix"), scaleMatrix_cf);
ScriptBuiltin rotateXMatrixBuiltin(KT("rotateXMatrix"), rotateXMatrix_cf);
ScriptBuiltin rotateYMatrixBuiltin(KT("rotateYMatrix"), rotateYMatrix_cf);
ScriptBuiltin rotateZMatrixBuiltin(KT("rotateZMatrix"), rotateZMatrix_cf);
ScriptBuiltin formattedPrintBuiltin(KT("formattedPrint"), formattedPrint_cf);

}  // namespace
