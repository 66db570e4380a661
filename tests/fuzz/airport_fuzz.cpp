// Airport documents read by Airport::load: the main file and one file it
// names ("sub.xml" beside it), then copied, painted, saved and exported.
// An input is the main file, then optionally kSubFileMark and the sub-file.
#include "tests/fuzz/airport_seeds.h"

namespace {

const QByteArray kSubFileMark = "\n<!-- sub-file -->\n";
const QString kSubFile = QStringLiteral("sub.xml");

}  // namespace

// The sample saved inline, and saved with sub-files once for each file the
// main file names: that file becomes the input's sub-file.
std::vector<FuzzSeed> fuzzSeeds() {
    std::vector<FuzzSeed> seeds;
    seeds.push_back(
        {"inline.xml", fuzzFileBytes(fuzz_seeds::savedSample(QStringLiteral("inline"), false))});
    const QString separate = fuzz_seeds::savedSample(QStringLiteral("separate"), true);
    const QByteArray mainFile = fuzzFileBytes(separate);
    const QString folder = QFileInfo(separate).absolutePath() + '/';
    int i = 0;
    for (const QString& name : fuzz_seeds::namedFiles(mainFile)) {
        QByteArray input = mainFile;
        input.replace("filename=\"" + name.toUtf8() + '"', "filename=\"" + kSubFile.toUtf8() + '"');
        seeds.push_back({QStringLiteral("separate-%1.xml").arg(++i),
                         input + kSubFileMark + fuzzFileBytes(folder + name)});
    }
    // A runway asking for far more marks than any real one: 25 groups of
    // 10,000 pairs.
    auto crowded = fuzz_seeds::sampleAirport();
    for (int group = 0; group < 25; ++group) {
        crowded->runways.front()->prop.addLandBrake(
            LandBrake(3, 22.5, 10000, 150, 6, 1.5, 0, QStringLiteral("group %1").arg(group)));
    }
    const QString crowdedPath = fuzz_seeds::scratchPath(QStringLiteral("crowded/airport.xml"));
    crowded->saveXml(crowdedPath, false);
    seeds.push_back({"crowded-marks.xml", fuzzFileBytes(crowdedPath)});
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = fuzzInput(data, size);
    const int mark = input.indexOf(kSubFileMark);
    const QString path = fuzz_seeds::scratchPath(QStringLiteral("input/airport.xml"));
    fuzzFile(QStringLiteral("input/airport.xml"), mark < 0 ? input : input.left(mark));
    fuzzFile(QStringLiteral("input/") + kSubFile,
             mark < 0 ? QByteArray() : input.mid(mark + kSubFileMark.size()));
    Airport airport;
    airport.load(path);
    fuzz_seeds::useAirport(airport);
    return 0;
}
