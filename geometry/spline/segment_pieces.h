// The one-segment pieces both forms of Spline::splitSegments make.
#pragma once

#include <memory>

class Shape;
class Spline;

// A new owning Shape (the Transform of the owner of `s`, when it has one)
// receiving one open spline per segment of `s` (the closing one only when
// Closed) through Shape::addSpline: a plain spline (newPlainSpline) with the
// attributes of `s` (copyAttributes) and its Transform, flag Selected
// cleared, the segment's two knots added by insertKnot, and its first in and
// last out handles on their points; with `numbered` it is named the name of
// `s` followed by "_<segment index>". Caches rebuilt.
std::unique_ptr<Shape> segmentPieces(const Spline& s, bool numbered);
