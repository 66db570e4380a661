// The name label painted beside an item: its text as a filled path that keeps
// about the same size on screen at any zoom within a band.
#pragma once

#include <QPainterPath>
#include <QString>

class QPainter;

// The label's path at font size `size` (item units), for text placed right of
// the item's origin in a y-up frame. Empty when `flags` hold Flag::Removed or
// Flag::NotPainted, lack Flag::NameShown, the text is empty or the size is not
// a positive finite number.
QPainterPath labelPath(const QString& text, double size, int flags);
// Paints labelPath(text, pixelSize / e, flags) with no pen, e being the scale
// of the painter's transform (length of its X row). The brush is dark gray for
// Flag::Fixed, else red for Flag::Selected, else white. Nothing is drawn while
// e is below pixelSize/24 or above 100*pixelSize/12, so the text shows about
// pixelSize device pixels high only inside that band.
void drawNameLabel(QPainter& painter, const QString& text, int pixelSize, int flags);
