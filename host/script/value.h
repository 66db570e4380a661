// The base of every script value, with the host's conversion operations.
// Values made with `new` live in the collected heap (see collector.h); values
// with static storage (singletons, primitives, class objects) are permanent.
#pragma once

#include <cstddef>

#include "host/math/matrix3.h"
#include "host/math/point3.h"
#include "host/math/ray.h"
#include "host/text/host_text.h"

class INode;
class Mtl;
class MtlBase;
struct FPValue;
enum class FPType;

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
    // ("Float", "Integer", "Boolean", "String", "Point3", "<node>", "Ray",
    // "Matrix", "Material") when the value has no such conversion.
    virtual float to_float();
    virtual int to_int();
    virtual bool to_bool();
    virtual const TextChar* to_string();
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

    // Marks the values this one refers to (collector).
    virtual void gcTrace() {}

    bool isCollected() const { return collected_; }
    // False once the collector has reclaimed the value in its debug mode.
    bool isLive() const { return !dead_; }

  private:
    friend class Collector;
    unsigned mark_ = 0;
    bool collected_ = false;
    bool dead_ = false;
};
