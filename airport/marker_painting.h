// Pieces shared by the painters of point-like airport items (lights, port and
// track points): a marker is a disc of a given size, filled by its state.
#pragma once

#include <QBrush>
#include <QColor>

// The disc radius in the painter's frame for a marker of `size`. A size that
// is not negative is already in the frame's units; a negative one means |size|
// screen units and is divided by `screenScale`, the frame's scale on screen
// (the length of the painter transform's X row). Not finite when that scale is
// 0 or the size is NaN: callers then draw no disc.
double markerRadius(double size, double screenScale);

// The fill of a marker of `colour` in the state `flags`: the colour blended
// half-way to red when Flag::Selected, else solid dark gray when Flag::Fixed
// (dimmed), else `plain`. Selection is tested first.
QBrush markerBrush(const QColor& colour, int flags, const QBrush& plain);
