// Runs scripts in the runner's subset of the host's script language:
// literals (numbers, "strings", true, false, undefined, ok, [x,y] (Point2),
// [x,y,z] (Point3), #(...), #name), variables, assignments, $name for a node,
// calls `f a b key:v` and `f()` of any name (one that is no function is a
// run-time error), parentheses, and -- comments. The whole script is split
// into tokens first (a stray character stops it before line 1 runs), then
// each statement is evaluated as it is parsed. An error stops the script and
// is reported as "-- line N: <call>: <message>" (the message as the host
// shows it; no call for syntax errors, errors outside a call and messages
// that name the call already).
#pragma once

#include <map>
#include <vector>

#include <QByteArray>
#include <QString>

#include "host/script/listener.h"
#include "host/script/value.h"

class ScriptRunner {
  public:
    ScriptRunner();
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Brackets ((, [ and #() nested deeper than this are a syntax error.
    static constexpr int maxNesting = 256;

    // The text of a script file: every byte converted as UTF-8. A NUL byte
    // stays in the text, where it is a syntax error, instead of silently
    // ending the script there.
    static QString scriptText(const QByteArray& bytes);

    // False when the script stopped on an error.
    bool run(TextView source);
    // Where errors are reported; null (the default) means the listener.
    void reportErrorsTo(CharStream* stream);
    // The variable's value, or null when it was never assigned.
    Value* variable(TextView name) const;

    // Resolves $name; the scene stand-in installs one. Null means no node.
    using NodeResolver = Value* (*)(TextView name);
    static void setNodeResolver(NodeResolver resolver);

  private:
    friend class ScriptEvaluator;
    std::map<QString, Value*> variables_;
    std::vector<Value*> temporaries_;
    CharStream* errors_ = nullptr;
    int tracer_;
};
