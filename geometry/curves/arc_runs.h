// Bookkeeping of the arc fitting: runs of knots on a ring of n knot indices
// and the arcs found over them, and the relative tolerance test it uses.
#pragma once

#include <memory>

#include <QVector>

#include "geometry/curves/arc3d.h"

class Spline;

// Bounds of the ratio of the two half lengths of a candidate arc: beyond them
// the middle knot is too far off the middle for the arc to be taken.
inline constexpr double kLowestArcHalfRatio = 0.3;
inline constexpr double kHighestArcHalfRatio = 3.0;

// The index halfway from a forward to b on a ring of n knots (a half is taken
// upwards): int((a + b') / 2 + 0.5) mod n with b' = b + n when b < a. 0 for
// n < 1.
int ringMidIndex(int a, int b, int n);

// Index of the first arc whose knot range (from its start index, included,
// forward to its end index, excluded, on a ring of n knots) holds knot k; -1
// when none does.
int arcIndexContaining(const QVector<Arc3d>& arcs, int k, int n);

// Index of the first arc whose start, middle or end index is k; -1 when none.
int arcIndexWithKnot(const QVector<Arc3d>& arcs, int k);

// 1 - smaller/larger of two positive values: 0 when they are equal, 0.5 when
// one is twice the other. 1 when exactly one of them is 0; 0 when both are.
double relativeDifference(double a, double b);

// A new plain spline (newPlainSpline) with the attributes of `s` (n knots),
// rebuilt from `arcs` (ring order, each added by Spline::addArc in `pieces`
// pieces) joined by copies of the knots of `s` between them. On a Closed
// spline the stretch after the last arc runs on to the knot before the
// first arc's start, and the segment from there into the first arc keeps
// its handles (as one segment from the last arc's end does), so that a
// straight edge stays straight; with `straightenCornerJoin` a Corner before
// the first arc's start leaves the new ends' handles computed by their
// types and the first in and last out handles on their points. When the
// last arc ends where the first begins, the first knot takes the last one's
// in handle and the last goes.
std::unique_ptr<Spline> splineThroughArcs(const Spline& s, const QVector<Arc3d>& arcs, int pieces,
                                          bool straightenCornerJoin);

// The preparation of both arc fittings: knots inside straight runs removed
// (among Selected knots with `selectedOnly`) and straight corners made;
// returns the knot count left.
int prepareArcFit(Spline& s, bool selectedOnly);
// Whether `arcs` is one arc running round the whole of the Closed spline
// `s`, from its start to the knot before it, with every segment of `s`
// following its circle: the points at a quarter, half and three quarters of
// each within `tolerance` (relativeDifference) of its radius.
bool isWholeRing(Spline& s, const QVector<Arc3d>& arcs, double tolerance);
