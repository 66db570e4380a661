// Circular fillets between two splines that cross once, and the largest
// radius such a fillet can have. Both work in the first spline's local
// coordinates; the second spline is held in that frame while they run and is
// always moved back.
#pragma once

class Spline;

namespace first {
// The first builds' fillet: `s` becomes an arc of radius r in three Aligned
// pieces between the branch of `a` running from the crossing towards a(tA)
// and the branch of `b` towards b(tB), both taken as straight lines; s takes
// a's attributes (keeping its own owner, without junctions) and its
// Transform is the arc's frame (X from the centre towards the first tangent
// point, Z the branches' normal, so it may be left-handed) times
// a.Transform. Both splines get a knot at their crossing, which stays on
// failure. False, `s` untouched, when `s` is `a` or `b`, the splines do not
// cross exactly once, the branches are parallel (|dA x dB| < 0.001) or the
// offset lines do not meet in XY; false with `s` filled when a tangent point
// projects outside [0, 1] on its spline.
bool filletSplines(Spline& a, Spline& b, Spline& s, double r, double tA, double tB);
}  // namespace first

// The fillet of this build's generation (see first::filletSplines).
bool filletSplines(Spline& a, Spline& b, Spline& s, double r, double tA, double tB);

// The radius of the circle touching both branches (as in filletSplines) at
// the distance R from the crossing, R the nearer of a(tA) and b(tB). A query
// that still inserts knots at the crossing into both splines. False,
// `radius` untouched, when the splines do not cross exactly once, the
// branches are parallel or the touching lines do not meet in XY.
bool maxFilletRadius(Spline& a, Spline& b, double tA, double tB, double& radius);
