// "BPW" elements read by GeoImage::readXml from a file loaded as the shape
// and airport readers load theirs.
#include <QDomDocument>

#include "geometry/formats/xml_file.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/geo_image_use.h"
#include "tests/geodesy/rasters/geo_image_fixture.h"

// Runs XML bytes through a file and the document loader into GeoImage::readXml, and exercises the
// image when reading succeeds. The first seed is produced by the matching writer, so mutation
// starts from a well-formed element; the second sets px to the lowest 32-bit integer, which has no
// positive counterpart.
std::vector<FuzzSeed> fuzzSeeds() {
    GeoImage g = northUpMap();
    auto clip =
        std::make_shared<Spline>(QStringLiteral("clip"), -1.0, QColor(Qt::black), QColor(Qt::gray));
    clip->addPoint(37.5, 55.75, 0);
    clip->addPoint(37.501, 55.75, 0);
    g.clip = clip;
    QDomDocument document = newXmlDocument();
    QDomElement root = document.createElement(QStringLiteral("Airport"));
    document.appendChild(root);
    g.writeXml(document, root);
    // Creating the file empty yields a path for saveXmlDocument to write to.
    const QString path = fuzzFile(QStringLiteral("seed.xml"), QByteArray());
    saveXmlDocument(document, path);
    return {
        {"bpw.xml", fuzzFileBytes(path)},
        {"lowest-width.xml", R"(<BPW px="-2147483648" py="1" dx="1" dy="1"/>)"},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QDomDocument document;
    if (!loadXmlDocument(fuzzFile(QStringLiteral("input.xml"), fuzzInput(data, size)), document)) {
        return 0;
    }
    QDomElement bpw = document.documentElement();
    // The element may be the root, as in the second seed, or a direct child of it. With neither,
    // firstChildElement returns a null element, which the isNull test below stops.
    if (bpw.tagName() != QLatin1String("BPW")) {
        bpw = bpw.firstChildElement(QStringLiteral("BPW"));
    }
    GeoImage g;
    if (!bpw.isNull() && g.readXml(bpw)) {
        fuzz_seeds::useGeoImage(g);
    }
    return 0;
}
