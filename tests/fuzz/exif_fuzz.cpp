// The GPS tags of JPEG photographs read by GeoPosition::readExifGps.
#include <QBuffer>
#include <QImage>

#include "geodesy/coordinates/geo_position.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

// A small photograph, then the same with a position written by our writer.
QByteArray photograph(bool withPosition) {
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    const QString path = fuzzFile(QStringLiteral("seed.jpg"), bytes);
    if (withPosition) {
        GeoPosition(-37.61, 55.75, 123.5).writeExifGps(path);
    }
    return fuzzFileBytes(path);
}

}  // namespace

std::vector<FuzzSeed> fuzzSeeds() {
    return {
        {"plain.jpg", photograph(false)},
        {"with-gps.jpg", photograph(true)},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GeoPosition position;
    position.readExifGps(fuzzFile(QStringLiteral("input.jpg"), fuzzInput(data, size)));
    return 0;
}
