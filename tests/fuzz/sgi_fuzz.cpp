// SGI images read whole and in part.
#include "geodesy/rasters/sgi_image.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/geodesy/rasters/sgi_fixture.h"

namespace {

// Images claiming more bytes than this are only opened: a few kilobytes of
// run-length rows may decode to gigabytes by design, and the fuzzer's
// memory limit would stop at that instead of at faults.
constexpr qint64 kMaxBytesRead = 16 << 20;

QByteArray writtenImage() {
    SgiPixels pixels;
    pixels.header.xsize = 5;
    pixels.header.ysize = 3;
    pixels.header.zsize = 4;
    for (int i = 0; i < 5 * 3 * 4; ++i) {
        pixels.bytes.push_back(static_cast<unsigned char>(17 * i));
    }
    const QString path = fuzzFile(QStringLiteral("seed.rgb"), QByteArray());
    sgiWrite(path, pixels);
    return fuzzFileBytes(path);
}

}  // namespace

std::vector<FuzzSeed> fuzzSeeds() {
    const SgiFixture runLength{false, 4, 2, 1, 1};
    QByteArray longRun = repeatRun(1, 'x');
    longRun += QByteArray(1 << 20, '\0');
    return {
        {"verbatim.rgb", writtenImage()},
        {"run-length.rgb",
         runLength.runLength({literalRun("abc") + repeatRun(1, 'd') + '\0', repeatRun(4, 'e')})},
        {"shared-long-run.rgb", SgiFixture{true, 1, 65535, 4, 1}.sharedRow(longRun)},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzFile(QStringLiteral("input.rgb"), fuzzInput(data, size));
    std::unique_ptr<SgiImage> image = sgiOpen(path);
    if (!image) {
        return 0;
    }
    const SgiHeader& h = image->header;
    if (qint64(h.xsize) * h.ysize * h.zsize <= kMaxBytesRead) {
        std::vector<unsigned char> all;
        sgiReadInterleaved(*image, all);
        sgiReadSubImage(*image, h.xsize / 3, h.ysize / 3, h.xsize / 2, h.ysize / 2);
    }
    return 0;
}
