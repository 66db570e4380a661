// Reading splines from the "coordinates" elements of any KML file.
#include <QDomNode>
#include <QRegularExpression>
#include <cmath>

#include "geometry/formats/xml_file.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// Three numbers joined by two commas, nothing between them. A number is
// what KML writers produce: an optional sign, digits with an optional
// fraction (or a fraction alone) and an optional exponent. Greedy matching
// takes the longest number at each place, so neither "1.5" nor "1e-05" is
// read as "1".
const QRegularExpression& tuplePattern() {
    static const QString number =
        QStringLiteral("([-+]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][-+]?[0-9]+)?)");
    static const QRegularExpression pattern(number + QLatin1Char(',') + number + QLatin1Char(',') +
                                            number);
    return pattern;
}

// Tuples a ring needs: three corners and the first again.
constexpr int kRingTuples = 4;

std::unique_ptr<Spline> splineFromCoordinates(const QString& text) {
    auto spline = newPlainSpline();
    QRegularExpressionMatchIterator tuples = tuplePattern().globalMatch(text);
    while (tuples.hasNext()) {
        const QRegularExpressionMatch tuple = tuples.next();
        double c[3];
        bool finite = true;
        for (int i = 0; i < 3; ++i) {
            c[i] = tuple.captured(i + 1).toDouble();
            finite = finite && std::isfinite(c[i]);
        }
        // A number beyond the double range is no place: the tuple is
        // skipped, as any text that is not a tuple is.
        if (finite) {
            spline->addPoint(c[0], c[1], c[2]);
        }
    }
    // A ring repeats its first point at the end; that point closes the
    // spline rather than becoming a knot of its own.
    if (spline->count() >= kRingTuples && spline->lastPoint() == spline->firstPoint()) {
        spline->setClosed(true);
    }
    spline->updateLengths();
    return spline;
}
}  // namespace

void Shape::readKmlCoordinates(const QDomNode& node) {
    // Walked without recursion: the depth of a file is not bounded.
    QDomNode at = node.firstChild();
    while (!at.isNull()) {
        const bool isCoordinates = at.nodeName() == QLatin1String("coordinates");
        if (isCoordinates) {
            keepSpline(splineFromCoordinates(at.toElement().text()));
        }
        if (!isCoordinates && !at.firstChild().isNull()) {
            at = at.firstChild();
            continue;
        }
        while (at.nextSibling().isNull() && at != node) {
            at = at.parentNode();
        }
        if (at == node) {
            break;
        }
        at = at.nextSibling();
    }
}

bool Shape::loadKml(const QString& path) {
    QDomDocument document;
    if (!loadXmlDocument(path, document)) {
        return false;
    }
    readKmlCoordinates(document);
    return true;
}
