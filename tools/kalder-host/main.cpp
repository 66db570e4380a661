// kalder-host PLUGIN [SCRIPT]: loads a plug-in module as the host does and
// runs a script (standard input when no script is given). What the script
// prints goes to standard output; the plug-in's banner and the errors go to
// standard error, so the output alone can be compared with an expected one.
// The exit status is 0 when the script ran to its end, 1 when it stopped on
// an error, 2 when nothing could be run.
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <string>

#include "host/interp/script_runner.h"
#include "host/script/listener.h"
#include "host/win/module_loader.h"

namespace {

using DescriptionFunction = const TextChar* (*)();
using VersionFunction = ULONG (*)();
using VoidFunction = void (*)();
using StatusFunction = int (*)();

// Errors as the listener would show them, on standard error.
class StandardErrorStream : public CharStream {
  public:
    void puts(TextView text) override {
        std::fflush(stdout);
        const std::string utf8 = toUtf8(text);
        std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    }
};

template <typename F>
F exported(HMODULE module, const char* name) {
    return reinterpret_cast<F>(moduleSymbol(module, name));
}

bool readScript(const char* path, QString& script) {
    QFile file;
    const bool opened = path ? (file.setFileName(QString::fromLocal8Bit(path)),
                                file.open(QIODevice::ReadOnly | QIODevice::Text))
                             : file.open(stdin, QIODevice::ReadOnly | QIODevice::Text);
    if (!opened)
        return false;
    script = ScriptRunner::scriptText(file.readAll());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s PLUGIN [SCRIPT]\n", argv[0]);
        return 2;
    }
    QString script;
    if (!readScript(argc == 3 ? argv[2] : nullptr, script)) {
        std::fprintf(stderr, "kalder-host: cannot read script %s\n", argc == 3 ? argv[2] : "-");
        return 2;
    }
    HMODULE module = loadModule(argv[1]);
    if (!module) {
        std::fprintf(stderr, "kalder-host: cannot load %s: %s\n", argv[1],
                     lastModuleError().c_str());
        return 2;
    }
    auto description = exported<DescriptionFunction>(module, "LibDescription");
    auto version = exported<VersionFunction>(module, "LibVersion");
    auto init = exported<VoidFunction>(module, "LibInit");
    if (!description || !version || !init) {
        std::fprintf(stderr, "kalder-host: %s is not a script extension\n", argv[1]);
        unloadModule(module);
        return 2;
    }
    init();
    if (auto initialize = exported<StatusFunction>(module, "LibInitialize"))
        initialize();
    std::fprintf(stderr, "%s, version 0x%08lX\n", toUtf8(description()).c_str(), version());

    bool completed;
    {
        StandardErrorStream errors;
        ScriptRunner runner;
        runner.reportErrorsTo(&errors);
        completed = runner.run(fromQString(script));
    }
    if (auto shutdown = exported<StatusFunction>(module, "LibShutdown"))
        shutdown();
    unloadModule(module);
    return completed ? 0 : 1;
}
