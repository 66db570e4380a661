/*
 * Builds aircraft stands from a type's size, an XML element or a drawn spline, matches a wanted
 * size against a table of type templates, and paints a stand. Position and Heading are the stored
 * placement: frame() derives the matrix from them, setFrame() takes them from one, and draw()
 * paints the Region through it. bestFit() needs a table filled beforehand, for instance by
 * fillTypeTable().
 */
#include "airport/parking.h"

#include <QDomNode>
#include <QPainter>
#include <QTransform>
#include <cmath>

#include "airport/label_text.h"
#include "geometry/spline/spline.h"

Parking::Parking(const QString& type, double length, double width)
    : Type(type), Width(width), Length(length), Heading(1.0, 0.0, 0.0) {}

Parking::Parking(const QDomNode& node) {
    readXml(node.toElement());
}

Parking::Parking(const Spline& outline)
    : Position(outline.Transform.Row3),
      Name(outline.Name),
      Type(QStringLiteral("no_type")),
      Heading(outline.Transform.Row0),
      Region(std::make_unique<Shape>()) {
    // The box also takes in the local origin, so knots with x from 5 to 20 give a Width of 20, not
    // 15.
    Point3d min, max;
    outline.extendBox(min, max, true);
    Width = max.x - min.x;
    Length = max.y - min.y;
    Region->Name = QStringLiteral("red_line");
    Region->addSpline(std::make_unique<Spline>(outline));
    Region->setFlag(Flag::Fixed, true);
}

Parking::Parking(const Parking& other)
    : CustomFlag(other),
      Position(other.Position),
      Name(other.Name),
      Type(other.Type),
      Width(other.Width),
      Length(other.Length),
      Category(other.Category),
      Heading(other.Heading),
      Region(other.Region ? std::make_unique<Shape>(*other.Region) : nullptr),
      fstop(other.fstop),
      bstop(other.bstop) {}

Parking& Parking::operator=(const Parking& other) {
    if (this == &other)
        return *this;
    // The copy is made before the old Region goes, and whole, so a throwing
    // copy leaves this stand as it was.
    Parking copy(other);
    // Only plain values and moves from here on, so nothing can fail with the stand half assigned.
    flags = copy.flags;
    Position = copy.Position;
    Name = std::move(copy.Name);
    Type = std::move(copy.Type);
    Width = copy.Width;
    Length = copy.Length;
    Category = copy.Category;
    Heading = copy.Heading;
    Region = std::move(copy.Region);
    fstop = copy.fstop;
    bstop = copy.bstop;
    return *this;
}

Parking::~Parking() = default;

void Parking::fillTypeTable(std::map<QString, Parking>& table) {
    const struct {
        const char* type;
        double length, width;
    } templates[] = {
        {"AN12", 33.1, 38},       {"AN2", 12.7, 18.17},   {"AN24", 23.53, 29.2},
        {"AN28", 12.98, 22.06},   {"AN30", 24.5, 29.2},   {"IL14M", 22.31, 31.7},
        {"IL18", 35.9, 37.4},     {"IL62", 53.12, 43.3},  {"IL76", 46.594, 50.5},
        {"IL86", 60.21, 48.06},   {"L410M", 13.6, 17.55}, {"TU134", 37.1, 29},
        {"TU154", 47.925, 37.55}, {"YAK40", 20.36, 25},   {"YAK42", 36.38, 34.88},
    };
    for (const auto& t : templates) {
        const QString type = QString::fromLatin1(t.type);
        table.insert_or_assign(type, Parking(type, t.length, t.width));
    }
}

std::optional<Parking> Parking::bestFit(const std::map<QString, Parking>& table, double length,
                                        double width) {
    const Parking* best = nullptr;
    double bestL = -1.0, bestW = -1.0;
    // The start values of -1 let the first entry in. For 36 by 34 in the built-in table, misfits
    // give way until IL62 (surplus 17.12 and 9.3); IL76 is refused for its width surplus of 16.5,
    // TU154 (11.925, 3.55) takes over, and YAK42 (0.38, 0.88) wins.
    for (const auto& entry : table) {
        const Parking& t = entry.second;
        const double sL = t.Length - length;
        const double sW = t.Width - width;
        const bool bestMisfits = bestW < 0.0 || bestL < 0.0;
        const bool tighterFit = sW >= 0.0 && sW <= bestW && sL >= 0.0 && sL <= bestL;
        if (bestMisfits || tighterFit) {
            best = &t;
            bestL = sL;
            bestW = sW;
        }
    }
    if (!best)
        return std::nullopt;
    return *best;
}

Matrix3d Parking::frame() const {
    // Only Row1 is normalised: Heading (0, 2, 0) gives Row1 (-1, 0, 0) and doubles the stand along
    // its own x alone.
    return Matrix3d(Heading, Point3d(-Heading.y, Heading.x, 0.0).normalized(),
                    Point3d(0.0, 0.0, 1.0), Position);
}

void Parking::setFrame(const Matrix3d& m) {
    // Row1 and Row2 of m are dropped, so a mirrored frame does not come back from frame().
    Position = m.Row3;
    Heading = m.Row0;
}

void Parking::draw(QPainter& painter) {
    if (hasFlag(Flag::Hidden))
        return;
    const QTransform view = painter.transform();
    painter.save();
    painter.setTransform(frame().toQTransform() * view);
    if (Region)
        Region->draw(painter);
    // The label gets the scale of the caller's view alone, without the length of Heading.
    if (hasFlag(Flag::NameShown))
        paintLabelText(painter, Name, 12.0, std::hypot(view.m11(), view.m12()), Qt::white);
    painter.restore();
}
