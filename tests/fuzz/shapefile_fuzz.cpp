// Shapefile sets read by Shape::loadShapefile. One input holds the three
// files: the .shp and .shx sizes as two little-endian 32-bit words, then
// the .shp, the .shx and the .dbf bytes (sizes beyond the input are cut).
#include <QtEndian>
#include <algorithm>

#include "geometry/shape/shape.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/shape_seeds.h"

namespace {

QByteArray framed(const QByteArray& shp, const QByteArray& shx, const QByteArray& dbf) {
    QByteArray sizes(8, '\0');
    qToLittleEndian<quint32>(quint32(shp.size()), sizes.data());
    qToLittleEndian<quint32>(quint32(shx.size()), sizes.data() + 4);
    return sizes + shp + shx + dbf;
}

// The set of `base` written for `shape`, framed.
QByteArray savedSet(const Shape& shape, const QString& base) {
    const QString path = fuzzFile(QStringLiteral("seed.shp"), QByteArray());
    shape.saveShapefiles(path);
    const QString stem = path.left(path.lastIndexOf(QLatin1Char('/')) + 1) + base;
    return framed(fuzzFileBytes(stem + QStringLiteral(".shp")),
                  fuzzFileBytes(stem + QStringLiteral(".shx")),
                  fuzzFileBytes(stem + QStringLiteral(".dbf")));
}

}  // namespace

std::vector<FuzzSeed> fuzzSeeds() {
    const Shape shape = fuzz_seeds::sampleShape();
    return {
        {"lines", savedSet(shape, QStringLiteral("seed_l"))},
        {"polygons", savedSet(shape, QStringLiteral("seed_p"))},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = fuzzInput(data, size);
    if (input.size() < 8) {
        return 0;
    }
    const int rest = input.size() - 8;
    const int shpSize = int(std::min<quint32>(qFromLittleEndian<quint32>(input.constData()), rest));
    const int shxSize =
        int(std::min<quint32>(qFromLittleEndian<quint32>(input.constData() + 4), rest - shpSize));
    fuzzFile(QStringLiteral("input.shx"), input.mid(8 + shpSize, shxSize));
    fuzzFile(QStringLiteral("input.dbf"), input.mid(8 + shpSize + shxSize));
    Shape shape;
    shape.loadShapefile(fuzzFile(QStringLiteral("input.shp"), input.mid(8, shpSize)));
    return 0;
}
