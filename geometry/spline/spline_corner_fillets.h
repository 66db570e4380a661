// The circular fillets of flagged corners that both builds' forms share.
#pragma once

class Spline;

// The handle length of each of a fillet's two Bezier pieces for the
// fillet's whole sweep (radians) and radius.
using FilletHandle = double (*)(double sweep, double radius);

// For every knot of `s` with a flag of `mask` (Selected cleared on it
// whatever the mask) and a successor: the corner where the tangent lines
// arriving at the knot and leaving its successor meet is replaced by a
// circular fillet tangent to both, of two Bezier pieces with a new Aligned
// middle knot; the nearer of the two knots to the corner is matched on the
// other side by a new Aligned knot. New knots carry no flags and parameter
// 0 and are inserted without merging. A knot whose tangent lines or fillet
// centre cannot be found is left as it is. The cache is rebuilt.
void filletFlaggedCorners(Spline& s, int mask, FilletHandle handleOf);
