// BIL elevation grids read by DemGrid::load. One input holds both files: the
// header's size as a little-endian 32-bit word, the header text, then the
// samples (a size beyond the input is cut).
#include <QtEndian>
#include <algorithm>

#include "geodesy/rasters/dem_grid.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

QByteArray framed(const QByteArray& header, const QByteArray& samples) {
    QByteArray size(4, '\0');
    qToLittleEndian<quint32>(quint32(header.size()), size.data());
    return size + header + samples;
}

QByteArray savedGrid() {
    DemGrid grid(4, 3);
    grid.header.xdim = 0.001;
    grid.header.ydim = 0.0005;
    grid.header.ulxmap = 37.5;
    grid.header.ulymap = 55.75;
    for (std::size_t i = 0; i < grid.samples.size(); ++i) {
        grid.samples[i] = qint16(100 + 7 * int(i));
    }
    const QString path = fuzzFile(QStringLiteral("seed.bil"), QByteArray());
    grid.save(path);
    return framed(fuzzFileBytes(path.left(path.size() - 4) + QStringLiteral(".hdr")),
                  fuzzFileBytes(path));
}

}  // namespace

std::vector<FuzzSeed> fuzzSeeds() {
    return {
        {"grid", savedGrid()},
        {"big-endian", framed("NCOLS 2\nNROWS 1\nNBITS 16\nBYTEORDER M\nXDIM 1\nYDIM 1\n",
                              QByteArray("\x01\x02\xff\xfe", 4))},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = fuzzInput(data, size);
    if (input.size() < 4) {
        return 0;
    }
    const int headerSize =
        int(std::min<quint32>(qFromLittleEndian<quint32>(input.constData()), input.size() - 4));
    fuzzFile(QStringLiteral("input.hdr"), input.mid(4, headerSize));
    DemGrid grid;
    if (grid.load(fuzzFile(QStringLiteral("input.bil"), input.mid(4 + headerSize)))) {
        grid.fillVoids();
    }
    return 0;
}
