/*
 * Keeps the registries of script functions and class objects and looks names up in them.
 * Constructors add the object and destructors remove it, so a registry holds plain pointers that
 * it does not own. Primitive::apply is the gate between a caller and the native function: it
 * checks the arguments before passing them on.
 */
#include "host/script/primitive.h"

#include <QString>
#include <algorithm>

#include "host/script/exceptions.h"

namespace {

std::vector<Function*>& functions() {
    // Created on first use and never destroyed, so static objects in other files can register
    // before this file's statics are built and unregister while the program exits.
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
    // Searched from the newest entry back; when that one is unregistered, an older one of the same
    // name is found again.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (sameNameIgnoringCase((*it)->name, name))
            return *it;
    }
    return nullptr;
}

bool isAscii(TextView text) {
    for (TextChar c : text) {
        // A negative character converts to a large unsigned number and so also counts as
        // non-ASCII.
        if (static_cast<unsigned>(c) > 127)
            return false;
    }
    return true;
}

}  // namespace

bool sameNameIgnoringCase(TextView a, TextView b) {
    // Every name is looked up on each use: ASCII names, all the registered
    // ones, compare without building two QStrings per candidate.
    if (isAscii(a) && isAscii(b)) {
        auto lower = [](TextChar c) { return c >= 'A' && c <= 'Z' ? TextChar(c - 'A' + 'a') : c; };
        // The sizes are compared first because std::equal reads as many characters of b as a has.
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(),
                          [&](TextChar x, TextChar y) { return lower(x) == lower(y); });
    }
    // Reached when either name has a non-ASCII character, whose case the simple lowering above
    // cannot fold.
    return toQString(a).compare(toQString(b), Qt::CaseInsensitive) == 0;
}

Function::Function(const TextChar* name) : name(name) {
    functions().push_back(this);
}

Function::~Function() {
    // Removal sits in the base destructor, so it covers every derived function class.
    unregister(functions(), static_cast<Function*>(this));
}

Primitive::Primitive(const TextChar* name, PrimitiveFunction function, short flags)
    : Function(name), function(function), flags(flags) {}

Value* Primitive::apply(Value** arg_list, int count) {
    for (int i = 0; i < count; ++i) {
        // Null arguments pass through to the function, which must handle them itself. One dead
        // argument stops the call before the function runs.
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

// Static storage keeps it out of the collected heap, and its constructor registers it, so
// findClass finds it as "value" too.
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
