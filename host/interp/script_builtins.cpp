#include "host/interp/script_builtins.h"

#include <algorithm>
#include <vector>

#include "host/script/array.h"
#include "host/script/array_result.h"
#include "host/script/exceptions.h"
#include "host/script/listener.h"
#include "host/script/values.h"

namespace {

std::vector<const ScriptBuiltin*>& builtins() {
    static auto* list = new std::vector<const ScriptBuiltin*>;
    return *list;
}

// What print and format show of one value at most: past it the text is cut
// and ends with "...". An array holding itself many times over prints twice
// as long with each level, so a few lines of script could otherwise ask for
// more memory than there is.
constexpr size_t kMaxPrintedLength = 1000000;

// The value's printed form within kMaxPrintedLength.
Text printedText(const Value* value) {
    if (const auto* array = dynamic_cast<const Array*>(value))
        return array->describeUpTo(kMaxPrintedLength);
    Text text = value->describe();
    if (text.size() > kMaxPrintedLength) {
        text.resize(kMaxPrintedLength);
        text += KT("...");
    }
    return text;
}

// `print` shows strings in quotes and everything else in its printed form.
Value* print_cf(Value** arg_list, int count) {
    if (count < 1)
        throw ArgCountError(KT("print"), 1, count);
    CharStream* listener = currentListener();
    if (dynamic_cast<String*>(arg_list[0]))
        listener->puts(KT("\"") + printedText(arg_list[0]) + KT("\""));
    else if (dynamic_cast<Array*>(arg_list[0]))
        listener->puts(printedText(arg_list[0]));
    else
        arg_list[0]->sprin1(listener);
    listener->puts(KT("\n"));
    return arg_list[0];
}

// format "text % and %\n" a b: each % takes the next argument's text.
Value* format_cf(Value** arg_list, int count) {
    if (count < 1)
        throw ArgCountError(KT("format"), 1, count);
    const Text pattern = arg_list[0]->to_string();
    Text out;
    int next = 1;
    for (TextChar c : pattern) {
        if (c != '%') {
            out += c;
        } else if (next < count && arg_list[next] != &keyarg_marker) {
            out += printedText(arg_list[next++]);
        } else {
            throw RuntimeError(KT("format: too few arguments"));
        }
    }
    currentListener()->puts(out);
    return &ok;
}

// The names of the registered primitives, in registration order.
Value* registeredPrimitives_cf(Value**, int) {
    const auto& functions = registeredFunctions();
    return buildArrayResult(static_cast<int>(functions.size()), [&](Array& names) {
        for (Function* function : functions)
            names.append(new String(function->name));
    });
}

ScriptBuiltin printBuiltin(KT("print"), print_cf);
ScriptBuiltin formatBuiltin(KT("format"), format_cf);
ScriptBuiltin registeredPrimitivesBuiltin(KT("registeredPrimitives"), registeredPrimitives_cf);

}  // namespace

ScriptBuiltin::ScriptBuiltin(const TextChar* name, PrimitiveFunction function)
    : name(name), function(function) {
    builtins().push_back(this);
}

ScriptBuiltin::~ScriptBuiltin() {
    auto& list = builtins();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const ScriptBuiltin* findScriptBuiltin(TextView name) {
    for (const ScriptBuiltin* builtin : builtins()) {
        if (sameNameIgnoringCase(builtin->name, name))
            return builtin;
    }
    return nullptr;
}
