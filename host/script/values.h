// The host's plain value classes: numbers, booleans and the other singletons,
// text, interned names, Point3, Matrix3 and Ray values.
#pragma once

#include "host/script/value.h"

class Integer : public Value {
  public:
    explicit Integer(int value) : value(value) {}
    const TextChar* className() const override { return KT("Integer"); }
    Text describe() const override;
    float to_float() override { return static_cast<float>(value); }
    int to_int() override { return value; }
    int value;
};

class Float : public Value {
  public:
    explicit Float(float value) : value(value) {}
    const TextChar* className() const override { return KT("Float"); }
    Text describe() const override;
    float to_float() override { return value; }
    int to_int() override;
    float value;
};

class Boolean : public Value {
  public:
    explicit Boolean(bool value) : value(value) {}
    const TextChar* className() const override { return KT("BooleanClass"); }
    Text describe() const override { return value ? KT("true") : KT("false"); }
    bool to_bool() override { return value; }
    const bool value;
};

// undefined, ok and the keyword marker: singletons that only compare by identity.
class Singleton : public Value {
  public:
    Singleton(const TextChar* className, const TextChar* printed)
        : className_(className), printed_(printed) {}
    const TextChar* className() const override { return className_; }
    Text describe() const override { return printed_; }

  private:
    const TextChar* className_;
    const TextChar* printed_;
};

extern Boolean true_value;
extern Boolean false_value;
extern Singleton undefined;
extern Singleton ok;
extern Singleton keyarg_marker;

inline Value* boolResult(bool b) {
    return b ? &true_value : &false_value;
}

class String : public Value {
  public:
    explicit String(Text text) : text(std::move(text)) {}
    const TextChar* className() const override { return KT("String"); }
    // The text itself; `print` adds quotes.
    Text describe() const override { return text; }
    const TextChar* to_string() override { return text.c_str(); }
    Text text;
};

// An interned name: one permanent value per name, compared by identity;
// names match without regard to case, as script identifiers do.
class Name : public Value {
  public:
    static Name* intern(TextView name);
    const TextChar* className() const override { return KT("Name"); }
    Text describe() const override { return KT("#") + text; }
    const TextChar* to_string() override { return text.c_str(); }
    const Text text;

  private:
    explicit Name(TextView name) : text(name) {}
};

// The keyword names the plug-in reads.
extern Name* const n_node;
extern Name* const n_material;
extern Name* const n_update;
extern Name* const n_relativeTo;
extern Name* const n_type;
extern Name* const n_pivot;
extern Name* const n_bias;
extern Name* const n_fast;
extern Name* const n_logmsg;
extern Name* const n_first;
extern Name* const n_weldCore;
extern Name* const n_set;
extern Name* const n_selOnly;
extern Name* const n_keep;
extern Name* const n_channel;

class Point3Value : public Value {
  public:
    explicit Point3Value(const Point3& p) : p(p) {}
    const TextChar* className() const override { return KT("Point3"); }
    Text describe() const override;
    Point3 to_point3() override { return p; }
    Point3 p;
};

class Matrix3Value : public Value {
  public:
    explicit Matrix3Value(const Matrix3& m) : m(m) {}
    const TextChar* className() const override { return KT("Matrix3"); }
    Text describe() const override;
    Matrix3 to_matrix3() override { return m; }
    Matrix3 m;
};

class RayValue : public Value {
  public:
    explicit RayValue(const Ray& r) : r(r) {}
    const TextChar* className() const override { return KT("Ray"); }
    Text describe() const override;
    Ray to_ray() override { return r; }
    Ray r;
};

// The printed form of a float as the listener shows numbers ("2.0", "0.1").
Text describeFloat(float f);
Text describePoint3(const Point3& p);
