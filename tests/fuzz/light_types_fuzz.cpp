// The light-types file "lights" beside a document, read when the document
// loads; the document's lights are then painted in their types' colours and
// the table written back.
#include "tests/fuzz/airport_seeds.h"

namespace {

// The sample saved inline in `folder`; the main file's path.
QString mainFileIn(const QString& folder) {
    return fuzz_seeds::savedSample(folder, false);
}

}  // namespace

// The table the writer makes of the sample's types, once with the defaults
// and once with every field set.
std::vector<FuzzSeed> fuzzSeeds() {
    Airport airport;
    airport.load(mainFileIn(QStringLiteral("seeds")));
    const QString defaults = fuzz_seeds::scratchPath(QStringLiteral("seeds/defaults"));
    airport.saveLightTypes(defaults);
    for (auto& entry : airport.lightTypes) {
        LightType& type = *entry.second;
        type.front = QColor(255, 200, 0);
        type.back = QColor(0, 0, 255);
        type.angle = 30;
        type.runway = true;
        type.ill_dist = 120;
        type.ill_base = 0.5;
        type.spot = type.flare = type.taxiway = type.rotation = type.blink = true;
        type.flare_size = 2;
        type.group = 3;
        type.nightonly = false;
        type.blink_period = 0.75;
    }
    const QString everything = fuzz_seeds::scratchPath(QStringLiteral("seeds/everything"));
    airport.saveLightTypes(everything);
    return {{"defaults", fuzzFileBytes(defaults)}, {"everything", fuzzFileBytes(everything)}};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString mainFile = mainFileIn(QStringLiteral("input"));
    fuzzFile(QStringLiteral("input/lights"), fuzzInput(data, size));
    Airport airport;
    airport.load(mainFile);
    fuzz_seeds::ensureGuiApplication();
    QImage image(64, 64, QImage::Format_ARGB32);
    {
        QPainter painter(&image);
        airport.paint(painter);
    }
    airport.saveLightTypes(fuzz_seeds::scratchPath(QStringLiteral("saved/lights")));
    return 0;
}
