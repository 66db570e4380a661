// In the libFuzzer build: with KALDER_FUZZ_SEEDS naming a folder, the
// target first writes its seeds there, so that scripts/fuzz starts every
// run from the current writers' files.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* folder = std::getenv("KALDER_FUZZ_SEEDS")) {
        if (!writeFuzzSeeds(QString::fromLocal8Bit(folder))) {
            std::fprintf(stderr, "cannot write the seeds into %s\n", folder);
            std::exit(1);
        }
    }
    return 0;
}
