// Coordinate texts: free position text, the formatter's own forms and the
// fixed-column form.
#include <QString>

#include "geodesy/coordinates/geo_position.h"
#include "geodesy/text/coordinate_format.h"
#include "tests/fuzz/fuzz_target.h"

using GeoMath::CCoordinateFormat;

namespace {

// The formatter in each of its four modes, through the precision setters
// that choose them.
std::vector<CCoordinateFormat> formatsOfEveryMode() {
    std::vector<CCoordinateFormat> formats(4);
    formats[0].setPrecisionRadians(9);
    formats[1].setPrecisionDegrees(6);
    formats[2].setPrecisionDm(3);
    formats[3].setPrecisionDms(2);
    return formats;
}

}  // namespace

std::vector<FuzzSeed> fuzzSeeds() {
    std::vector<FuzzSeed> seeds;
    QString longitude;
    QString latitude;
    GeoPosition(-37.6175, 55.7558, 0).toText(longitude, latitude);
    seeds.push_back({QStringLiteral("position"), (longitude + ' ' + latitude).toUtf8()});
    // Radians with latitude first: 0.9731 is about 55.75 degrees and -0.6566 about -37.62, near
    // the position above, which takes longitude first.
    const GeoMath::CGeoPoint point(0.9731, -0.6566);
    int mode = 0;
    for (const CCoordinateFormat& format : formatsOfEveryMode()) {
        seeds.push_back({QStringLiteral("mode-%1").arg(mode++),
                         QByteArray::fromStdString(format.formatPoint(point))});
    }
    seeds.push_back({QStringLiteral("fixed"), "N554532000E0373701500"});
    // The literal is split after the degree sign's two UTF-8 bytes because a hex escape takes
    // every hex digit that follows, so \xb0 would swallow the 37.
    seeds.push_back({QStringLiteral("free"),
                     "55 45.5N 37\xc2\xb0"
                     "37'12.25\"E 150"});
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<CCoordinateFormat> formats = formatsOfEveryMode();
    // Built from pointer and size, as the input has no terminator and may hold NUL bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Invalid UTF-8 becomes replacement characters here, while the formatters below get the raw
    // bytes.
    const QString qtext = QString::fromUtf8(text.data(), int(text.size()));
    GeoPosition position;
    position.parse(qtext);
    // The second argument is everything after the first space: "1 2 3" gives "2 3", and text
    // without a space gives an empty string.
    position.fromText(qtext, qtext.section(QLatin1Char(' '), 1));
    for (const CCoordinateFormat& format : formats) {
        format.parsePoint(text);
        format.parseLatitude(text);
    }
    CCoordinateFormat::parseFixedText(text);
    return 0;
}
