// The later builds' handle updates, knot frame and handle utilities.
#include <gtest/gtest.h>

#include <cmath>

#include "extensions/geometry/math/quat3d.h"
#include "geometry/curves/knot.h"
#include "tests/geometry/curve_fixtures.h"

namespace {

using namespace curve_fixtures;

// The curve's derivative at t, from the Bernstein form of its hodograph.
Point3d derivative(const BezierSegment& s, double t) {
    const double u = 1 - t;
    // The three control-polygon legs weighted by the quadratic Bernstein terms. For the neighbours
    // of the first test at t = 0.5 this is (0, 6, 0) / 4 + (20, 0, 0) / 2 + (0, -6, 0) / 4 = (10,
    // 0, 0), times 3 gives (30, 0, 0).
    return ((s.c0 - s.p0) * (u * u) + (s.c1 - s.c0) * (2 * u * t) + (s.p1 - s.c1) * (t * t)) * 3.0;
}

// Arc length as the sum of 20000 chords of the Bernstein form.
double sampledLength(const BezierSegment& s) {
    double sum = 0;
    Point3d last = s.p0;
    // Starts at 1 because last already holds the point at 0. Chords cut the bends, so the sum
    // comes out slightly short of the true length on a curved segment and suits only a loose
    // tolerance.
    for (int i = 1; i <= 20000; ++i) {
        const Point3d p = bernsteinPoint(s, i / 20000.0);
        sum += (p - last).length();
        last = p;
    }
    return sum;
}

// Every type with and without each neighbour, with and without the computed
// mark. The neighbours' segment is symmetric about the knot, so a fitted knot
// takes the split at 0.5, whose handles lie 1/6 of the derivative (30, 0, 0)
// to either side.
TEST(KnotLater, UpdateTangentsByTypeNeighboursAndMark) {
    // The point of the neighbours' segment at 0.5: (3 * 6 + 3 * 6) / 8 = 4.5. It is equally far
    // from both neighbours, which puts the split at one half.
    const Point3d p(0, 4.5, 0);
    const Point3d in = p + Point3d(-1, 1, 0);  // length sqrt(2)
    const Point3d out = p + Point3d(2, 0, 0);  // length 2: the longer one
    // Only the handles facing each other, previous's out and next's in, shape the segment between
    // them. The handles at (-11, 0, 0) and (11, 0, 0) point away from it.
    const Knot previous({-10, 0, 0}, {-11, 0, 0}, {-10, 6, 0}, Knot::Aligned);
    const Knot next({10, 0, 0}, {10, 6, 0}, {11, 0, 0}, Knot::Aligned);
    for (int type = 0; type <= 3; ++type) {
        // Bit 0 stands for the previous knot and bit 1 for the next, so 0 to 3 runs through none,
        // previous only, next only and both.
        for (int neighbours = 0; neighbours < 4; ++neighbours) {
            for (bool computed : {false, true}) {
                const Knot* a = (neighbours & 1) ? &previous : nullptr;
                const Knot* b = (neighbours & 2) ? &next : nullptr;
                Knot k = knotWithHandles(type, p, in, out);
                // Selected is set as an unrelated flag, to show that the update adds its mark
                // without dropping what was there.
                k.flags = Flag::Selected | (computed ? Flag::HandlesComputed : 0);
                k.updateTangents(a, b);

                // Kept handles are the default expectation. It stands for each knot already marked
                // as computed and for the types that none of the branches below names.
                Point3d wantIn = in, wantOut = out;
                // A corner drops both handles onto its point. A fitted knot does the same as soon
                // as one neighbour is missing, since there is then no segment to split.
                if (!computed && (type == Knot::Corner || (type == Knot::Fitted && !(a && b))))
                    wantIn = wantOut = p;
                // The out handle is longer and stays. The in handle keeps its own length, sqrt(2),
                // and turns to lie straight behind it on the x axis.
                if (!computed && type == Knot::Aligned)
                    wantIn = p - Point3d(std::sqrt(2.0), 0, 0);
                if (!computed && type == Knot::Fitted && a && b) {
                    // A sixth of the derivative (30, 0, 0) is 5 to each side, whatever the lengths
                    // of the old handles.
                    wantIn = p - Point3d(5, 0, 0);
                    wantOut = p + Point3d(5, 0, 0);
                }
                const std::string what = "type " + std::to_string(type) + ", neighbours " +
                                         std::to_string(neighbours) +
                                         (computed ? ", computed" : "");
                expectPointNear(k.inVec, wantIn, 1e-12, what.c_str());
                expectPointNear(k.outVec, wantOut, 1e-12, what.c_str());
                expectPointEq(k.point, p, what.c_str());
                // The mark is set in all combinations, even where nothing moved, so a further
                // update would leave the handles alone until the mark is cleared.
                EXPECT_EQ(k.flags, Flag::Selected | Flag::HandlesComputed) << what;
            }
        }
    }
}

// The longer handle sets the direction and stays put, while the shorter one keeps its length and
// swings round to the opposite side of the point.
TEST(KnotLater, AlignedHandlesFollowTheLongerOne) {
    const double h = std::sqrt(0.5);
    const Point3d p(2, 3, 0);
    // With equal lengths neither handle wins, so the direction is out minus in: (0, 1, 0) - (-1,
    // 0, 0) = (1, 1, 0), normalized to (h, h, 0). Where both handles coincide that difference is
    // zero, no direction exists, and they are left as they are.
    const struct {
        Point3d in, out;  // offsets from the point
        Point3d wantIn, wantOut;
        const char* what;
    } cases[] = {
        {{0, -1, 0}, {2, 0, 0}, {-1, 0, 0}, {2, 0, 0}, "out longer: in 1 behind it"},
        {{0, -3, 0}, {h, h, 0}, {0, -3, 0}, {0, 1, 0}, "in longer: out 1 opposite it"},
        {{-1, 0, 0}, {0, 1, 0}, {-h, -h, 0}, {h, h, 0}, "equal: along in -> out"},
        {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, "both at one place stay"},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, "both on the point stay"},
    };
    for (const auto& c : cases) {
        Knot k = knotWithHandles(Knot::Aligned, p, p + c.in, p + c.out);
        // Alignment needs nothing but the knot's own two handles, so missing neighbours are no
        // obstacle.
        k.updateTangents(nullptr, nullptr);
        expectPointNear(k.inVec, p + c.wantIn, 1e-12, c.what);
        expectPointNear(k.outVec, p + c.wantOut, 1e-12, c.what);
    }
}

TEST(KnotLater, FittedKnotTakesTheSplitHandles) {
    // Off the middle of a curved segment: the split at the distance ratio
    // gives handles t/3 and (1 - t)/3 of the derivative there.
    const Knot a({0, 0, 0}, {0, 0, 0}, {0, 4, 0}, Knot::Aligned);
    const Knot b({20, 0, 0}, {20, 4, 0}, {20, 0, 0}, Knot::Aligned);
    const Point3d p(4, 1, 0);
    const double r = std::sqrt(17.0), w = std::sqrt(257.0);
    // The split parameter is the distance to the previous point over the sum of both distances:
    // 4.123 / (4.123 + 16.031), about 0.205.
    const double t = r / (r + w);
    const Point3d d = derivative(BezierSegment(a, b), t);
    Knot k = knotWithHandles(Knot::Fitted, p, {}, {});
    k.updateTangents(&a, &b);
    // Cutting a cubic at t rescales its first part by t and its second by 1 - t, and an end handle
    // is a third of the end derivative. The offsets are applied to the knot's own point, which
    // need not lie on the segment and does not move.
    expectPointNear(k.inVec, p - d * (t / 3), 1e-12);
    expectPointNear(k.outVec, p + d * ((1 - t) / 3), 1e-12);

    // On a straight segment the parts' handles lie 0.3 of each part from
    // the split point.
    const Knot c({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, Knot::Aligned);
    const Knot e({10, 0, 0}, {10, 0, 0}, {10, 0, 0}, Knot::Aligned);
    const Point3d q(3, 1, 0);
    // The distances are sqrt(9 + 1) and sqrt(49 + 1), so s is about 0.309. The parts of the 10
    // long segment are 10 * s and 10 * (1 - s), and 0.3 of them is 3 * s and 3 * (1 - s). The
    // derivative rule used above would give an in handle of about 1.32 here instead of 0.93, so
    // the straight case needs its own expectation.
    const double s = std::sqrt(10.0) / (std::sqrt(10.0) + std::sqrt(50.0));
    Knot straightFit = knotWithHandles(Knot::Fitted, q, {}, {});
    straightFit.updateTangents(&c, &e);
    expectPointNear(straightFit.inVec, q - Point3d(3 * s, 0, 0), 1e-12);
    expectPointNear(straightFit.outVec, q + Point3d(3 * (1 - s), 0, 0), 1e-12);

    // A knot lying on both neighbours' points has no place on their segment.
    const Knot here({3, 3, 0}, {3, 5, 0}, {5, 3, 0}, Knot::Aligned);
    // Both distances are 0, which would make the ratio 0 / 0. The handles must end up on the point
    // rather than turn into NaN.
    Knot on = knotWithHandles(Knot::Fitted, {3, 3, 0}, {1, 1, 0}, {4, 4, 0});
    on.updateTangents(&here, &here);
    expectPointEq(on.inVec, {3, 3, 0});
    expectPointEq(on.outVec, {3, 3, 0});
}

TEST(KnotLater, SetTypeToAutomaticKeepsTheHandles) {
    const Knot previous({-9, 0, 0}, {-9, 0, 0}, {-6, 0, 0}, Knot::Aligned);
    const Knot next({9, 0, 0}, {6, 3, 0}, {9, 0, 0}, Knot::Aligned);
    // The two handles are not in line, so any aligning or collapsing on the way to Automatic would
    // show up in the comparison.
    for (int from : {Knot::Corner, Knot::Aligned}) {
        Knot k = knotWithHandles(from, {0, 0, 0}, {-1, 1, 0}, {2, 2, 0});
        k.setType(Knot::Automatic, &previous, &next);
        EXPECT_EQ(k.type, Knot::Automatic) << from;
        expectPointEq(k.inVec, {-1, 1, 0});
        expectPointEq(k.outVec, {2, 2, 0});
        EXPECT_TRUE(k.hasFlag(Flag::HandlesComputed)) << from;
    }
    // Setting a type clears the mark first, so the handles are recomputed.
    Knot k = knotWithHandles(Knot::Automatic, {0, 0, 0}, {-1, 1, 0}, {2, 2, 0});
    k.addFlags(Flag::HandlesComputed);
    k.setType(Knot::Aligned, &previous, &next);
    // The out handle is the longer, sqrt(8) against sqrt(2), so the in handle turns opposite to
    // it. Had the old mark survived, it would still be at (-1, 1, 0).
    expectPointNear(k.inVec, {-1, -1, 0}, 1e-12);
    expectPointEq(k.outVec, {2, 2, 0});
}

// One handle recomputed from its side's segment: a third of that segment's
// length along the curve's direction into the knot, or along the opposite
// of the other side where the knot is aligned or the length is 0.
TEST(KnotLater, UpdateInAndOutHandle) {
    const BezierSegment arc = quarterCircle(10);
    // Its out handle is the arc's first control point, so together with a knot at the arc's end
    // whose in handle is the second one it forms the whole arc again.
    const Knot arcStart(arc.p0, arc.p0, arc.c0, Knot::Aligned);
    // Points from the arc's end back along the curve, the side on which an in handle lies. It is
    // the direction of a short chord, not of the exact end tangent.
    const Point3d intoArcEnd = (bernsteinPoint(arc, 0.999) - arc.p1).normalized();
    // West and north have both handles on their points, so their segments to the knots below are
    // straight and the lengths can be read off: from x = -6 to x = -3 is 3, giving a handle of 1,
    // and from x = -6 to 0 is 6, giving a handle of 2.
    const Knot west({-6, 0, 0}, {-6, 0, 0}, {-6, 0, 0}, Knot::Aligned);
    const Knot north({0, 9, 0}, {0, 9, 0}, {0, 9, 0}, Knot::Aligned);
    const struct {
        Knot knot;
        const Knot* previous;
        const Knot* next;
        Point3d in;
        double tolerance;
        const char* what;
    } cases[] = {
        {knotWithHandles(Knot::Fitted, {1, 1, 0}, {1, 3, 0}, {1, 1, 0}),
         nullptr,
         nullptr,
         {1, 3, 0},
         1e-15,
         "no neighbours: kept"},
        {knotWithHandles(Knot::Aligned, {1, 1, 0}, {1, 3, 0}, {1, 1, 0}),
         nullptr,
         nullptr,
         {1, 3, 0},
         1e-15,
         "aligned, no direction elsewhere: kept"},
        {knotWithHandles(Knot::Fitted, {1, 1, 0}, {1, 1, 0}, {4, 1, 0}),
         nullptr,
         nullptr,
         {1, 1, 0},
         0,
         "on the point: kept"},
        {knotWithHandles(Knot::Aligned, {-3, 0, 0}, {-3, 0, 0}, {-2, 0, 0}),
         &west,
         nullptr,
         {-4, 0, 0},
         1e-12,
         "aligned: a third of 3 opposite the out handle"},
        {knotWithHandles(Knot::Aligned, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}),
         &west,
         &north,
         {0, -2, 0},
         1e-12,
         "aligned, out on the point: opposite the next segment"},
        {knotWithHandles(Knot::Aligned, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}),
         &west,
         nullptr,
         {-2, 0, 0},
         1e-12,
         "aligned, nothing beyond: along the previous segment"},
        {knotWithHandles(Knot::Corner, arc.p1, arc.c1, arc.p1 + Point3d(5, 5, 0)), &arcStart,
         nullptr, arc.p1 + intoArcEnd * (sampledLength(arc) / 3), 1e-3, "curved previous segment"},
    };
    for (const auto& c : cases) {
        Knot k = c.knot;
        k.updateInHandle(c.previous, c.next);
        expectPointNear(k.inVec, c.in, c.tolerance, c.what);
        // Updating one side must not disturb the other, even on an aligned knot.
        expectPointEq(k.outVec, c.knot.outVec, c.what);

        // The mirror image: handles and neighbours swapped give the same
        // handle on the out side.
        Knot mirrored = c.knot;
        mirrored.swapHandles();
        // Reversing the direction of travel turns next into previous. The neighbours need their
        // handles swapped as well, or the segment would be built from the handles on their far
        // sides.
        Knot mirroredPrevious = c.next ? *c.next : Knot();
        Knot mirroredNext = c.previous ? *c.previous : Knot();
        mirroredPrevious.swapHandles();
        mirroredNext.swapHandles();
        // An absent neighbour is passed as null, so the default knot standing in for it above is
        // not used.
        mirrored.updateOutHandle(c.next ? &mirroredPrevious : nullptr,
                                 c.previous ? &mirroredNext : nullptr);
        expectPointNear(mirrored.outVec, c.in, c.tolerance + 1e-12, c.what);
        expectPointEq(mirrored.inVec, c.knot.outVec, c.what);
    }
}

TEST(KnotLater, FrameFromAReference) {
    const double h = std::sqrt(0.5);
    const Point3d p(5, 6, 7);
    // A Z of length 2 shows that the frame takes over the reference's Z unscaled, and the
    // translation (9, 9, 9) shows that the reference's origin is ignored.
    const Matrix3d tall({1, 0, 0}, {0, 1, 0}, {0, 0, 2}, {9, 9, 9});
    const Matrix3d turned({0, 3, 0}, {-1, 0, 0}, {0, 0, 1}, {});
    const Matrix3d noZ({1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {});
    const Matrix3d yAlongZ({1, 0, 0}, {0, 0, 1}, {0, 0, 1}, {});
    // X comes from the out handle, else from the reverse of the in handle, else from the
    // reference. Y is then Z cross X, normalized: (0, 0, 2) x (0, 1, 0) gives (-1, 0, 0). If X
    // runs along the reference's Z that product vanishes, so Y is settled first and Z becomes X
    // cross Y: (0, 0, 1) x (0, 1, 0) = (-1, 0, 0).
    const struct {
        Point3d in, out;  // offsets from the point
        Matrix3d reference;
        Point3d x, y, z;
        const char* what;
    } cases[] = {
        {{-1, 0, 0}, {0, 3, 0}, tall, {0, 1, 0}, {-1, 0, 0}, {0, 0, 2}, "along the out handle"},
        {{0, -1, 0},
         {0.0005, 0, 0},
         tall,
         {0, 1, 0},
         {-1, 0, 0},
         {0, 0, 2},
         "short out handle: from the in handle"},
        {{0, 0, 0},
         {0, 0, 0},
         turned,
         {0, 1, 0},
         {-1, 0, 0},
         {0, 0, 1},
         "handles on the point: the reference's X"},
        {{0, 0, 0},
         {0, 0, 4},
         Matrix3d(),
         {0, 0, 1},
         {0, 1, 0},
         {-1, 0, 0},
         "X along the reference's Z"},
        {{0, 0, 0}, {1, 1, 0}, noZ, {h, h, 0}, {-h, h, 0}, {0, 0, 1}, "no reference Z"},
        {{0, 0, 0}, {0, 0, 1}, yAlongZ, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, "reference Y along X too"},
    };
    for (const auto& c : cases) {
        const Knot k = knotWithHandles(Knot::Aligned, p, p + c.in, p + c.out);
        const Matrix3d f = k.frame(c.reference);
        expectPointNear(f.Row0, c.x, 1e-15, c.what);
        expectPointNear(f.Row1, c.y, 1e-15, c.what);
        expectPointNear(f.Row2, c.z, 1e-15, c.what);
        expectPointEq(f.Row3, p, c.what);
    }
}

TEST(KnotLater, HandleTurnsLengthsAndBox) {
    Knot k({1, 2, 3}, {-3, 2, 3}, {1, 4, 3}, Knot::Aligned);
    EXPECT_EQ(k.inHandleLength(), 4.0);
    EXPECT_EQ(k.outHandleLength(), 2.0);

    Point3d min(0, 0, 0), max(0, 0, 0);
    // The box only grows: its starting corner (0, 0, 0) stays in it, and without the last argument
    // the handles do not count.
    k.extendBox(min, max, false);
    expectPointEq(min, {0, 0, 0});
    expectPointEq(max, {1, 2, 3});
    k.extendBox(min, max, true);
    expectPointEq(min, {-3, 0, 0});
    expectPointEq(max, {1, 4, 3});

    // A right-handed quarter turn about Z, about the knot's point.
    const double s = std::sqrt(0.5);
    // The minus sign belongs to this quaternion convention, where a right-handed turn has a
    // negative z part. The in arm (-4, 0, 0) goes to (0, -4, 0) and the out arm (0, 2, 0) to (-2,
    // 0, 0).
    k.rotateHandles(Quat3d(0, 0, -s, s));
    expectPointEq(k.point, {1, 2, 3});
    expectPointNear(k.inVec, {1, -2, 3}, 1e-12);
    expectPointNear(k.outVec, {-1, 2, 3}, 1e-12);
}

TEST(KnotLater, NoOperationMovesTheReferences) {
    const Knot previous({-9, 0, 0}, {-9, 0, 0}, {-6, 1, 0}, Knot::Aligned);
    const Knot next({9, 0, 0}, {6, 3, 0}, {9, 0, 0}, Knot::Aligned);
    Knot k({1, 1, 0}, {0, 1, 0}, {3, 2, 0}, Knot::Fitted);
    Matrix3d move;
    move.rotateZ(0.3, false);
    move.setTranslation({4, 5, 6});
    // The unary plus turns each captureless lambda into a plain function pointer. Without it each
    // lambda has a type of its own and no common list type could be deduced.
    const auto operations = {
        +[](Knot& x, const Knot* a, const Knot* b) { x.updateInHandle(a, b); },
        +[](Knot& x, const Knot* a, const Knot* b) { x.updateOutHandle(a, b); },
        +[](Knot& x, const Knot* a, const Knot* b) { x.updateTangents(a, b); },
        +[](Knot& x, const Knot* a, const Knot* b) { x.setType(Knot::Aligned, a, b); },
        +[](Knot& x, const Knot*, const Knot*) { x.rotateHandles(Quat3d(0, 0, 0.6, 0.8)); },
        +[](Knot& x, const Knot*, const Knot*) { x.swapHandles(); },
        +[](Knot& x, const Knot*, const Knot*) {
            x.translate({1, 1, 1});
        },
        +[](Knot& x, const Knot*, const Knot*) { x.resetInHandle(); },
        +[](Knot& x, const Knot*, const Knot*) { x.resetOutHandle(); },
    };
    // The operations run one after another on the same knot, so their changes pile up and a single
    // check at the end covers them all.
    for (const auto& operation : operations)
        operation(k, &previous, &next);
    // These calls need the local matrix, which a captureless lambda cannot reach, so they stand
    // outside the list.
    k.transform(move);
    k.transformLocal(move);
    k.transformInFrame(move, move);
    // The references still hold the point and handles given to the constructor, although the
    // knot's current ones have been moved many times.
    expectPointEq(k.referencePoint, {1, 1, 0});
    expectPointEq(k.referenceInVec, {0, 1, 0});
    expectPointEq(k.referenceOutVec, {3, 2, 0});
}

}  // namespace
