/*
 * Builds the text as an outline path, flips it upright and fills it under the painter's current
 * transform.
 */
#include "airport/label_text.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "airport/label_point_size.h"

void paintLabelText(QPainter& painter, const QString& text, double size, double viewScale,
                    const QColor& color) {
    QFont font(QStringLiteral("Helvetica [Cronyx]"));
    font.setPointSize(labelPointSize(size, viewScale));
    QPainterPath path;
    // Negative y is up in font coordinates, so after the flip below the baseline stands at +2.
    path.addText(0.0, -2.0, font, text);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(color));
    // Text outlines come y-down; the frames labels stand in are y-up.
    painter.drawPath(QTransform(1.0, 0.0, 0.0, -1.0, 0.0, 0.0).map(path));
}
