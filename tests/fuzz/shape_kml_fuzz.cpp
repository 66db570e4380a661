// KML documents read by Shape::loadKml.
#include "geometry/shape/shape.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/shape_seeds.h"

std::vector<FuzzSeed> fuzzSeeds() {
    const QString path = fuzzFile(QStringLiteral("seed.kml"), QByteArray());
    fuzz_seeds::sampleShape().saveKml(path);
    // The second seed opens 26,000 folders, 208,000 bytes of tags, and closes none, so a reader
    // that recurses per element goes that deep before meeting the coordinates.
    return {
        {"shape.kml", fuzzFileBytes(path)},
        {"deep-nesting.kml", repeated("<Folder>", 26000) + "<coordinates>1,2,3</coordinates>"},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Shape shape;
    shape.loadKml(fuzzFile(QStringLiteral("input.kml"), fuzzInput(data, size)));
    return 0;
}
