// KML documents read by Shape::loadKml.
#include "geometry/shape.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/shape_seeds.h"

std::vector<FuzzSeed> fuzzSeeds() {
    const QString path = fuzzFile(QStringLiteral("seed.kml"), QByteArray());
    fuzz_seeds::sampleShape().saveKml(path);
    QByteArray deep;
    for (int i = 0; i < 26000; ++i)
        deep += "<Folder>";
    return {
        {"shape.kml", fuzzFileBytes(path)},
        {"deep-nesting.kml", deep + "<coordinates>1,2,3</coordinates>"},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Shape shape;
    shape.loadKml(fuzzFile(QStringLiteral("input.kml"),
                           QByteArray(reinterpret_cast<const char*>(data), int(size))));
    return 0;
}
