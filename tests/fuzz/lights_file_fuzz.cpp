// A lights file: the document's "Lights" group and a runway's lights, both
// named "lights.xml" by a main file the writers made, read by Airport::load
// and then copied, painted, saved and exported.
#include "tests/fuzz/airport_seeds.h"

namespace {

const QString kLightsFile = QStringLiteral("lights.xml");

bool isLightsFile(const QString& name) {
    return name.contains(QLatin1String("Lights"));
}

// The sample saved with sub-files, every lights file it names renamed to
// kLightsFile in `folder`; the main file's path.
QString mainFileIn(const QString& folder) {
    const QString saved = fuzz_seeds::savedSample(QStringLiteral("saved-sample"), true);
    QByteArray mainFile = fuzzFileBytes(saved);
    for (const QString& name : fuzz_seeds::namedFiles(mainFile)) {
        if (isLightsFile(name)) {
            mainFile.replace("filename=\"" + name.toUtf8() + '"',
                             "filename=\"" + kLightsFile.toUtf8() + '"');
        }
    }
    const QString path = fuzz_seeds::scratchPath(folder + QStringLiteral("/airport.xml"));
    fuzzFile(folder + QStringLiteral("/airport.xml"), mainFile);
    return path;
}

}  // namespace

// Every lights file the writers made of the sample.
std::vector<FuzzSeed> fuzzSeeds() {
    std::vector<FuzzSeed> seeds;
    const QString saved = fuzz_seeds::savedSample(QStringLiteral("seeds"), true);
    const QString folder = QFileInfo(saved).absolutePath() + '/';
    for (const QString& name : fuzz_seeds::namedFiles(fuzzFileBytes(saved))) {
        if (isLightsFile(name)) {
            seeds.push_back({QFileInfo(name).fileName(), fuzzFileBytes(folder + name)});
        }
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString mainFile = mainFileIn(QStringLiteral("input"));
    fuzzFile(QStringLiteral("input/") + kLightsFile, fuzzInput(data, size));
    Airport airport;
    airport.load(mainFile);
    fuzz_seeds::useAirport(airport);
    return 0;
}
