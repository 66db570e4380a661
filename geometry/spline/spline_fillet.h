// Circular fillets between two splines that cross once, and the largest
// radius such a fillet can have. Both work in the first spline's local
// coordinates; the second spline is held in that frame while they run and is
// always moved back.
#pragma once

class Arc3d;
struct Point3d;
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

namespace later {
// The later builds' fillet: false unless `a` and `b` cross exactly once
// (Spline::intersect without knot insertion, tolerance 0.001, 5 degrees per
// flattened piece). With X the crossing, u1 and u2 the unit directions from
// X to a(tA) and to b(tB) (b held in a's frame), the arc touches both lines
// X + k u1 and X + k u2 and runs from the first to the second in one piece.
// Its radius is r, or with `tangentMode` r tan^2(alpha/2) for the angle
// alpha between u1 and u2. `s` is refilled (its owner kept) with a's
// attributes and Transform and stays open. False, nothing changed, when `s`
// is `a` or `b`, a Transform is singular, or u1 and u2 are parallel.
bool filletSplines(Spline& a, Spline& b, Spline& s, double r, double tA, double tB,
                   bool tangentMode);
}  // namespace later

// The fillet of this build's generation (see first::filletSplines and
// later::filletSplines); the first form refuses `tangentMode`.
bool filletSplines(Spline& a, Spline& b, Spline& s, double r, double tA, double tB,
                   bool tangentMode = false);

// G4: the arc of the given radius about `centre` touching the lines from
// `corner` along the unit directions u1 and u2, from the touching point on
// the first line to the one on the second, the shorter way round. Invalid
// when u1 and u2 are parallel or not finite.
Arc3d cornerArc(const Point3d& corner, const Point3d& u1, const Point3d& u2, const Point3d& centre,
                double radius);
// G4: a new open spline named "Spline" (thickness -1, black line, gray fill,
// not filled), flagged Selected, holding the circular arc in n pieces
// (Spline::addArc) that touches line a0-a1 and line b0-b1, from the second
// line to the first. Where the lines meet at X the arc touches both at the
// distance from X of the nearer of a0 and b0; parallel lines give the half
// circle across them at the start point lying further back. Its first and
// last knots are flagged Selected. Without knots when the lines, the corner
// or the centre give no arc.
Spline filletBetweenLines(const Point3d& a0, const Point3d& a1, const Point3d& b0,
                          const Point3d& b1, int n);
// G4: the fillet arc (filletBetweenLines in n pieces) between the first
// Selected knot of s1 and the first of s2 (the next one when s1 and s2 are
// one spline), each line running from its knot along the curve there: the
// curve 0.001 of the parameter in from an end knot, else the knot's handle
// (ensureHandles(true)) pointing towards the other knot. s2 is taken in
// s1's frame; the result has s1's attributes and Transform, stays open, has
// no owner and is flagged Selected, as are its end knots. Without knots
// when a knot is missing, a Transform is singular or there is no arc.
Spline joinAtFlaggedKnots(const Spline& s1, const Spline& s2, int n);

// The radius of the circle touching both branches (as in filletSplines) at
// the distance R from the crossing, R the nearer of a(tA) and b(tB). A query
// that still inserts knots at the crossing into both splines. False,
// `radius` untouched, when the splines do not cross exactly once, the
// branches are parallel or the touching lines do not meet in XY.
bool maxFilletRadius(Spline& a, Spline& b, double tA, double tB, double& radius);
