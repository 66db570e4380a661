// Illustrator EPS paths read by the later builds' Shape::loadEps (linked
// with the generation-4 library), then copied as loading a drawing into a
// document copies it.
#include "geometry/shape/shape.h"
#include "tests/fuzz/eps_seeds.h"

std::vector<FuzzSeed> fuzzSeeds() {
    return fuzz_seeds::epsSeeds();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Shape shape;
    shape.loadEps(fuzzFile(QStringLiteral("input.eps"), fuzzInput(data, size)));
    Shape copy(shape);
    return 0;
}
