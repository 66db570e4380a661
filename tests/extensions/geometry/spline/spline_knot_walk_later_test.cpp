// The later builds' knot-inserting walks (and the first form's, run on the
// later split) give exactly the knots they gave before they were made
// linear: every bit of the knots and the length cache is compared with
// fingerprints recorded from the knot-by-knot insertion.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/geometry/knot_walk_fixtures.h"

using namespace knot_walk_test;

namespace {
// Selects the overload and flags of insertKnotsEvery that a row runs. The first two modes call the
// two-argument form, the other three the three-argument form. The enum is unscoped, so a failure
// trace prints it as a number from 0 to 4 in this order: mode 3 is Anchored.
enum Mode { FirstForm, FirstFormSkipping, Steps, Anchored, Halving };
}  // namespace

// Runs five splines through all five modes at steps 0.37, 1.3 and 4.1, then two of them again at
// 0.023. The comparison is bit for bit, so arithmetic that is merely reordered inside the walk can
// fail here although the knots still agree within any sensible tolerance.
TEST(SplineKnotWalkLater, KnotsEveryStepAsRecorded) {
    struct Row {
        // Key handed to walkSpline, which builds the spline of that name; it also labels the row
        // in a failure trace.
        const char* spline;
        // Spacing passed to the walk. The 0.023 rows make the longest walks, up to 3584 knots on
        // the curved closed spline, so rounding that accumulates along a walk has the most room to
        // show there.
        double step;
        Mode mode;
        // Knots expected after the walk. A wrong count is readable where a wrong hash is not:
        // Halving on the straight spline gives 513, 129 and 33, one more than 512, 128 and 32, as
        // repeated halving of a single segment must.
        int count;
        // Tells apart results that share a count: the straight spline at step 0.37 has 267 knots
        // in both Steps and Anchored, yet the two fingerprints differ.
        uint64_t fingerprint;
    } rows[] = {
        {"straight", 0.37, FirstForm, 266, 0xdc2491c8cb87c044ull},
        {"straight", 0.37, FirstFormSkipping, 266, 0xdc2491c8cb87c044ull},
        {"straight", 0.37, Steps, 267, 0xa6b8a3635d6b3f58ull},
        {"straight", 0.37, Anchored, 267, 0xc6cbc95b7ccc0c84ull},
        {"straight", 0.37, Halving, 513, 0xdee701b4acb000d8ull},
        {"straight", 1.3, FirstForm, 76, 0x6c649cd70ee9029dull},
        {"straight", 1.3, FirstFormSkipping, 76, 0x6c649cd70ee9029dull},
        {"straight", 1.3, Steps, 77, 0x8c5838105740c2c7ull},
        {"straight", 1.3, Anchored, 77, 0x5a530278d80d4b74ull},
        {"straight", 1.3, Halving, 129, 0x5ccecbdae3c93d2aull},
        {"straight", 4.1, FirstForm, 24, 0x2a2e82df1d4169b3ull},
        {"straight", 4.1, FirstFormSkipping, 24, 0x2a2e82df1d4169b3ull},
        {"straight", 4.1, Steps, 25, 0xeea138d29acc8b1full},
        {"straight", 4.1, Anchored, 25, 0x41e4532b60970a2cull},
        {"straight", 4.1, Halving, 33, 0x4406f8a0392f9fb1ull},
        {"uneven polyline", 0.37, FirstForm, 89, 0x3eb357fb505cca81ull},
        {"uneven polyline", 0.37, FirstFormSkipping, 88, 0xdd9b6912e3b5fabeull},
        {"uneven polyline", 0.37, Steps, 90, 0x4df920c5d79e99f2ull},
        {"uneven polyline", 0.37, Anchored, 89, 0xb8f5183d1b50f5bull},
        {"uneven polyline", 0.37, Halving, 118, 0xb54b46d180b9af28ull},
        {"uneven polyline", 1.3, FirstForm, 29, 0x61fe036161b0aa94ull},
        {"uneven polyline", 1.3, FirstFormSkipping, 27, 0xe214356b01b0be03ull},
        {"uneven polyline", 1.3, Steps, 30, 0x99fc8dacde50dc17ull},
        {"uneven polyline", 1.3, Anchored, 29, 0x9e705e6d33b4f3f1ull},
        {"uneven polyline", 1.3, Halving, 31, 0xe3a451e454c85cf8ull},
        {"uneven polyline", 4.1, FirstForm, 12, 0x27e64ee8acc6849ull},
        {"uneven polyline", 4.1, FirstFormSkipping, 11, 0xe8996f29698c0e36ull},
        {"uneven polyline", 4.1, Steps, 13, 0xc4c0886149af2a2bull},
        {"uneven polyline", 4.1, Anchored, 13, 0x29ac0ab819e8e572ull},
        {"uneven polyline", 4.1, Halving, 16, 0xa77bf8eb22670f89ull},
        {"curved open", 0.37, FirstForm, 118, 0xd68484a1a3de2b3aull},
        {"curved open", 0.37, FirstFormSkipping, 118, 0xd68484a1a3de2b3aull},
        {"curved open", 0.37, Steps, 119, 0x73ff1815a13dda9aull},
        {"curved open", 0.37, Anchored, 118, 0x3ebc93ae3cfd84abull},
        {"curved open", 0.37, Halving, 161, 0xb874453a3753d54ull},
        {"curved open", 1.3, FirstForm, 35, 0xfe6ef879e4aba2f7ull},
        {"curved open", 1.3, FirstFormSkipping, 35, 0xfe6ef879e4aba2f7ull},
        {"curved open", 1.3, Steps, 36, 0xcc2db33add1ffe87ull},
        {"curved open", 1.3, Anchored, 36, 0x70f8c9fd70fe6cd8ull},
        {"curved open", 1.3, Halving, 49, 0x55368c17e4b866fdull},
        {"curved open", 4.1, FirstForm, 13, 0x1c308a9265c89430ull},
        {"curved open", 4.1, FirstFormSkipping, 13, 0x1c308a9265c89430ull},
        {"curved open", 4.1, Steps, 14, 0xfddeca742e530896ull},
        {"curved open", 4.1, Anchored, 12, 0x8a1b0f774da02869ull},
        {"curved open", 4.1, Halving, 13, 0x2b72c14b9992bf38ull},
        {"curved closed", 0.37, FirstForm, 173, 0x5cd8fcbc5fbd1f5cull},
        {"curved closed", 0.37, FirstFormSkipping, 173, 0x5cd8fcbc5fbd1f5cull},
        {"curved closed", 0.37, Steps, 174, 0xbf3441e4f559a954ull},
        {"curved closed", 0.37, Anchored, 173, 0x73a4ee5f36649fd2ull},
        {"curved closed", 0.37, Halving, 224, 0xd2942374be68b42dull},
        {"curved closed", 1.3, FirstForm, 51, 0xa6bc325bf26e81f6ull},
        {"curved closed", 1.3, FirstFormSkipping, 51, 0xa6bc325bf26e81f6ull},
        {"curved closed", 1.3, Steps, 52, 0xb704efc100c72aa6ull},
        {"curved closed", 1.3, Anchored, 51, 0xfc26730031391e84ull},
        {"curved closed", 1.3, Halving, 64, 0x4a8ede0a26f55e0cull},
        {"curved closed", 4.1, FirstForm, 18, 0xb69f208bd0ff74acull},
        {"curved closed", 4.1, FirstFormSkipping, 18, 0xb69f208bd0ff74acull},
        {"curved closed", 4.1, Steps, 19, 0xbc742eac161f1648ull},
        {"curved closed", 4.1, Anchored, 16, 0x9e9c00e1829abd1dull},
        {"curved closed", 4.1, Halving, 20, 0x9647c0c8e427bc99ull},
        {"closed polygon", 0.37, FirstForm, 117, 0x20bad607d01b6494ull},
        {"closed polygon", 0.37, FirstFormSkipping, 117, 0x20bad607d01b6494ull},
        {"closed polygon", 0.37, Steps, 118, 0xbd73df7980b9e9cull},
        {"closed polygon", 0.37, Anchored, 116, 0x1f55c871dfcd5518ull},
        {"closed polygon", 0.37, Halving, 162, 0xf6623224561a71d1ull},
        {"closed polygon", 1.3, FirstForm, 35, 0x5d0563c07124d61full},
        {"closed polygon", 1.3, FirstFormSkipping, 35, 0x5d0563c07124d61full},
        {"closed polygon", 1.3, Steps, 36, 0xe083c4a08ca8a5d4ull},
        {"closed polygon", 1.3, Anchored, 35, 0x527516e3e7313db5ull},
        {"closed polygon", 1.3, Halving, 41, 0x151b38eab4a4378dull},
        {"closed polygon", 4.1, FirstForm, 13, 0xf8fdd981752b6e5full},
        {"closed polygon", 4.1, FirstFormSkipping, 13, 0xf8fdd981752b6e5full},
        {"closed polygon", 4.1, Steps, 14, 0x17f75034265e3090ull},
        {"closed polygon", 4.1, Anchored, 13, 0xc7901dd5540bd111ull},
        {"closed polygon", 4.1, Halving, 17, 0xce80b7891badaf2bull},
        {"uneven polyline", 0.023, FirstForm, 1368, 0x2757ff7004c7020cull},
        {"uneven polyline", 0.023, FirstFormSkipping, 1368, 0x2757ff7004c7020cull},
        {"uneven polyline", 0.023, Steps, 1369, 0x46b3770f8c6ad45dull},
        {"uneven polyline", 0.023, Anchored, 1368, 0x4e71dc1bfc65363cull},
        {"uneven polyline", 0.023, Halving, 1873, 0x274ec8b2676b89dbull},
        {"curved closed", 0.023, FirstForm, 2749, 0x5e36024572574e50ull},
        {"curved closed", 0.023, FirstFormSkipping, 2749, 0x5e36024572574e50ull},
        {"curved closed", 0.023, Steps, 2750, 0x25cd794445a5b108ull},
        {"curved closed", 0.023, Anchored, 2750, 0x5e5f6a9fd099240aull},
        {"curved closed", 0.023, Halving, 3584, 0x840ffb26141a8cceull},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.spline << ", step " << r.step << ", mode " << r.mode);
        // The walk edits the spline in place, so each row needs a fresh one; reusing it would
        // start the next walk from knots already inserted.
        Spline s = walkSpline(r.spline);
        switch (r.mode) {
            case FirstForm:
            case FirstFormSkipping:
                // The flag matters in only three rows: on the uneven polyline it lowers the count
                // from 89 to 88, 29 to 27 and 12 to 11. Elsewhere both modes share one
                // fingerprint, which pins that skipping leaves those walks untouched.
                s.insertKnotsEvery(r.step, r.mode == FirstFormSkipping);
                break;
            default:
                // Steps passes false for both flags, and no row sets both. The third argument must
                // stay even when false, because it picks the overload: in the table Steps ends
                // with one knot more than FirstForm for the same spline and step.
                s.insertKnotsEvery(r.step, r.mode == Anchored, r.mode == Halving);
        }
        expectFingerprint(s, r.count, r.fingerprint);
    }
}

// Covers splitting by number of pieces instead of by distance, for the whole spline and for a
// single segment. The counts can be checked by hand from the number of segments, while the
// fingerprints pin the exact knots.
TEST(SplineKnotWalkLater, SubdivisionAsRecorded) {
    struct Row {
        const char* spline;
        int segment;  // divideSegment of this segment, or -1 for subdivide
        // Pieces per segment, not knots added: a split segment gains n - 1 knots. The uneven
        // polyline goes from 6 knots to 11 when segment 1 is divided by 6.
        int n;
        // For subdivide this is segments times n, plus one on an open spline for its last knot:
        // the curved open spline has 3 segments, so n = 3 gives 10, while the curved closed one
        // has 4 and gives 12.
        int count;
        uint64_t fingerprint;
    } rows[] = {
        {"straight", -1, 3, 4, 0x4c5afd50142f28ull},
        {"straight", -1, 7, 8, 0xdb3091a0fe4be2e4ull},
        {"straight", 1, 6, 2, 0xa4e347aadc24967dull},
        {"straight", 3, 5, 2, 0xa4e347aadc24967dull},
        {"uneven polyline", -1, 3, 16, 0x432327b11666c413ull},
        {"uneven polyline", -1, 7, 36, 0x90664feeb0c887dull},
        {"uneven polyline", 1, 6, 11, 0x7e4c0f0e804bea64ull},
        {"uneven polyline", 3, 5, 10, 0xb890267955f6a5fbull},
        {"curved open", -1, 3, 10, 0x819a113514313f4bull},
        {"curved open", -1, 7, 22, 0x713c94b773870c5cull},
        {"curved open", 1, 6, 9, 0xc8d462f4876619f9ull},
        {"curved open", 3, 5, 4, 0xdc74acb716048763ull},
        {"curved closed", -1, 3, 12, 0x10d1ba046a3a558eull},
        {"curved closed", -1, 7, 28, 0x947a209dc76682f9ull},
        {"curved closed", 1, 6, 9, 0xcf395b8a3059b444ull},
        {"curved closed", 3, 5, 8, 0x9435b3982e0955bdull},
        {"closed polygon", -1, 3, 12, 0x1a3594269bd2d295ull},
        {"closed polygon", -1, 7, 28, 0xef21dc353ca9ecc1ull},
        {"closed polygon", 1, 6, 9, 0x5db112dd74e7df30ull},
        {"closed polygon", 3, 5, 8, 0xadbeed93d1b91b99ull},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.spline << ", segment " << r.segment << ", n " << r.n);
        Spline s = walkSpline(r.spline);
        if (r.segment < 0) {
            s.subdivide(r.n);
        } else {
            // An index without a segment must change nothing. The straight spline has only segment
            // 0, so indices 1 and 3 both leave 2 knots and the same fingerprint. Index 3 is the
            // last knot of the curved open spline, which stays at 4 knots, but on the closed
            // splines it names the closing segment, and n = 5 raises 4 knots to 8.
            s.divideSegment(r.segment, r.n);
        }
        expectFingerprint(s, r.count, r.fingerprint);
    }
}
