// One Bezier spline of a shape: knots with in and out handles held as absolute
// positions, open or closed.
#pragma once

#include <array>
#include <vector>

#include "host/math/matrix3.h"
#include "host/math/point3.h"
#include "host/win/win_shim.h"

// Knot types. The scene keeps whatever handles a knot is given, for every
// type; builders give automatic and corner knots handles on their point.
constexpr int KTYPE_AUTO = 0;
constexpr int KTYPE_CORNER = 1;
constexpr int KTYPE_BEZIER = 2;
constexpr int KTYPE_BEZIER_CORNER = 3;

// Line types of the segment that leaves a knot. The scene draws every segment
// from its handles; the type is kept for whoever reads it back.
constexpr int LTYPE_CURVE = 0;
constexpr int LTYPE_LINE = 1;

// Bits of a spline's flag word.
constexpr DWORD SPLINE_CLOSED = 0x1;

struct SplineKnot {
    int ktype = KTYPE_CORNER;
    Point3 point;
    Point3 inVec;
    Point3 outVec;
    int ltype = LTYPE_CURVE;
    // Further integers a knot carries for the host's own use (material and
    // animation bookkeeping); the scene keeps them as they are given.
    std::array<int, 9> aux{};
    DWORD flags = 0;

    // A corner knot with both handles on its point.
    static SplineKnot corner(const Point3& p) { return {KTYPE_CORNER, p, p, p}; }
};

class Spline3D {
  public:
    int KnotCount() const { return static_cast<int>(knots_.size()); }
    // Inserts before index `where`; a negative or too large index appends.
    void AddKnot(const SplineKnot& knot, int where = -1);
    void DeleteKnot(int i);

    // Knot access; an index outside 0 .. KnotCount() - 1 throws std::out_of_range.
    const SplineKnot& GetKnot(int i) const;
    Point3 GetKnotPoint(int i) const { return GetKnot(i).point; }
    Point3 GetInVec(int i) const { return GetKnot(i).inVec; }
    Point3 GetOutVec(int i) const { return GetKnot(i).outVec; }
    int GetKnotType(int i) const { return GetKnot(i).ktype; }
    void SetKnotPoint(int i, const Point3& p) { knot(i).point = p; }
    void SetInVec(int i, const Point3& p) { knot(i).inVec = p; }
    void SetOutVec(int i, const Point3& p) { knot(i).outVec = p; }
    void SetKnotType(int i, int type) { knot(i).ktype = type; }

    // The flag word: SPLINE_CLOSED for a closed spline; other bits stay clear.
    DWORD Flags() const { return flags_; }
    bool Closed() const { return (flags_ & SPLINE_CLOSED) != 0; }
    void SetClosed(bool closed = true) {
        flags_ = closed ? flags_ | SPLINE_CLOSED : flags_ & ~SPLINE_CLOSED;
    }
    // Segments between knots: KnotCount() - 1 for an open spline (0 when
    // empty), KnotCount() for a closed one (its last segment runs back to
    // knot 0).
    int Segments() const;
    // The point at parameter u (0 .. 1) of a segment, on the cubic Bezier of
    // its two knots and their handles.
    Point3 InterpBezier3D(int segment, float u) const;
    // True when the segment's handles lie on its knots, so it is straight.
    bool IsStraightSegment(int segment) const;
    // The length of the curve along every segment (the closing one of a
    // closed spline included), integrated in double precision to well within
    // single precision; 0 without segments. A knot or handle that is not
    // finite gives a length that is not finite.
    float SplineLength() const;

    // True when the curve, flattened and closed by a chord back to its start
    // (an open spline too), encloses a negative area in the XY plane, so it
    // turns clockwise seen from +Z. A spline enclosing no area is not.
    bool IsClockWise() const;
    // Runs the spline the other way: the knots in reverse order, each with its
    // in and out handles swapped, so the curve stays where it was.
    void Reverse();
    // Recomputes the handles of automatic knots from their neighbours: along
    // the chord from the previous to the next knot (or towards the one
    // neighbour at an open end), a third of the way to each neighbour. The
    // handles of corner knots go onto their point; Bezier handles stay.
    void ComputeBezPoints();
    // Moves every knot point and both handles by tm; knot types, line types
    // and the closed flag stay.
    void Transform(const Matrix3& tm);

  private:
    SplineKnot& knot(int i);
    std::vector<SplineKnot> knots_;
    DWORD flags_ = 0;
};
