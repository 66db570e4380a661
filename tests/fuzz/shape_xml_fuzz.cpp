// Shape files (XML) read by Shape::loadXml.
#include "tests/fuzz/shape_seeds.h"

std::vector<FuzzSeed> fuzzSeeds() {
    return fuzz_seeds::shapeXmlSeeds();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Shape shape;
    // Whatever loadXml returns is ignored, so a run counts as failed only when the process
    // crashes, hangs or trips a sanitizer.
    shape.loadXml(fuzzFile(QStringLiteral("input.xml"), fuzzInput(data, size)));
    return 0;
}
