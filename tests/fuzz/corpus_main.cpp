// The plain driver of a fuzz target: runs each seed (or each file named on
// the command line) through the target once, timing it, so that the seeds and
// reproducers are an ordinary test of the normal build.
//   fuzz_NAME                run every seed
//   fuzz_NAME FILE...        run these files
//   fuzz_NAME --write DIR    write the seeds into DIR
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>

#include "tests/fuzz/fuzz_target.h"

namespace {

// An input slower than this counts as a hang: every reproducer takes well
// under a second, also under the sanitizers on a slow machine.
constexpr qint64 kHangMilliseconds = 5000;

bool runOne(const QString& name, const QByteArray& bytes) {
    QElapsedTimer timer;
    timer.start();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           std::size_t(bytes.size()));
    const qint64 elapsed = timer.elapsed();
    std::printf("%-40s %9d bytes %6lld ms\n", qPrintable(name), int(bytes.size()),
                static_cast<long long>(elapsed));
    if (elapsed > kHangMilliseconds) {
        std::printf("  slower than %lld ms: a hang\n", static_cast<long long>(kHangMilliseconds));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        return writeFuzzSeeds(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    bool passed = true;
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            const QString path = QString::fromLocal8Bit(argv[i]);
            passed = runOne(path, fuzzFileBytes(path)) && passed;
        }
    } else {
        for (const FuzzSeed& seed : fuzzSeeds()) {
            passed = runOne(seed.name, seed.bytes) && passed;
        }
    }
    return passed ? 0 : 1;
}
