// Illustrator EPS paths read by Shape::loadEps.
#include "geometry/shape/shape.h"
#include "tests/fuzz/eps_seeds.h"

std::vector<FuzzSeed> fuzzSeeds() {
    return fuzz_seeds::epsSeeds();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Shape shape;
    // Each input overwrites the same scratch file, and the load's result is ignored because
    // rejecting malformed input is acceptable.
    shape.loadEps(fuzzFile(QStringLiteral("input.eps"), fuzzInput(data, size)));
    return 0;
}
