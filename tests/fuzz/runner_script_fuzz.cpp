// The runner's script input: bytes as a script file gives them, run with the
// runner's own functions and scene (no plug-in), output captured.
#include <QString>

#include "host/interp/script_runner.h"
#include "host/scene/interface.h"
#include "host/script/listener.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

// Scripts naming a function that reads or writes files are passed over: a
// fuzzer would otherwise make folders and files wherever its paths point.
bool touchesFiles(const QString& script) {
    const QString lower = script.toLower();
    for (const char* name : {"makedir", "importfile", "exportfile", "openbitmap", "save"}) {
        if (lower.contains(QLatin1String(name))) {
            return true;
        }
    }
    return false;
}

// `levels` of `open`, then `inner`, then as many of `close`.
QByteArray nested(const QByteArray& open, const QByteArray& inner, const QByteArray& close,
                  int levels) {
    return "x = " + repeated(open, levels) + inner + repeated(close, levels) + "\n";
}

}  // namespace

std::vector<FuzzSeed> fuzzSeeds() {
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
        {"nested-array-print", "a = #(1)\n" + repeated("a = #(a)\n", 53200) + "print a\n"},
        {"nul-byte", QByteArray("print 1\n\0print 2\n", 17)},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString script = ScriptRunner::scriptText(fuzzInput(data, size));
    if (touchesFiles(script)) {
        return 0;
    }
    {
        ListenerCapture listener;
        ScriptRunner runner;
        runner.run(fromQString(script));
    }
    // Nodes a script made would otherwise pile up from one input to the next.
    GetCOREInterface()->resetScene();
    return 0;
}
