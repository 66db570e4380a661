// Knots inserted many at a time and the cache rebuilt around moved knots,
// against one insertion at a time and whole rebuilds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "geometry/math/angles.h"
#include "geometry/spline/spline.h"

namespace {
void expectSame(const Point3d& a, const Point3d& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

// Knots round an ellipse at jittered angles, each a corner (handles on the
// point) or with random handles, closed or open: straight and curved
// segments of many lengths.
Spline randomSpline(std::mt19937& random) {
    std::uniform_real_distribution<double> radius(5.0, 60.0), jitter(-0.3, 0.3), handle(-8.0, 8.0);
    std::uniform_int_distribution<int> knots(3, 10), coin(0, 1);
    const int n = knots(random);
    const double rx = radius(random), ry = radius(random);
    Spline s;
    for (int i = 0; i < n; ++i) {
        const double a = Angle::kTwoPi * (i + jitter(random)) / n;
        auto k = std::make_unique<Knot>();
        k->point = Point3d(rx * std::cos(a), ry * std::sin(a), jitter(random));
        k->inVec = k->outVec = k->point;
        if (coin(random) == 1) {
            k->inVec = k->point + Point3d(handle(random), handle(random), 0.0);
            k->outVec = k->point + Point3d(handle(random), handle(random), 0.0);
        }
        s.insertKnotPointer(std::move(k));
    }
    s.Closed = coin(random) == 1;
    s.updateLengths();
    return s;
}

// Copies every knot of `s` into the empty `copy` (the copying constructor
// would merge coinciding ones) and rebuilds its cache whole.
void copyWhole(const Spline& s, Spline& copy) {
    for (int i = 0; i < s.count(); ++i)
        copy.insertKnotPointer(std::make_unique<Knot>(s.knot(i)));
    copy.Closed = s.Closed;
    copy.updateLengths();
}

// Every knot's point, handles and cached lengths and parameter, and the
// spline's length and validity, bit for bit.
void expectSameKnotsAndCache(const Spline& a, const Spline& b) {
    ASSERT_EQ(a.count(), b.count());
    EXPECT_EQ(a.cachedLength(), b.cachedLength());
    EXPECT_EQ(a.isLengthValid(), b.isLengthValid());
    for (int i = 0; i < a.count(); ++i) {
        SCOPED_TRACE(testing::Message() << "knot " << i);
        const Knot& x = a.knot(i);
        const Knot& y = b.knot(i);
        expectSame(x.inVec, y.inVec);
        expectSame(x.point, y.point);
        expectSame(x.outVec, y.outVec);
        EXPECT_EQ(x.segmentLength, y.segmentLength);
        EXPECT_EQ(x.startLength, y.startLength);
        EXPECT_EQ(x.parameter, y.parameter);
    }
}
}  // namespace

// Many insertions in one call keep the cache current by measuring only the
// segments they split, and a cache rebuilt around moved knots measures only
// their segments: both must leave exactly what one insertKnotAt per
// parameter, or a whole rebuild, leaves. Parameters come in ascending order
// with repeats and some close to knots, so that some calls add nothing.
TEST(SplineKnotInsertion, ManyAtOnceAndPartialRebuildMatchOneByOne) {
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    std::uniform_int_distribution<int> many(1, 12);
    for (int sample = 0; sample < 200; ++sample) {
        SCOPED_TRACE(testing::Message() << "sample " << sample);
        const Spline s = randomSpline(random);
        std::vector<double> ts;
        for (int k = many(random); k > 0; --k) {
            const double t = fraction(random);
            ts.push_back(t);
            if (k % 4 == 0)
                ts.push_back(t);
            if (k % 5 == 0)
                ts.push_back(s.knot(k % s.count()).parameter + 1e-7);
        }
        std::sort(ts.begin(), ts.end());
        const double tolerance = sample % 4 == 0 ? 0.5 : 1e-6;

        Spline one(s);
        std::vector<int> indices;
        std::vector<bool> grew;
        for (const double t : ts) {
            const int before = one.count();
            indices.push_back(one.insertKnotAt(t, tolerance));
            grew.push_back(one.count() > before);
        }
        Spline batched(s);
        std::vector<bool> added;
        EXPECT_EQ(batched.insertKnotsAt(ts, tolerance, added), indices);
        EXPECT_EQ(added, grew);
        expectSameKnotsAndCache(batched, one);

        // Knots moved as crossing knots are, then the cache rebuilt around
        // them; the first and the last knot are among them now and then.
        std::vector<int> moved;
        for (int k = 0; k < one.count(); ++k) {
            if (fraction(random) < 0.3) {
                one.knot(k).moveTo(one.knot(k).point + Point3d(fraction(random), 0.5, 0.0));
                moved.push_back(k);
            }
        }
        Spline whole;
        copyWhole(one, whole);
        one.updateLengthsAround(moved);
        expectSameKnotsAndCache(one, whole);
    }
}
