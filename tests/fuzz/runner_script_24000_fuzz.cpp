// Scripts run by the runner with release 24000's plug-in loaded as the host
// loads it, so the plug-in's functions meet whatever the fuzzer writes.
#include <QDir>
#include <cstdio>
#include <cstdlib>

#include "host/win/module_loader.h"
#include "tests/fuzz/script_run.h"

namespace {

using VoidFunction = void (*)();
using StatusFunction = int (*)();

// Loads the module and starts it once per process.
void loadPlugin() {
    static const bool loaded = [] {
        HMODULE module = loadModule(KALDER_FUZZ_PLUGIN);
        auto init =
            module ? reinterpret_cast<VoidFunction>(moduleSymbol(module, "LibInit")) : nullptr;
        if (!init) {
            std::fprintf(stderr, "cannot load %s: %s\n", KALDER_FUZZ_PLUGIN,
                         lastModuleError().c_str());
            std::exit(1);
        }
        init();
        if (auto initialize =
                reinterpret_cast<StatusFunction>(moduleSymbol(module, "LibInitialize")))
            initialize();
        return true;
    }();
    (void)loaded;
}

}  // namespace

// The runner's own seeds, every example script of the plug-in, and the
// plug-in's past reproducers.
std::vector<FuzzSeed> fuzzSeeds() {
    std::vector<FuzzSeed> seeds = fuzz_scripts::runnerSeeds();
    for (const QString& folder : {QStringLiteral(KALDER_FUZZ_EXAMPLES),
                                  QStringLiteral(KALDER_FUZZ_EXAMPLES "/primitives")}) {
        const QDir examples(folder);
        for (const QString& name : examples.entryList({QStringLiteral("*.ms")}, QDir::Files)) {
            seeds.push_back({name, fuzzFileBytes(examples.filePath(name))});
        }
    }
    // Half discs of thousands and hundreds of thousands of sides (each
    // corner of a face was once searched for among the earlier ones), and
    // one of more sides than the mesh may take.
    for (const char* sides : {"5000", "400000", "2147483640"}) {
        seeds.push_back({QStringLiteral("half-circle-faces-%1").arg(sides),
                         QByteArray("tri = convertToPoly (mesh name:\"T\" vertices:#([0,0,0], "
                                    "[2,0,0], [0,2,0]) faces:#([1,2,3]))\n"
                                    "setEdgeSelection tri #(1)\nprint (createHalfCircleFace tri "
                                    "segs:") +
                             sides + ")\nprint (getNumVerts tri)\n"});
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    loadPlugin();
    const QString script = ScriptRunner::scriptText(fuzzInput(data, size));
    // collectmaps copies the scene's map files into a folder it names.
    if (!fuzz_scripts::touchesFiles(script, {"collectmaps"})) {
        fuzz_scripts::runScript(script);
    }
    return 0;
}
