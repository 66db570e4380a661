#include "geometry/shape/name_label.h"

#include <QFont>
#include <QPainter>
#include <QTransform>
#include <cmath>

#include "geometry/math/custom_flag.h"
#include "geometry/math/matrix3d.h"

namespace {
bool labelShown(const QString& text, int flags) {
    return !(flags & Flag::Hidden) && (flags & Flag::NameShown) && !text.isEmpty();
}
}  // namespace

QPainterPath labelPath(const QString& text, double size, int flags) {
    if (!labelShown(text, flags) || !std::isfinite(size) || size <= 0.0)
        return {};
    // Font engines quantise outlines at small sizes (below about two points
    // they come out as boxes), and item units make the size small whenever the
    // view zooms in; so the outline is taken at a reference size and scaled.
    constexpr double kReferenceSize = 100.0;
    QFont font(QStringLiteral("Inconsolata LGC"));
    font.setPointSizeF(kReferenceSize);
    font.setKerning(true);
    font.setWordSpacing(0);
    QPainterPath path;
    path.addText(0.0, 0.0, font, text);
    const double k = size / kReferenceSize;
    // Placed at (3, -size/2) in text coordinates (y down), then mirrored into
    // the item's y-up frame.
    return QTransform(k, 0, 0, -k, 3.0, 0.5 * size).map(path);
}

void drawNameLabel(QPainter& painter, const QString& text, int pixelSize, int flags) {
    if (!labelShown(text, flags))
        return;
    painter.setPen(Qt::NoPen);
    if (flags & Flag::Fixed) {
        painter.setBrush(QBrush(Qt::darkGray));
    } else if (flags & Flag::Selected) {
        painter.setBrush(QBrush(Qt::red));
    } else {
        painter.setBrush(QBrush(Qt::white));
    }
    const double scale = Matrix3d(painter.transform()).Row0.length();
    // The upper bound in 64-bit integers: pixelSize * 100 must not overflow.
    const double upper = static_cast<double>(static_cast<long long>(pixelSize) * 100) / 12;
    if (scale < (pixelSize * 0.5) / 12 || scale > upper)
        return;
    const QPainterPath path = labelPath(text, pixelSize / scale, flags);
    if (!path.isEmpty())
        painter.drawPath(path);
}
