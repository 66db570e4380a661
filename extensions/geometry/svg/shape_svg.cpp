// Reading SVG drawings into a Shape: every drawing element one spline,
// coordinates as written (y not flipped, z 0), groups flattened in document
// order.
#include <QDomElement>
#include <QFileInfo>
#include <cmath>
#include <memory>
#include <vector>

#include "extensions/geometry/svg/svg_reader.h"
#include "geometry/formats/xml_file.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// Command letters the reader does not draw: their numbers would be taken as
// the previous command's and invent knots, so path data ends there.
bool isUnsupportedCommand(QChar c) {
    return QStringLiteral("HhVvSsQqTtAa").contains(c);
}

bool isPathCommand(QChar c) {
    return QStringLiteral("MmLlCcZz").contains(c);
}

// Whether `count` numbers follow `position` with only blanks and commas
// before each. The number scan would reach past a letter ("L 10 H 20"
// reading 10 and 20) and lend a later command's numbers to this one.
bool numbersFollow(const QString& d, int position, int count) {
    QRegExp number = copySvgNumberPattern();
    for (int i = 0; i < count; ++i) {
        while (position < d.size() &&
               (d.at(position).isSpace() || d.at(position) == QLatin1Char(','))) {
            ++position;
        }
        if (number.indexIn(d, position) != position) {
            return false;
        }
        position += number.matchedLength();
    }
    return true;
}

void appendPathKnot(Spline& spline, const Point3d& p, int type) {
    spline.insertKnotPointer(std::make_unique<Knot>(p, p, p, type));
}

// Appends the knots of the path data `d` (no merging of coincident knots).
// A command whose numbers run out adds nothing and ends the data.
void readPathData(Spline& spline, const QString& d) {
    int position = d.indexOf(QRegExp(QString::fromLatin1("[Mm]")));
    if (position < 0) {
        return;
    }
    QChar command;
    bool firstMoveto = true;
    while (position < d.size()) {
        const QChar c = d.at(position);
        if (isPathCommand(c)) {
            command = c;
            ++position;
        } else if (isUnsupportedCommand(c)) {
            return;
        } else if (command == QLatin1Char('m')) {
            // Pairs after a relative moveto are relative lines.
            command = QLatin1Char('l');
        }
        const char letter = command.toLatin1();
        if (letter == 'Z' || letter == 'z') {
            spline.close();
            return;
        }
        const bool cubic = letter == 'C' || letter == 'c';
        if (!numbersFollow(d, position, cubic ? 6 : 2)) {
            return;
        }
        bool read = false;
        if (letter == 'M' || letter == 'm') {
            // The first moveto has no current point to be relative to.
            const bool absolute = letter == 'M' || firstMoveto;
            firstMoveto = false;
            const Point3d p = readPathPoint(d, position, absolute, &read);
            if (read) {
                appendPathKnot(spline, p, Knot::Automatic);
            }
        } else if (letter == 'L' || letter == 'l') {
            const Point3d p = readPathPoint(d, position, letter == 'L', &read);
            if (read) {
                appendPathKnot(spline, p, Knot::Corner);
            }
        } else {
            const bool absolute = letter == 'C';
            const Point3d from = absolute ? Point3d() : currentPathPoint();
            double h[4];
            if (readSvgNumbers(d, position, h, 4)) {
                const Point3d p = readPathPoint(d, position, absolute, &read);
                if (read) {
                    Knot& last = spline.knot(spline.count() - 1);
                    last.type = Knot::Automatic;
                    last.outVec = from + Point3d(h[0], h[1], 0.0);
                    spline.insertKnotPointer(std::make_unique<Knot>(
                        p, from + Point3d(h[2], h[3], 0.0), p, static_cast<int>(Knot::Automatic)));
                }
            }
        }
        if (!read) {
            return;
        }
        while (position < d.size() && d.at(position).isSpace()) {
            ++position;
        }
    }
}

// The pairs of a "points" list as corner knots, up to the first incomplete
// pair.
void readPoints(Spline& spline, const QString& points) {
    int position = 0;
    double xy[2];
    while (readSvgNumbers(points, position, xy, 2)) {
        spline.addPoint(Point3d(xy[0], xy[1], 0.0));
    }
}

// A plain number attribute; 0 when absent, not a plain number ("10px") or
// not finite.
double numberAttribute(const QDomElement& element, const char* name) {
    bool ok = false;
    const double value = element.attribute(QLatin1String(name)).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// One style property. Only `marksFilled` (the "style" attribute's form)
// turns filling on, and only for a colour the painter can fill with.
void applyStyle(Spline& spline, const QString& key, const QString& value, bool marksFilled) {
    if (key == QLatin1String("stroke")) {
        spline.line_color.setNamedColor(value);
    } else if (key == QLatin1String("fill")) {
        spline.fill_color.setNamedColor(value);
        if (marksFilled) {
            spline.filled = spline.fill_color.isValid();
        }
    } else if (key == QLatin1String("stroke-width")) {
        int position = 0;
        const double width = readSvgNumber(value, position);
        if (position > 0) {
            // Pixels are screen units, which a negative thickness stands for.
            spline.thickness = value.contains(QLatin1String("px")) ? -width : width;
        }
    }
}

void readStyle(Spline& spline, const QDomElement& element) {
    const QString style = QStringLiteral("style");
    if (!element.hasAttribute(style)) {
        for (const char* key : {"stroke", "fill", "stroke-width"}) {
            const QString name = QLatin1String(key);
            if (element.hasAttribute(name)) {
                applyStyle(spline, name, element.attribute(name), false);
            }
        }
        return;
    }
    for (const QString& item : element.attribute(style).split(QLatin1Char(';'))) {
        const int colon = item.indexOf(QLatin1Char(':'));
        if (colon >= 0 && colon + 1 < item.size()) {
            applyStyle(spline, item.left(colon), item.mid(colon + 1), true);
        }
    }
}
}  // namespace

bool Shape::loadSvg(const QString& path) {
    QDomDocument document;
    if (!loadXmlDocument(path, document)) {
        return false;
    }
    const QDomElement svg = document.elementsByTagName(QStringLiteral("svg")).item(0).toElement();
    if (svg.isNull()) {
        return false;
    }
    Name = QFileInfo(path).baseName();
    readSvgGroup(svg);
    return true;
}

void Shape::readSvgGroup(const QDomNode& node) {
    // Groups are walked with a stack of the siblings to come back to, so
    // nesting costs no call depth; their elements are placed as if they
    // stood at this level.
    std::vector<QDomNode> resume;
    QDomNode child = node.firstChild();
    while (!child.isNull() || !resume.empty()) {
        if (child.isNull()) {
            child = resume.back();
            resume.pop_back();
            continue;
        }
        if (child.nodeName() == QLatin1String("g")) {
            resume.push_back(child.nextSibling());
            child = child.firstChild();
            continue;
        }
        Spline spline(QStringLiteral("Spline"), false, -1.0, Qt::black, false, Qt::gray);
        spline.readSvgElement(child);
        if (!spline.hasFlag(Flag::Removed)) {
            auto copy = std::make_unique<Spline>(spline);
            addSpline(copy);
        }
        child = child.nextSibling();
    }
}

void Spline::readSvgElement(const QDomNode& node) {
    const QDomElement element = node.toElement();
    if (element.hasAttribute(QStringLiteral("id"))) {
        Name = element.attribute(QStringLiteral("id"));
    }
    // Baked into the knots once the geometry stands: the figures below are
    // built by clearing, which resets Transform.
    Matrix3d placement = Transform;
    readSvgTransform(placement, element);
    readStyle(*this, element);

    const QString kind = node.nodeName();
    if (kind == QLatin1String("path")) {
        readPathData(*this, element.attribute(QStringLiteral("d")));
    } else if (kind == QLatin1String("polygon") || kind == QLatin1String("polyline")) {
        readPoints(*this, element.attribute(QStringLiteral("points")));
        if (kind == QLatin1String("polygon")) {
            close();
        }
    } else if (kind == QLatin1String("rect")) {
        const Point3d corner(numberAttribute(element, "x"), numberAttribute(element, "y"), 0.0);
        makeRectangle(corner, corner + Point3d(numberAttribute(element, "width"),
                                               numberAttribute(element, "height"), 0.0));
    } else if (kind == QLatin1String("line")) {
        addPoint(Point3d(numberAttribute(element, "x1"), numberAttribute(element, "y1"), 0.0));
        addPoint(Point3d(numberAttribute(element, "x2"), numberAttribute(element, "y2"), 0.0));
    } else if (kind == QLatin1String("circle")) {
        makeCircle(numberAttribute(element, "r"));
        translate(Point3d(numberAttribute(element, "cx"), numberAttribute(element, "cy"), 0.0));
    } else if (kind == QLatin1String("ellipse")) {
        makeEllipse(numberAttribute(element, "rx"), numberAttribute(element, "ry"));
        translate(Point3d(numberAttribute(element, "cx"), numberAttribute(element, "cy"), 0.0));
    }

    Transform = Matrix3d();
    transform(placement);
    if (isEmpty()) {
        addFlags(Flag::Removed);
    } else {
        updateLengths();
    }
}
