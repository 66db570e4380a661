// Illustrator EPS paths read by Shape::loadEps. There is no EPS writer here:
// the seeds are drawings built line by line.
#include "geometry/shape/shape.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

QByteArray epsFile(const QByteArray& drawing) {
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n%%EndSetup\n" + drawing +
           "%%EOF\n";
}

}  // namespace

std::vector<FuzzSeed> fuzzSeeds() {
    QByteArray manySubpaths;
    for (int i = 0; i < 4000; ++i) {
        manySubpaths += QByteArray::number(i) + " 0 m\n" + QByteArray::number(i) + " 1 l\n";
    }
    QByteArray hugeCurves;
    for (int i = 0; i < 20; ++i) {
        hugeCurves += QByteArray::number(i) + " 0 m\n0 1e28 1e28 1e28 1e28 0 c\n";
    }
    return {
        {"paths.eps", epsFile("0 0 0 1 k\n10 10 m\n90 10 l\n90.5 90 L\n10 90 l\n10 10 l\nf\n"
                              "20 20 m\n30 40 50 40 60 20 c\n70 0 80 0 v\n90 20 90 20 y\n"
                              "90 20 90 20 60 20 C\nS\n")},
        {"many-subpaths.eps", epsFile(manySubpaths)},
        {"huge-curves.eps", epsFile(hugeCurves)},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Shape shape;
    shape.loadEps(fuzzFile(QStringLiteral("input.eps"), fuzzInput(data, size)));
    return 0;
}
