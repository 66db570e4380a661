/*
 * Composes the listener messages of the script exceptions. The constructors turn values into text
 * at once, so message() later works from stored text alone and touches no Value; what() converts
 * that message to UTF-8 on demand.
 */
#include "host/script/exceptions.h"

#include "host/script/value.h"

namespace {
// A null value gives an empty text, so callers may pass an operand that was not supplied.
Text describeOrEmpty(Value* value) { return value ? value->describe() : Text(); }
Text number(int n) { return fromUtf8(std::to_string(n)); }
}  // namespace

const char* ScriptException::what() const noexcept {
    try {
        // Kept in the exception because the returned pointer must outlive this call; it holds
        // until the next what() or the exception's end. Building the text may throw, which would
        // terminate the program if it left this noexcept function.
        utf8_ = toUtf8(message());
    } catch (...) {
        return "script exception";
    }
    return utf8_.c_str();
}

ArgCountError::ArgCountError(const TextChar* functionName, int wanted, int got)
    : functionName(functionName ? functionName : KT("")), wanted(wanted), got(got) {}

Text ArgCountError::message() const {
    return KT("Argument count error: ") + functionName + KT(" wanted ") + number(wanted) +
           KT(", got ") + number(got);
}

ConversionError::ConversionError(Value* value, const TextChar* typeName)
    : valueText(describeOrEmpty(value)), typeName(typeName) {}

// An Integer 5 asked for a Point3 gives "Unable to convert: 5 to type: Point3".
Text ConversionError::message() const {
    return KT("Unable to convert: ") + valueText + KT(" to type: ") + typeName;
}

NoMethodError::NoMethodError(const TextChar* functionName, Value* target)
    : functionName(functionName), targetText(describeOrEmpty(target)) {}

Text NoMethodError::message() const {
    return KT("No \"") + functionName + KT("\" function for ") + targetText;
}

AccessorError::AccessorError(Value* target, Value* property)
    : targetText(describeOrEmpty(target)), propertyText(describeOrEmpty(property)) {}

// A Name describes itself with a leading "#", so a property foo appears as "#foo" inside the
// quotes.
Text AccessorError::message() const {
    return KT("Unknown property: \"") + propertyText + KT("\" in ") + targetText;
}

IncompatibleTypes::IncompatibleTypes(Value* first, Value* second)
    : firstText(describeOrEmpty(first)), secondText(describeOrEmpty(second)) {}

Text IncompatibleTypes::message() const {
    return KT("Incompatible types: ") + firstText + KT(", and ") + secondText;
}

RuntimeError::RuntimeError(Text text, Value* culprit)
    : text(std::move(text)), culpritText(describeOrEmpty(culprit)) {}

Text RuntimeError::message() const {
    // The separating space is added only when there is a culprit text to follow it.
    return culpritText.empty() ? KT("Runtime error: ") + text
                               : KT("Runtime error: ") + text + KT(" ") + culpritText;
}

Text SignalException::message() const { return KT("** interrupted **"); }
