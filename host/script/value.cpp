/*
 * Supplies the behaviour a value has until its class overrides it: conversions and unsupported
 * operations throw, while the class queries answer with value_class. It also ties a value's
 * lifetime to the collector, from operator new through adoption in the constructor to reclaim and
 * operator delete.
 */
#include "host/script/value.h"

#include "host/script/collector.h"
#include "host/script/exceptions.h"
#include "host/script/fpvalue.h"
#include "host/script/listener.h"
#include "host/script/primitive.h"
#include "host/script/values.h"

Value::Value() {
    // Only the address just handed out by allocate is adopted; a value in static storage does not
    // match and stays permanent.
    Collector::instance().adoptIfAllocated(this);
}

Value::~Value() = default;

void* Value::operator new(std::size_t size) {
    return Collector::instance().allocate(size);
}

void Value::operator delete(void* memory) noexcept {
    Collector::instance().release(memory);
}

float Value::to_float() {
    // The exception takes the value's printed form here, by calling describe() on it.
    throw ConversionError(this, KT("Float"));
}
int Value::to_int() {
    throw ConversionError(this, KT("Integer"));
}
bool Value::to_bool() {
    throw ConversionError(this, KT("Boolean"));
}
const TextChar* Value::to_string() {
    throw ConversionError(this, KT("String"));
}
Point2 Value::to_point2() {
    throw ConversionError(this, KT("Point2"));
}
Point3 Value::to_point3() {
    throw ConversionError(this, KT("Point3"));
}
INode* Value::to_node() {
    throw ConversionError(this, KT("<node>"));
}
Ray Value::to_ray() {
    throw ConversionError(this, KT("Ray"));
}
Matrix3 Value::to_matrix3() {
    // The type is named "Matrix" here although Matrix3Value's class name is "Matrix3".
    throw ConversionError(this, KT("Matrix"));
}
Mtl* Value::to_mtl() {
    throw ConversionError(this, KT("Material"));
}
MtlBase* Value::to_mtlbase() {
    // Gives the same type name as to_mtl, so the message does not tell the two conversions apart.
    throw ConversionError(this, KT("Material"));
}

void Value::to_fpvalue(FPValue& out, FPType type) {
    // Overwrites the carrier without freeing it, so pass one that owns no table.
    out.type = type;
    out.p3_tab = nullptr;
}

void FPValue::Free() {
    // Deleting null does nothing and the pointer is cleared, so a second Free, such as a guard's,
    // has no effect.
    delete p3_tab;
    p3_tab = nullptr;
    type = FPType::Void;
}

void Value::sprin1(CharStream* stream) {
    stream->puts(describe());
}

ValueMetaClass* Value::local_base_class() {
    return &value_class;
}

bool Value::is_kind_of(ValueMetaClass* c) {
    return c == &value_class;
}

Value* Value::map(MapRequest&) {
    throw NoMethodError(KT("map"), this);
}

Value* Value::classOf_vf(Value**, int count) {
    if (count != 0)
        throw ArgCountError(KT("classOf"), 1, count + 1);
    return local_base_class();
}

Value* Value::superClassOf_vf(Value**, int count) {
    if (count != 0)
        throw ArgCountError(KT("superClassOf"), 1, count + 1);
    return &value_class;
}

Value* Value::isKindOf_vf(Value** arg_list, int count) {
    if (count != 1)
        throw ArgCountError(KT("isKindOf"), 2, count + 1);
    // A null argument or one that is not a class object yields a null pointer and so answers false
    // rather than throwing.
    auto* c = dynamic_cast<ValueMetaClass*>(arg_list[0]);
    return boolResult(c && is_kind_of(c));
}

Value* Value::get_property(Value** arg_list, int count) {
    // With no argument the property text in the message is empty.
    throw AccessorError(this, count > 0 ? arg_list[0] : nullptr);
}

Value* Value::set_property(Value** arg_list, int count) {
    throw AccessorError(this, count > 0 ? arg_list[0] : nullptr);
}

Value* Value::plus_vf(Value**, int) {
    throw NoMethodError(KT("+"), this);
}

Value* Value::lt_vf(Value** arg_list, int count) {
    throw IncompatibleTypes(this, count > 0 ? arg_list[0] : nullptr);
}

void Value::reclaim() {
    // Called by the sweep. The virtual destructor runs first, then Value's operator delete returns
    // the memory through Collector::release.
    delete this;
}
