// Script functions and classes registered as globals. A Primitive registers
// its name when it is constructed and unregisters when destroyed (through the
// Function destructor); the registry keeps registration order.
#pragma once

#include <vector>

#include "host/script/value.h"

using PrimitiveFunction = Value* (*)(Value** arg_list, int count);

class Function : public Value {
  public:
    explicit Function(const TextChar* name);
    ~Function() override;
    const TextChar* className() const override { return KT("Primitive"); }
    Text describe() const override { return name + KT("()"); }
    // Calls the function; arguments the collector reclaimed are refused.
    virtual Value* apply(Value** arg_list, int count) = 0;
    const Text name;
};

class Primitive : public Function {
  public:
    Primitive(const TextChar* name, PrimitiveFunction function, short flags = 0);
    Value* apply(Value** arg_list, int count) override;
    const PrimitiveFunction function;
    const short flags;
};

// A script class object, registered as a global under its name.
class ValueMetaClass : public Value {
  public:
    explicit ValueMetaClass(const TextChar* name);
    ~ValueMetaClass() override;
    const TextChar* className() const override { return KT("ValueMetaClass"); }
    Text describe() const override { return name; }
    const Text name;
};

// The class object of every value: what superClassOf answers and what every
// value is_kind_of.
extern ValueMetaClass value_class;

// The registered functions in registration order.
const std::vector<Function*>& registeredFunctions();
// The registered class objects in registration order.
const std::vector<ValueMetaClass*>& registeredClasses();
// Whether two names are equal regardless of case, as the host compares them.
bool sameNameIgnoringCase(TextView a, TextView b);
// The function registered under a name (case-insensitive), or null; the most
// recent registration wins.
Function* findFunction(TextView name);
ValueMetaClass* findClass(TextView name);
