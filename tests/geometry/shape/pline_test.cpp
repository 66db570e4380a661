#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "geometry/math/matrix3d.h"
#include "geometry/shape/pline.h"
#include "tests/tested_generation.h"

namespace {

void expectPoints(const PLine& line, const QVector<Point3d>& expected) {
    ASSERT_EQ(line.size(), expected.size());
    for (int i = 0; i < line.size(); ++i) {
        EXPECT_EQ(line[i].x, expected[i].x) << i;
        EXPECT_EQ(line[i].y, expected[i].y) << i;
        EXPECT_EQ(line[i].z, expected[i].z) << i;
    }
}

TEST(PLine, BoundingBoxOptionallyThroughAMatrix) {
    const QVector<Point3d> points = {{1, 5, -2}, {3, -1, 0}, {2, 2, 4}};
    Point3d min(9, 9, 9), max(-9, -9, -9);
    PLine::boundingBox(points, min, max);
    EXPECT_EQ(min.x, 1.0);
    EXPECT_EQ(min.y, -1.0);
    EXPECT_EQ(max.z, 4.0);
    EXPECT_EQ(max.x, 3.0);  // the first point sets both corners, not the caller's values

    Matrix3d shift;
    shift.setTranslation({10, 0, 0});
    PLine::boundingBox(points, min, max, &shift);
    EXPECT_EQ(min.x, 11.0);
    EXPECT_EQ(max.x, 13.0);

    Point3d keptMin(9, 9, 9), keptMax(8, 8, 8);
    PLine::boundingBox({}, keptMin, keptMax);
    EXPECT_EQ(keptMin.x, 9.0);
    EXPECT_EQ(keptMax.x, 8.0);
}

TEST(PLine, TransformMapsEveryPoint) {
    PLine line({{1, 0, 0}, {0, 2, 0}});
    Matrix3d m;
    m.scale({2, 3, 4});
    m.setTranslation({0, 0, 1});
    line.transform(m);
    expectPoints(line, {{2, 0, 1}, {0, 6, 1}});
}

struct MatchCase {
    const char* what;
    QVector<Point3d> other;
    bool matches;
};

TEST(PLine, MatchingLooksForAPartnerOfEachPoint) {
    const PLine line({{0, 0, 0}, {2, 4, 6}, {1, 1, 1}});
    // The other line is given at half scale; matchesScaled doubles it back.
    const MatchCase cases[] = {
        {"same points in another order", {{1, 2, 3}, {0.5, 0.5, 0.5}, {0, 0, 0}}, true},
        {"within the tolerance", {{0.04, 0, 0}, {1, 2, 3}, {0.5, 0.5, 0.5}}, true},
        {"one point without a partner", {{0, 0, 0}, {1, 2, 3}, {5, 5, 5}}, false},
        {"exactly the tolerance away", {{0.05, 0, 0}, {1, 2, 3}, {0.5, 0.5, 0.5}}, false},
        {"different size", {{0, 0, 0}, {1, 2, 3}, {0.5, 0.5, 0.5}, {0, 0, 0}}, false},
        {"one partner serving twice", {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}}, false},
    };
    Matrix3d twice;
    twice.scale({2, 2, 2});
    for (const MatchCase& c : cases) {
        const PLine other(c.other);
        EXPECT_EQ(line.matchesScaled(other, {2, 2, 2}, 0.1), c.matches) << c.what;
        EXPECT_EQ(line.matchesTransformed(other, twice, 0.1), c.matches) << c.what;
    }
    // A partner may serve several points of this line.
    const PLine pair({{1, 1, 1}, {1, 1, 1}});
    EXPECT_TRUE(pair.matchesScaled(PLine({{0.5, 0.5, 0.5}, {9, 9, 9}}), {2, 2, 2}, 0.1));
}

// Near the tolerance on two axes at once: within it on each axis, beyond it
// by distance. The first two generations compare per axis, the later ones by
// distance.
TEST(PLine, MatchingToleranceByGeneration) {
    const PLine line({{0, 0, 0}, {1, 1, 1}});
    const PLine other({{0.08, 0.08, 0}, {1, 1, 1}});
    const bool perAxis = !closenessByDistance();
    EXPECT_EQ(line.matchesScaled(other, {1, 1, 1}, 0.1), perAxis);
    EXPECT_EQ(line.matchesTransformed(other, Matrix3d(), 0.1), perAxis);
    const PLine close({{0.05, 0.05, 0.05}, {1, 1, 1}});
    EXPECT_TRUE(line.matchesScaled(close, {1, 1, 1}, 0.1));
    EXPECT_TRUE(line.matchesTransformed(close, Matrix3d(), 0.1));
}

// The partner search answers as comparing every pair does, with the
// generation's own closeness rule written out here: random lines with points
// spread around the tolerance, among them points on cube borders, a NaN, far
// away coordinates and tolerances the grid cannot use.
TEST(PLine, MatchingAgreesWithEveryPairCompared) {
    const auto closeByRule = [](const Point3d& d, double t) {
        if (!closenessByDistance())
            return std::fabs(d.x) < t && std::fabs(d.y) < t && std::fabs(d.z) < t;
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < t;
    };
    const auto bruteForce = [&](const PLine& line, const PLine& other, const Point3d& s, double t) {
        if (line.size() != other.size())
            return false;
        for (const Point3d& a : line) {
            bool found = false;
            for (const Point3d& q : other)
                found = found || closeByRule(Point3d(q.x * s.x, q.y * s.y, q.z * s.z) - a, t);
            if (!found)
                return false;
        }
        return true;
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-2.0, 2.0);
    std::uniform_real_distribution<double> nudge(-0.12, 0.12);
    const Point3d scale(2, 2, 2);
    int agreeing = 0;
    for (int round = 0; round < 400; ++round) {
        const double tolerance = round % 50 == 0 ? (round % 100 == 0 ? 0.0 : NAN) : 0.1;
        PLine line;
        PLine other;
        for (int i = 0; i < 30; ++i) {
            Point3d a(std::round(place(random) * 5) / 5, place(random), place(random));
            if (round % 7 == 0 && i == 3)
                a.x = 1e30;
            if (round % 11 == 0 && i == 5)
                a.y = NAN;
            line.append(a);
            // Every third line stays close, so that some lines match.
            const double spread = round % 3 == 0 ? 0.45 : 1.0;
            const Point3d q = a + Point3d(nudge(random), nudge(random), nudge(random)) * spread;
            other.append(Point3d(q.x / 2, q.y / 2, q.z / 2));
        }
        std::shuffle(other.begin(), other.end(), random);
        const bool expected = bruteForce(line, other, scale, tolerance);
        EXPECT_EQ(line.matchesScaled(other, scale, tolerance), expected) << round;
        agreeing += expected;
    }
    // The cases must not all come out one way.
    EXPECT_GT(agreeing, 0);
    EXPECT_LT(agreeing, 400);
}

// Two copies of 50,000 points match in well under a second; comparing every
// pair does about a thousand times the work. The sanitizers slow
// everything about tenfold.
TEST(PLine, MatchingLargeCopiesIsFast) {
#if defined(__SANITIZE_ADDRESS__)
    const double limit = 60;
#else
    const double limit = 5;
#endif
    PLine line;
    for (int i = 0; i < 50000; ++i)
        line.append(Point3d(i % 250, i / 250, (i * 7) % 13));
    PLine shuffled = line;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(line.matchesScaled(shuffled, {1, 1, 1}, 0.01));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
              limit);
}

TEST(PLine, RotateShiftsCyclically) {
    const QVector<Point3d> abc = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    const struct {
        int n;
        bool forward;
        QVector<Point3d> result;
    } cases[] = {
        {1, true, {{2, 0, 0}, {3, 0, 0}, {1, 0, 0}}},
        {1, false, {{3, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
        {4, true, {{2, 0, 0}, {3, 0, 0}, {1, 0, 0}}},
        {3, false, abc},
        {0, true, abc},
    };
    for (const auto& c : cases) {
        PLine line(abc);
        line.rotate(c.n, c.forward);
        expectPoints(line, c.result);
    }
    PLine empty;
    empty.rotate(2, true);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(PLine, LengthFollowsThePoints) {
    PLine line({{0, 0, 0}});
    EXPECT_EQ(line.length(), 0.0);
    line.append({3, 4, 0});
    EXPECT_EQ(line.length(), 5.0);
    line.append({3, 4, 12});
    EXPECT_EQ(line.length(), 17.0);
    // Moving a point without changing the count must not leave a stale length.
    line[2] = {3, 4, 2};
    EXPECT_EQ(line.length(), 7.0);
    Matrix3d twice;
    twice.scale({2, 2, 2});
    line.transform(twice);
    EXPECT_EQ(line.length(), 14.0);
}

TEST(PLine, ContainsIsHalfOpenInThePlan) {
    const PLine square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    PLine closedSquare = square;
    closedSquare.append(square.first());
    // A concave outline whose notch vertex (1, 1) lies at the test height.
    const PLine notch{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {1, 1, 0}, {0, 2, 0}};
    const struct {
        const PLine& line;
        Point3d p;
        bool inside;
        const char* what;
    } cases[] = {
        {square, {0.5, 0.5, 0}, true, "centre"},
        {square, {0.5, 0.5, 99}, true, "z ignored"},
        {square, {0, 0.5, 0}, true, "left edge"},
        {square, {1, 0.5, 0}, false, "right edge"},
        {square, {0.5, 0, 0}, true, "bottom edge"},
        {square, {0.5, 1, 0}, false, "top edge"},
        {square, {0, 0, 0}, true, "bottom-left corner"},
        {square, {1.5, 0.5, 0}, false, "right of it"},
        {square, {-0.5, 0.5, 0}, false, "left of it"},
        {closedSquare, {0.5, 0.5, 0}, true, "a repeated first point"},
        {closedSquare, {1, 0.5, 0}, false, "a repeated first point, right edge"},
        {notch, {0.5, 1, 0}, true, "left of the notch vertex"},
        {notch, {1.5, 1, 0}, true, "right of the notch vertex"},
        {notch, {1, 1.5, 0}, false, "in the notch"},
        {PLine{}, {0, 0, 0}, false, "empty"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line.contains(c.p), c.inside) << c.what;
}

}  // namespace
