#include "extensions/geometry/svg/svg_reader.h"

#include <QDomElement>
#include <cmath>

#include "geometry/math/matrix3d.h"

namespace {
// Built when the library loads; case-sensitive, so "1E5" is 1 and then 5.
// Qt caches every pattern's compiled form, keyed by the pattern text, until
// the process ends: patterns are made from text on the heap, never from a
// literal inside a plug-in module that is unloaded before that.
const QRegExp kNumberPattern(
    QString::fromLatin1("[+-]?(\\d+([.]\\d*)?(e[+-]?\\d+)?|[.]\\d+(e[+-]?\\d+)?)"),
    Qt::CaseSensitive);

// Where path data stands; only the path reader moves it.
Point3d currentPoint;
}  // namespace

QRegExp copySvgNumberPattern() {
    return kNumberPattern;
}

double svgNoNumber() {
    return singularFill();
}

double readSvgNumber(const QString& text, int& position) {
    // A copy per scan: the pattern keeps its last match inside.
    QRegExp pattern(kNumberPattern);
    const int at = pattern.indexIn(text, position);
    if (at < 0) {
        return svgNoNumber();
    }
    bool ok = false;
    const double value = pattern.cap(0).toDouble(&ok);
    // Digits past the double range read as infinity, which no geometry can
    // take.
    if (!ok || !std::isfinite(value)) {
        return svgNoNumber();
    }
    position = at + pattern.matchedLength();
    return value;
}

bool readSvgNumbers(const QString& text, int& position, double* values, int count) {
    int at = position;
    for (int i = 0; i < count; ++i) {
        const int before = at;
        values[i] = readSvgNumber(text, at);
        if (at == before) {
            return false;
        }
    }
    position = at;
    return true;
}

Point3d currentPathPoint() {
    return currentPoint;
}

Point3d readPathPoint(const QString& text, int& position, bool absolute, bool* read) {
    double xy[2];
    const bool complete = readSvgNumbers(text, position, xy, 2);
    if (read) {
        *read = complete;
    }
    if (complete) {
        currentPoint = absolute ? Point3d(xy[0], xy[1], 0.0)
                                : Point3d(currentPoint.x + xy[0], currentPoint.y + xy[1], 0.0);
    }
    return currentPoint;
}

void readSvgTransform(Matrix3d& matrix, const QDomNode& node) {
    const QDomElement element = node.toElement();
    if (!element.hasAttribute(QStringLiteral("transform"))) {
        return;
    }
    const QString value = element.attribute(QStringLiteral("transform"));
    int position = 0;
    double v[6];
    if (value.contains(QStringLiteral("matrix"))) {
        if (readSvgNumbers(value, position, v, 6)) {
            matrix = Matrix3d(Point3d(v[0], v[1], 0.0), Point3d(v[2], v[3], 0.0),
                              Point3d(0.0, 0.0, 1.0), Point3d(v[4], v[5], 0.0));
        }
    } else if (value.contains(QStringLiteral("translate"))) {
        if (readSvgNumbers(value, position, v, 1)) {
            // A translation by one number moves along x only.
            const int afterX = position;
            const double ty = readSvgNumber(value, position);
            matrix.Row3 = Point3d(v[0], position == afterX ? 0.0 : ty, 0.0);
        }
    }
}
