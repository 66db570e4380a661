// World files read by GeoImage::readWorldFile, beside a small PNG that can
// give the size a six-line file leaves out.
#include <QImage>

#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/geo_image_use.h"
#include "tests/geodesy/rasters/geo_image_fixture.h"

std::vector<FuzzSeed> fuzzSeeds() {
    GeoImage g = northUpMap();
    const QString path = fuzzFile(QStringLiteral("seed.pgw"), QByteArray());
    g.writeWorldFile(path);
    // The first seed comes from the writer itself; the others are literal text, two of them ending
    // in the lowest 32-bit integer.
    return {
        {"nine-lines.pgw", fuzzFileBytes(path)},
        {"six-lines.pgw", "0.001\n0\n0\n-0.0005\n37.5\n55.75\n"},
        {"lowest-overlap.pgw", "1 0 0 -1 10 20 4 3 -2147483648\n"},
        {"lowest-overlap-lines.pgw", "1\n0\n0\n-1\n10\n20\n4\n3\n-2147483648\n"},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initialiser runs on the first input only, so the picture is saved once and its
    // path reused by later runs.
    static const QString image = [] {
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString path = fuzzFile(QStringLiteral("input.png"), QByteArray());
        picture.save(path, "PNG");
        return path;
    }();
    // The name matches input.png apart from the extension, because readWorldFile is handed the
    // picture's path and not this one.
    fuzzFile(QStringLiteral("input.pgw"), fuzzInput(data, size));
    GeoImage g;
    if (g.readWorldFile(image)) {
        fuzz_seeds::useGeoImage(g);
    }
    return 0;
}
