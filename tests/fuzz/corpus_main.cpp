// The plain driver of a fuzz target: runs each seed (or each file named on
// the command line) through the target once, timing it, so that the seeds and
// reproducers are an ordinary test of the normal build. A hang is judged by
// the processor time the process spent on the input, not by the wall clock,
// so a machine busy with other work does not make a seed fail.
//   fuzz_NAME                run every seed
//   fuzz_NAME FILE...        run these files
//   fuzz_NAME --write DIR    write the seeds into DIR
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "tests/fuzz/fuzz_target.h"

namespace {

// An input that takes more processor time than this counts as a hang. The
// slowest seeds take under 0.5 s, some 2 s under the sanitizers; a hang runs
// on without end, so the margin can be wide.
constexpr qint64 kHangCpuMilliseconds = 30000;

// The processor time of every thread of the process so far, in milliseconds
// (the readers may work on threads of their own).
qint64 processCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool runOne(const QString& name, const QByteArray& bytes) {
    QElapsedTimer wall;
    wall.start();
    const qint64 cpuStart = processCpuMilliseconds();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           std::size_t(bytes.size()));
    const qint64 cpu = processCpuMilliseconds() - cpuStart;
    std::printf("%-40s %9d bytes %6lld ms cpu %6lld ms wall\n", qPrintable(name), int(bytes.size()),
                static_cast<long long>(cpu), static_cast<long long>(wall.elapsed()));
    if (cpu > kHangCpuMilliseconds) {
        std::printf("  more than %lld ms of processor time: a hang\n",
                    static_cast<long long>(kHangCpuMilliseconds));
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
