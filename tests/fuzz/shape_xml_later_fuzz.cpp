// Shape files (XML) read by the later builds' Shape and Spline readers
// (linked with the generation-4 library), then copied and written back.
#include "tests/fuzz/shape_seeds.h"

std::vector<FuzzSeed> fuzzSeeds() {
    return fuzz_seeds::shapeXmlSeeds();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Shape shape;
    shape.loadXml(fuzzFile(QStringLiteral("input.xml"), fuzzInput(data, size)));
    const Shape copy(shape);
    copy.saveXml(fuzzFile(QStringLiteral("output.xml"), QByteArray()));
    return 0;
}
