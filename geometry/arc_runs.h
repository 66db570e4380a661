// Bookkeeping of the arc fitting: runs of knots on a ring of n knot indices
// and the arcs found over them, and the relative tolerance test it uses.
#pragma once

#include <QVector>

#include "geometry/arc3d.h"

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
