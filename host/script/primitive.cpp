#include "host/script/primitive.h"

#include <QString>
#include <algorithm>

#include "host/script/exceptions.h"

namespace {

std::vector<Function*>& functions() {
    static auto* list = new std::vector<Function*>;
    return *list;
}

std::vector<ValueMetaClass*>& classes() {
    static auto* list = new std::vector<ValueMetaClass*>;
    return *list;
}

template <typename T>
void unregister(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <typename T>
T* findByName(const std::vector<T*>& list, TextView name) {
    const QString wanted = toQString(name);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (toQString((*it)->name).compare(wanted, Qt::CaseInsensitive) == 0)
            return *it;
    }
    return nullptr;
}

}  // namespace

Function::Function(const TextChar* name) : name(name) {
    functions().push_back(this);
}

Function::~Function() {
    unregister(functions(), static_cast<Function*>(this));
}

Primitive::Primitive(const TextChar* name, PrimitiveFunction function, short flags)
    : Function(name), function(function), flags(flags) {}

Value* Primitive::apply(Value** arg_list, int count) {
    for (int i = 0; i < count; ++i) {
        if (arg_list[i] && !arg_list[i]->isLive()) {
            throw RuntimeError(KT("call with a collected value"));
        }
    }
    return function(arg_list, count);
}

ValueMetaClass::ValueMetaClass(const TextChar* name) : name(name) {
    classes().push_back(this);
}

ValueMetaClass::~ValueMetaClass() {
    unregister(classes(), this);
}

ValueMetaClass value_class(KT("Value"));

const std::vector<Function*>& registeredFunctions() {
    return functions();
}
const std::vector<ValueMetaClass*>& registeredClasses() {
    return classes();
}
Function* findFunction(TextView name) {
    return findByName(functions(), name);
}
ValueMetaClass* findClass(TextView name) {
    return findByName(classes(), name);
}
