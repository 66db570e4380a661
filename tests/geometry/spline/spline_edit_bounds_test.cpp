// Every count an editing call takes is bounded: past kMaxArcPieces pieces,
// or past kMaxSplineKnots knots in all, the call is refused at once with the
// spline unchanged (every bit of it) and the result it gives for a count
// below 1. Every generation's forms; the later builds' own calls are tried
// in spline_edit_bounds_later_test.
#include <gtest/gtest.h>

#include <functional>

#include "geometry/curves/arc3d.h"
#include "tests/geometry/knot_walk_fixtures.h"

using knot_walk_test::Fingerprint;
using spline_test::polyline;

namespace {
// A corner at (10, 0) between two straight legs, knot 1 flagged Selected.
Spline corner() {
    Spline s = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    s.knot(1).addFlags(Flag::Selected);
    return s;
}

// A zigzag of `n` knots, every one flagged Selected.
Spline flaggedZigzag(int n) {
    Spline s;
    for (int i = 0; i < n; ++i) {
        s.addPoint(i, i % 2, 0, Flag::Selected);
    }
    s.updateLengths();
    return s;
}

const Arc3d kQuarter(Point3d(10, 0, 0), Point3d(7.0710678118654755, 7.0710678118654755, 0),
                     Point3d(0, 10, 0));
}  // namespace

TEST(SplineEditBounds, CountsPastTheBoundsAreRefused) {
    const int past = Spline::kMaxArcPieces + 1;
    struct Row {
        const char* name;
        Spline spline;
        // The call; true when it gave the result of a count below 1.
        std::function<bool(Spline&)> call;
    } rows[] = {
        {"filletKnot(1, 1, 1 << 26)", corner(),
         [](Spline& s) { return !s.filletKnot(1, 1, 1 << 26); }},
        {"filletKnot one past", corner(), [&](Spline& s) { return !s.filletKnot(1, 1, past); }},
        {"filletFlaggedKnots(1, Selected, 1 << 24)", corner(),
         [](Spline& s) { return !s.filletFlaggedKnots(1, Flag::Selected, 1 << 24); }},
        {"filletFlaggedKnots past the knots", flaggedZigzag(300),
         [](Spline& s) {
             return !s.filletFlaggedKnots(0.1, Flag::Selected, Spline::kMaxArcPieces);
         }},
        {"addArc(arc, 1 << 26, true)", corner(),
         [](Spline& s) { return s.addArc(kQuarter, 1 << 26, true) == s.length(); }},
        {"addArc one past", corner(),
         [&](Spline& s) { return s.addArc(kQuarter, past, false) == s.length(); }},
        {"addArcThrough one past", corner(),
         [&](Spline& s) {
             return s.addArcThrough({10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, past, false) == 0.0;
         }},
        {"extendWithArc(1e6, 1, 1 << 24, true)", corner(),
         [](Spline& s) { return s.extendWithArc(1e6, 1, 1 << 24, true) == s.length(); }},
        {"extendWithArc one past", corner(),
         [&](Spline& s) { return s.extendWithArc(1, 1, past, false) == s.length(); }},
        {"subdivideSegment(0, 1 << 26)", corner(),
         [](Spline& s) { return s.subdivideSegment(0, 1 << 26) == 1; }},
        {"subdivide(1 << 24)", corner(),
         [](Spline& s) {
             s.subdivide(1 << 24);
             return true;
         }},
        {"subdivide past the knots", flaggedZigzag(300),
         [](Spline& s) {
             s.subdivide(Spline::kMaxArcPieces);
             return true;
         }},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.name);
        const uint64_t before = Fingerprint(r.spline).value();
        const int count = r.spline.count();
        EXPECT_TRUE(r.call(r.spline));
        EXPECT_EQ(r.spline.count(), count);
        EXPECT_EQ(Fingerprint(r.spline).value(), before);
        EXPECT_TRUE(r.spline.knot(1).hasFlag(Flag::Selected));
    }
}

TEST(SplineEditBounds, CountsAtTheBoundAreTaken) {
    Spline arc;
    arc.addArc(kQuarter, Spline::kMaxArcPieces, true);
    EXPECT_EQ(arc.count(), Spline::kMaxArcPieces + 1);

    // Long enough that no cut falls within the insertion tolerance of a knot.
    Spline cut = polyline({{0, 0, 0}, {1e6, 0, 0}, {1e6, 1, 0}});
    EXPECT_EQ(cut.subdivideSegment(0, Spline::kMaxArcPieces), Spline::kMaxArcPieces);
    EXPECT_EQ(cut.count(), Spline::kMaxArcPieces + 2);
    EXPECT_NEAR(cut.knotPoint(1).x, 1e6 / Spline::kMaxArcPieces, 1e-6);

    Spline fillet = corner();
    EXPECT_TRUE(fillet.filletKnot(2, 1, Spline::kMaxArcPieces));
    EXPECT_EQ(fillet.count(), Spline::kMaxArcPieces + 3);
}
