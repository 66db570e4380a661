// The text of labels and stand names painted in item units: a filled outline
// in a y-up frame whose point size follows the view (labelPointSize).
#pragma once

#include <QColor>
#include <QString>

class QPainter;

// Fills the outline of `text` in a "Helvetica [Cronyx]" font of
// labelPointSize(size, viewScale) with `color` and no pen, its baseline 2
// units above the x axis of the painter's (y-up) frame. viewScale is the
// length of the X row of the view the frame is placed in. The painter's pen
// and brush are changed.
void paintLabelText(QPainter& painter, const QString& text, double size, double viewScale,
                    const QColor& color);
