// Knots inside straight runs, as both forms of Spline::removeCollinearKnots
// find them.
#pragma once

class Spline;

// The knot flags the later builds leave on the ends of a merged straight
// run, for the arc fitting to stop at.
namespace RunFlag {
constexpr int Start = 0x200000;
constexpr int End = 0x400000;
}  // namespace RunFlag

// Flags Removed, after clearing it on every knot, each knot (the inner ones
// of an open spline) whose two segments are straight within 5 degrees and
// meet in line or turn back; with a non-zero mask only where the knot and
// both neighbours carry a flag of it. With `markRunEnds` each such knot's
// neighbours get their facing handles on their points, the one before it
// RunFlag::Start and the one after it RunFlag::End. Nothing is removed.
void markCollinearKnots(Spline& s, int mask, bool markRunEnds);
