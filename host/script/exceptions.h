// The host's script exceptions, thrown by value. Each keeps readable fields
// and a message as the listener shows it; the texts of values are taken when
// the exception is made, so they stay valid after a collection.
#pragma once

#include <exception>
#include <string>

#include "host/text/host_text.h"

class Value;

class ScriptException : public std::exception {
public:
    // The text the listener shows, without the "-- " prefix.
    virtual Text message() const = 0;
    const char* what() const noexcept override;

private:
    mutable std::string utf8_;
};

class ArgCountError : public ScriptException {
public:
    ArgCountError(const TextChar* functionName, int wanted, int got);
    Text message() const override;
    Text functionName;
    int wanted;
    int got;
};

class ConversionError : public ScriptException {
public:
    ConversionError(Value* value, const TextChar* typeName);
    Text message() const override;
    Text valueText;
    Text typeName;
};

class NoMethodError : public ScriptException {
public:
    NoMethodError(const TextChar* functionName, Value* target);
    Text message() const override;
    Text functionName;
    Text targetText;
};

class AccessorError : public ScriptException {
public:
    AccessorError(Value* target, Value* property);
    Text message() const override;
    Text targetText;
    Text propertyText;
};

class IncompatibleTypes : public ScriptException {
public:
    IncompatibleTypes(Value* first, Value* second);
    Text message() const override;
    Text firstText;
    Text secondText;
};

class RuntimeError : public ScriptException {
public:
    explicit RuntimeError(Text text, Value* culprit = nullptr);
    Text message() const override;
    Text text;
    Text culpritText;
};

// The user interrupted the script.
class SignalException : public ScriptException {
public:
    Text message() const override;
};
