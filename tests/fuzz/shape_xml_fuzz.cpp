// Shape files (XML) read by Shape::loadXml.
#include "geometry/shape.h"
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
    QByteArray deep;
    for (int i = 0; i < 26000; ++i)
        deep += "<a>";
    return {
        {"shape.xml", savedXml(fuzz_seeds::sampleShape(), QStringLiteral("seed.xml"))},
        {"huge-handles.xml", savedXml(fuzz_seeds::hugeHandleShape(), QStringLiteral("huge.xml"))},
        {"deep-nesting.xml", deep + "<Shape/>"},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Shape shape;
    shape.loadXml(fuzzFile(QStringLiteral("input.xml"),
                           QByteArray(reinterpret_cast<const char*>(data), int(size))));
    return 0;
}
