// The base of every script value, with the host's conversion operations.
// Values made with `new` live in the collected heap (see collector.h); values
// with static storage (singletons, primitives, class objects) are permanent.
#pragma once

#include <cstddef>
#include <functional>

#include "host/math/matrix3.h"
#include "host/math/point2.h"
#include "host/math/point3.h"
#include "host/math/ray.h"
#include "host/text/host_text.h"

class CharStream;
class INode;
class ValueMetaClass;
class Mtl;
class Value;
class MtlBase;
struct FPValue;
enum class FPType;

// What `map` applies to each element of a collection.
struct MapRequest {
    std::function<void(Value* element)> apply;
};

class Value {
  public:
    Value();
    virtual ~Value();
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    // A collected allocation: a collection may run before the memory is taken
    // (always, in the collector's debug mode), never after, so the new value is
    // safe until the next collected allocation.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory) noexcept;

    // The host's class name of the value ("Integer", "Point3", ...).
    virtual const TextChar* className() const = 0;
    // The printed form, as `print` shows it.
    virtual Text describe() const = 0;

    // Conversions; each throws ConversionError naming the wanted type
    // ("Float", "Integer", "Boolean", "String", "Point2", "Point3", "<node>",
    // "Ray", "Matrix", "Material") when the value has no such conversion.
    virtual float to_float();
    virtual int to_int();
    virtual bool to_bool();
    virtual const TextChar* to_string();
    virtual Point2 to_point2();
    virtual Point3 to_point3();
    virtual INode* to_node();
    virtual Ray to_ray();
    virtual Matrix3 to_matrix3();
    virtual Mtl* to_mtl();
    // A material or texture.
    virtual MtlBase* to_mtlbase();

    // True for script arrays.
    virtual bool is_collection() { return false; }
    // Converts into a function-publishing value of the given type. Only the
    // Point3 table exists; a non-collection gives an FPValue without a table.
    virtual void to_fpvalue(FPValue& out, FPType type);

    // Writes the printed form to a stream; by default the described form.
    virtual void sprin1(CharStream* stream);

    // The class object of the value's class. The stand-in's own value classes
    // all answer the Value class object (`value_class`).
    virtual ValueMetaClass* local_base_class();
    // True when the value is of the class or derives from it; every value is a Value.
    virtual bool is_kind_of(ValueMetaClass* c);
    // Applies the request to each element of a collection; other values throw
    // NoMethodError("map").
    virtual Value* map(MapRequest& request);

    // The script generics called on the value; `arg_list` holds the arguments
    // after the value, so an ArgCountError counts the value too (count + 1).
    // classOf takes none and answers local_base_class(); superClassOf takes
    // none and answers `value_class`; isKindOf takes one and answers true_value
    // when it is a class object the value is_kind_of, else false_value.
    virtual Value* classOf_vf(Value** arg_list, int count);
    virtual Value* superClassOf_vf(Value** arg_list, int count);
    virtual Value* isKindOf_vf(Value** arg_list, int count);

    // Slots a value class supports only when it says so: reading or setting
    // property arg_list[0] throws AccessorError, `+` throws NoMethodError("+")
    // and `<` throws IncompatibleTypes with the other operand.
    virtual Value* get_property(Value** arg_list, int count);
    virtual Value* set_property(Value** arg_list, int count);
    virtual Value* plus_vf(Value** arg_list, int count);
    virtual Value* lt_vf(Value** arg_list, int count);

    // Collector hooks. gcTrace marks the values this one refers to; reclaim
    // frees an unreachable value (by default `delete this`, so the value's
    // destructor releases what it owns).
    virtual void gcTrace() {}
    virtual void reclaim();

    bool isCollected() const { return collected_; }
    // False once the collector has reclaimed the value in its debug mode.
    bool isLive() const { return !dead_; }

  private:
    friend class Collector;
    unsigned mark_ = 0;
    bool collected_ = false;
    bool dead_ = false;
};
