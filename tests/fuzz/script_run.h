// What the runner-script targets share: passing over scripts that would
// touch files, running one script with its output captured, and the seeds
// that exercise the runner itself.
#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

#include "host/interp/script_runner.h"
#include "host/scene/interface.h"
#include "host/script/listener.h"
#include "tests/fuzz/fuzz_target.h"

namespace fuzz_scripts {

// Scripts naming a function that reads or writes files are passed over: a
// fuzzer would otherwise make folders and files wherever its paths point.
// `more` names such functions beyond the runner's own.
inline bool touchesFiles(const QString& script, std::initializer_list<const char*> more = {}) {
    const QString lower = script.toLower();
    for (const char* name : {"makedir", "importfile", "exportfile", "openbitmap", "save"}) {
        if (lower.contains(QLatin1String(name))) {
            return true;
        }
    }
    for (const char* name : more) {
        if (lower.contains(QLatin1String(name))) {
            return true;
        }
    }
    return false;
}

// Runs the script with the listener captured, then empties the scene, since
// nodes a script made would otherwise pile up from one input to the next.
inline void runScript(const QString& script) {
    {
        ListenerCapture listener;
        ScriptRunner runner;
        runner.run(fromQString(script));
    }
    GetCOREInterface()->resetScene();
}

// `levels` of `open`, then `inner`, then as many of `close`.
inline QByteArray nested(const QByteArray& open, const QByteArray& inner, const QByteArray& close,
                         int levels) {
    return "x = " + repeated(open, levels) + inner + repeated(close, levels) + "\n";
}

// Literals, calls, the scene, syntax errors and every past reproducer of
// the runner: nesting as deep as the parser allows, a long chain of nested
// arrays printed, a NUL byte.
inline std::vector<FuzzSeed> runnerSeeds() {
    return {
        {"literals",
         "a = #(1, -2.5, \"text\\n\", #name, [1,2,3], true, undefined, ok)\n"
         "print a; print (a)\n"},
        {"calls",
         "format \"% and %\\n\" 3 \"x\" -- a comment\nprint registeredPrimitives()\n"
         "m = transMatrix [1,2,3]\nprint m\nr = ray [0,0,0] [0,0,1]\nprint r\n"},
        {"scene", "b = box()\nprint (getNumVerts b)\nprint $Box001\n"},
        {"errors", "print [1,2\nprint \"open\n"},
        {"deep-parentheses", nested("(", "1", ")", 37600)},
        {"deep-arrays", nested("#(", "1", ")", 37600)},
        {"deep-points", nested("[", "1,2,3", ",0,0]", 37600)},
        // 53,250 levels, 250 to a statement: the same depth as one level a
        // statement, in a fraction of the time under the fuzz build.
        {"nested-array-print",
         "a = #(1)\n" +
             repeated("a = " + repeated("#(", 250) + "a" + repeated(")", 250) + "\n", 213) +
             "print a\n"},
        {"nul-byte", QByteArray("print 1\n\0print 2\n", 17)},
        // Points at one place handed to the triangulation together with
        // segments (rtga is the first builds' name, srtg the later's).
        {"coincident-points",
         "a = mesh name:\"A\" vertices:#([0,0,0], [1,0,0], [0,1,0]) faces:#([1,2,3])\n"
         "b = mesh name:\"B\" vertices:#([1,0,0], [2,0,0], [2,1,0]) faces:#([1,2,3])\n"
         "print (srtg a b)\nprint (srtg a a)\n"
         "c = mesh name:\"C\" vertices:#([0,0,0],[1,0,0],[0,1,0],[1,0,0],[1,1,0]) "
         "faces:#([1,2,3],[4,5,3])\nprint (rtga c 0.1)\n"},
    };
}

}  // namespace fuzz_scripts
