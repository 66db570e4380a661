// Shape files (XML) read by Shape::loadXml.
#include "geometry/shape/shape.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/shape_seeds.h"

namespace {

QByteArray savedXml(const Shape& shape, const QString& name) {
    const QString path = fuzzFile(name, QByteArray());
    shape.saveXml(path);
    return fuzzFileBytes(path);
}

}  // namespace

std::vector<FuzzSeed> fuzzSeeds() {
    return {
        {"shape.xml", savedXml(fuzz_seeds::sampleShape(), QStringLiteral("seed.xml"))},
        {"huge-handles.xml", savedXml(fuzz_seeds::hugeHandleShape(), QStringLiteral("huge.xml"))},
        {"deep-nesting.xml", repeated("<a>", 26000) + "<Shape/>"},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Shape shape;
    shape.loadXml(fuzzFile(QStringLiteral("input.xml"), fuzzInput(data, size)));
    return 0;
}
