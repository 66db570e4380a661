// The drawing part of Illustrator EPS files read into splines: the gating by
// "%%EndSetup" and the first moveto, the path operators and their numbers.
// Both readers share it and differ only in how a finished subpath is kept
// (EpsSubpaths::finish).
#pragma once

#include <QString>
#include <functional>
#include <memory>

class Spline;

// Receives every subpath once it is finished, and the one being read when
// reading stops (null before the first moveto).
using EpsSubpathSink = std::function<void(std::unique_ptr<Spline>)>;

// Reads the file at `path`: lines after the one starting with "%%endsetup"
// (any case), from the first ending in " m" on; "m" starts a plain spline
// with a corner knot, "l"/"L" add corner knots (Spline::addPoint), "c"/"C",
// "v"/"V" and "y"/"Y" set the last knot's out handle (not "v") and insert an
// aligned knot with its in handle (Spline::insertKnot), "k"/"K" need four
// numbers and do nothing; coordinates as written, z = 0. True at the end of
// the file; false when it cannot be opened, a line is longer than 255 bytes
// or an operator's numbers do not read.
bool readEpsPaths(const QString& path, const EpsSubpathSink& finish);
