// The runner's script input: bytes as a script file gives them, run with the
// runner's own functions and scene (no plug-in), output captured.
#include "tests/fuzz/script_run.h"

std::vector<FuzzSeed> fuzzSeeds() {
    return fuzz_scripts::runnerSeeds();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString script = ScriptRunner::scriptText(fuzzInput(data, size));
    if (!fuzz_scripts::touchesFiles(script)) {
        fuzz_scripts::runScript(script);
    }
    return 0;
}
