#include "host/script/value.h"

#include "host/script/collector.h"
#include "host/script/exceptions.h"
#include "host/script/fpvalue.h"

Value::Value() { Collector::instance().adoptIfAllocated(this); }

Value::~Value() = default;

void* Value::operator new(std::size_t size) { return Collector::instance().allocate(size); }

void Value::operator delete(void* memory) noexcept { Collector::instance().release(memory); }

float Value::to_float() { throw ConversionError(this, KT("Float")); }
int Value::to_int() { throw ConversionError(this, KT("Integer")); }
bool Value::to_bool() { throw ConversionError(this, KT("Boolean")); }
const TextChar* Value::to_string() { throw ConversionError(this, KT("String")); }
Point3 Value::to_point3() { throw ConversionError(this, KT("Point3")); }
INode* Value::to_node() { throw ConversionError(this, KT("<node>")); }
Ray Value::to_ray() { throw ConversionError(this, KT("Ray")); }
Matrix3 Value::to_matrix3() { throw ConversionError(this, KT("Matrix")); }
Mtl* Value::to_mtl() { throw ConversionError(this, KT("Material")); }
MtlBase* Value::to_mtlbase() { throw ConversionError(this, KT("Material")); }

void Value::to_fpvalue(FPValue& out, FPType type) {
    out.type = type;
    out.p3_tab = nullptr;
}

void FPValue::Free() {
    delete p3_tab;
    p3_tab = nullptr;
    type = FPType::Void;
}
