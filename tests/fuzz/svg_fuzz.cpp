// SVG drawings read by Shape::loadSvg (the later builds; linked with the
// generation-4 library), then copied. There is no SVG writer here: the
// seeds are drawings built element by element.
#include "geometry/shape/shape.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

QByteArray svgFile(const QByteArray& drawing) {
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" "
           "height=\"100\">\n" +
           drawing + "</svg>\n";
}

}  // namespace

// Every element kind with styles and transforms, groups, and 1,000 paths
// with handles at 1e28 (once 13 ms each to measure).
std::vector<FuzzSeed> fuzzSeeds() {
    QByteArray hugeCurves;
    for (int i = 0; i < 1000; ++i) {
        hugeCurves += "<path d=\"M" + QByteArray::number(i) + ",0 C0,1e28 1e28,1e28 1e28,0\"/>\n";
    }
    return {
        {"elements.svg",
         svgFile("<path id=\"p\" d=\"M10 10 L90 10 l0.5 80 H10 V20 Z m5 5 c10 20 30 20 40 0 "
                 "s20 -20 30 0 Q60 60 70 70 t10 10 A5 5 0 0 1 20 20 z\" "
                 "style=\"stroke:#ff0000;fill:none;stroke-width:2px\"/>\n"
                 "<g transform=\"translate(5,5) rotate(30) scale(2)\">\n"
                 "<polygon points=\"0,0 10,0 10,10\" fill=\"blue\"/>\n"
                 "<polyline points=\"0,0 5,5 10,0\" stroke=\"green\" stroke-width=\"3\"/>\n"
                 "<g transform=\"matrix(1,0,0,1,3,4) skewX(10)\"><rect x=\"1\" y=\"2\" "
                 "width=\"30\" height=\"20\" rx=\"3\"/></g>\n</g>\n"
                 "<line x1=\"0\" y1=\"0\" x2=\"50\" y2=\"50\"/>\n"
                 "<circle cx=\"50\" cy=\"50\" r=\"20\"/>\n"
                 "<ellipse cx=\"50\" cy=\"50\" rx=\"20\" ry=\"10\" transform=\"skewY(5)\"/>\n")},
        {"huge-curves.svg", svgFile(hugeCurves)},
        {"deep-nesting.svg", svgFile(repeated("<g>", 26000) + "<line x2=\"1\"/>")},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Shape shape;
    shape.loadSvg(fuzzFile(QStringLiteral("input.svg"), fuzzInput(data, size)));
    Shape copy(shape);
    return 0;
}
