// The designator glyphs a threshold adds to its runway's marking strip.
#include "airport/runway_frame.h"
#include "airport/runway_threshold.h"
#include "geometry/math/angles.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// Advance of a three-character designator's digits past the letter, and the
// gap between a digit and the centre line, in glyph sizes.
constexpr double kDigitAdvance = 15.0;
constexpr double kCentreGap = 1.1;

// A separator would turn the glyph's file name into a path elsewhere.
bool hasGlyphFile(QChar c) {
    return c != QLatin1Char('/') && c != QLatin1Char('\\');
}

bool isDigit(QChar c) {
    bool ok = false;
    QString(c).toInt(&ok, 10);
    return ok;
}

// Width of the glyph's knots in x, taken over a box that holds the glyph's
// origin, so a glyph drawn right of its origin also counts the gap.
double glyphWidth(const Shape& glyph) {
    Point3d min, max;
    for (const Spline* s : glyph)
        s->extendBox(min, max, false);
    return max.x - min.x;
}
}  // namespace

void RunwayThreshold::addDesignatorGlyphs(Shape& strip, const Matrix3d& runwayFrame,
                                          const QString& folder) const {
    if (Name.isEmpty() || !isInvertibleRunwayFrame(runwayFrame))
        return;
    // Threshold coordinates to the runway-local ones the strip is built in.
    const Matrix3d out = frame() * inverse(runwayFrame);
    const double advance = offset + (Name.size() == 3 ? kDigitAdvance * size : 0.0);
    for (int i = 0; i < Name.size(); ++i) {
        const QChar c = Name.at(i);
        if (!hasGlyphFile(c))
            continue;
        Shape glyph;
        if (!glyph.loadXml(folder + QStringLiteral("/dig") + c + QStringLiteral(".xml")))
            continue;
        glyph.Transform.scale(size, size, 1.0);
        glyph.setTransform(Matrix3d(), true);
        for (Spline* s : glyph)
            s->z_view = 1.0;

        // The glyph's +y runs into the runway, its +x to the right.
        Matrix3d place;
        place.rotateZ(-Angle::kHalfPi);
        if (isDigit(c)) {
            const double side = glyphWidth(glyph) / 2.0 + kCentreGap * size;
            place.setTranslation(Point3d(advance, i == 0 ? side : -side, 0.0));
        } else {
            place.setTranslation(Point3d(offset, 0.0, 0.0));
        }
        const Matrix3d toStrip = place * out;
        for (Spline* s : glyph)
            s->transform(toStrip);
        strip.mergeCopy(glyph);
    }
}
