// The first builds' knot-inserting walks give exactly the knots they gave
// before they were made linear: every bit of the knots and the length cache
// is compared with fingerprints recorded from the knot-by-knot insertion.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/geometry/knot_walk_fixtures.h"

using namespace knot_walk_test;

// Rows come in pairs that differ only in skipShort. The flag matters just for the uneven polyline
// at the three coarser steps, where it gives fewer knots: 89 against 88, 29 against 27 and 12
// against 11. In the other pairs count and fingerprint are the same with and without it, so a
// change that makes them differ has altered more than the skipping.
TEST(SplineKnotWalk, KnotsEveryStepAsRecorded) {
    struct Row {
        const char* spline;
        double step;
        bool skipShort;
        int count;
        // Since single bits count, even a reordering of the arithmetic that moves a knot by a
        // rounding error changes this value. The knot count beside it helps to tell such a change
        // from a wrong number of knots.
        uint64_t fingerprint;
    } rows[] = {
        {"straight", 0.37, false, 266, 0x7bbd21b06fdde63bull},
        {"straight", 0.37, true, 266, 0x7bbd21b06fdde63bull},
        {"straight", 1.3, false, 76, 0x8549465920cdffe5ull},
        {"straight", 1.3, true, 76, 0x8549465920cdffe5ull},
        {"straight", 4.1, false, 24, 0x67c01ac3c5239030ull},
        {"straight", 4.1, true, 24, 0x67c01ac3c5239030ull},
        {"uneven polyline", 0.37, false, 89, 0xe00b334e4179346ull},
        {"uneven polyline", 0.37, true, 88, 0x3dac13a9c5a15ef7ull},
        {"uneven polyline", 1.3, false, 29, 0xb48cc6a70e423497ull},
        {"uneven polyline", 1.3, true, 27, 0xe06ae7353b4fb5ebull},
        {"uneven polyline", 4.1, false, 12, 0xe1caa91e178d3e44ull},
        {"uneven polyline", 4.1, true, 11, 0xbe003629aeac2de0ull},
        {"curved open", 0.37, false, 118, 0xd68484a1a3de2b3aull},
        {"curved open", 0.37, true, 118, 0xd68484a1a3de2b3aull},
        {"curved open", 1.3, false, 35, 0xfe6ef879e4aba2f7ull},
        {"curved open", 1.3, true, 35, 0xfe6ef879e4aba2f7ull},
        {"curved open", 4.1, false, 13, 0x1c308a9265c89430ull},
        {"curved open", 4.1, true, 13, 0x1c308a9265c89430ull},
        {"curved closed", 0.37, false, 173, 0x5cd8fcbc5fbd1f5cull},
        {"curved closed", 0.37, true, 173, 0x5cd8fcbc5fbd1f5cull},
        {"curved closed", 1.3, false, 51, 0xa6bc325bf26e81f6ull},
        {"curved closed", 1.3, true, 51, 0xa6bc325bf26e81f6ull},
        {"curved closed", 4.1, false, 18, 0xb69f208bd0ff74acull},
        {"curved closed", 4.1, true, 18, 0xb69f208bd0ff74acull},
        {"closed polygon", 0.37, false, 117, 0x35c63b91e7a5d6aull},
        {"closed polygon", 0.37, true, 117, 0x35c63b91e7a5d6aull},
        {"closed polygon", 1.3, false, 35, 0x2f712c937f09bc44ull},
        {"closed polygon", 1.3, true, 35, 0x2f712c937f09bc44ull},
        {"closed polygon", 4.1, false, 13, 0x41ac0a17489b50c1ull},
        {"closed polygon", 4.1, true, 13, 0x41ac0a17489b50c1ull},
        {"uneven polyline", 0.023, false, 1369, 0x21d9d47e951c7fc4ull},
        {"uneven polyline", 0.023, true, 1369, 0x21d9d47e951c7fc4ull},
        {"curved closed", 0.023, false, 2750, 0xc6e4679faeec75f3ull},
        {"curved closed", 0.023, true, 2750, 0xc6e4679faeec75f3ull},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.spline << ", step " << r.step << (r.skipShort ? ", skipping short" : ""));
        // Built anew for each row, because the walk inserts into the spline itself and a second
        // step size would otherwise start from the knots of the first.
        Spline s = walkSpline(r.spline);
        s.insertKnotsEvery(r.step, r.skipShort);
        expectFingerprint(s, r.count, r.fingerprint);
    }
}

// Cutting every segment into n parts gives segments times n knots, plus one on an open spline: the
// uneven polyline has 5 segments, so n = 3 gives 5 * 3 + 1 = 16, while the closed polygon with 4
// gives 4 * 3 = 12. Cutting a single segment adds n - 1 knots, as in 6 + 5 = 11 for segment 1 of
// the uneven polyline with n = 6.
TEST(SplineKnotWalk, SubdivisionAsRecorded) {
    struct Row {
        const char* spline;
        // A segment the spline does not have leaves it as it was. Both such rows of the straight
        // spline keep 2 knots and share one fingerprint, and segment 3 of the open curve keeps its
        // 4 knots. On the closed splines segment 3 is the closing one and is cut, giving 4 + 4 =
        // 8.
        int segment;  // subdivideSegment of this segment, or -1 for subdivide
        int n;
        int count;
        uint64_t fingerprint;
    } rows[] = {
        {"straight", -1, 3, 4, 0x38bcbaa1eb15cb2cull},
        {"straight", -1, 7, 8, 0xfefd5d391380e378ull},
        {"straight", 1, 6, 2, 0xa4e347aadc24967dull},
        {"straight", 3, 5, 2, 0xa4e347aadc24967dull},
        {"uneven polyline", -1, 3, 16, 0xda65d8ab3243373eull},
        {"uneven polyline", -1, 7, 36, 0xe2f973a2d2e84427ull},
        {"uneven polyline", 1, 6, 11, 0x3e96e02ef5003862ull},
        {"uneven polyline", 3, 5, 10, 0xde67c71b1728341aull},
        {"curved open", -1, 3, 10, 0x819a113514313f4bull},
        {"curved open", -1, 7, 22, 0x713c94b773870c5cull},
        {"curved open", 1, 6, 9, 0xc8d462f4876619f9ull},
        {"curved open", 3, 5, 4, 0xdc74acb716048763ull},
        {"curved closed", -1, 3, 12, 0x10d1ba046a3a558eull},
        {"curved closed", -1, 7, 28, 0x947a209dc76682f9ull},
        {"curved closed", 1, 6, 9, 0xcf395b8a3059b444ull},
        {"curved closed", 3, 5, 8, 0x9435b3982e0955bdull},
        {"closed polygon", -1, 3, 12, 0xed696838cf478ed1ull},
        {"closed polygon", -1, 7, 28, 0xa69ddb19d910cad0ull},
        {"closed polygon", 1, 6, 9, 0xf5e7559b0ec51c95ull},
        {"closed polygon", 3, 5, 8, 0x8ee56175d5960d0eull},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.spline << ", segment " << r.segment << ", n " << r.n);
        Spline s = walkSpline(r.spline);
        // The -1 is only this table's mark for the whole spline and is never passed on as a
        // segment index.
        if (r.segment < 0) {
            s.subdivide(r.n);
        } else {
            s.subdivideSegment(r.segment, r.n);
        }
        expectFingerprint(s, r.count, r.fingerprint);
    }
}
