#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {

// A corner knot at `point` with the given handles and flags, appended.
void addKnot(Spline& s, const Point3d& point, const Point3d& in, const Point3d& out,
             int flags = 0) {
    auto k = std::make_unique<Knot>(point, 0.0, flags);
    k->inVec = in;
    k->outVec = out;
    s.insertKnotPointer(std::move(k));
}

void addKnot(Spline& s, const Point3d& point, int flags = 0) {
    addKnot(s, point, point, point, flags);
}

void expectNear(const Point3d& actual, const Point3d& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An L of corner knots (0,0) - (3,0) - (3,6), knots 0 and 1 flagged Selected,
// every in handle `off` above its point and every out handle `off` below.
Spline flaggedL(bool closed, const Point3d& off) {
    Spline s;
    s.Closed = closed;
    const std::vector<Point3d> points = {{0, 0, 0}, {3, 0, 0}, {3, 6, 0}};
    for (size_t i = 0; i < points.size(); ++i) {
        addKnot(s, points[i], points[i] + off, points[i] - off, i < 2 ? Flag::Selected : 0);
    }
    return s;
}

TEST(LaterSplineKnotEdits, HandleUpdatesTouchOnlyFlaggedKnots) {
    // Recomputed handles (handles on the points, so every segment is
    // straight) lie a third of the neighbouring segment's length along it;
    // knot 0 of an open spline has no previous segment and keeps its
    // zero-length in handle. Without recomputing, handles one unit off their
    // points show which were put back on them.
    struct Row {
        bool closed;
        bool in;
        bool recompute;
        Point3d knot0, knot1;
    };
    const std::vector<Row> rows = {
        {false, true, true, {0, 0, 0}, {2, 0, 0}},  {true, true, true, {1, 2, 0}, {2, 0, 0}},
        {false, false, true, {1, 0, 0}, {3, 2, 0}}, {true, false, false, {0, 0, 0}, {3, 0, 0}},
        {false, true, false, {0, 0, 0}, {3, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "closed " << row.closed << " in " << row.in
                                        << " recompute " << row.recompute);
        const Point3d off = row.recompute ? Point3d(0, 0, 0) : Point3d(0, 0, 1);
        Spline s = flaggedL(row.closed, off);
        if (row.in) {
            s.updateInHandles(Flag::Selected, row.recompute);
        } else {
            s.updateOutHandles(Flag::Selected, row.recompute);
        }
        for (int i = 0; i < 2; ++i) {
            const Knot& k = s.knot(i);
            expectNear(row.in ? k.inVec : k.outVec, i == 0 ? row.knot0 : row.knot1, 1e-9);
            // The other handle stays.
            EXPECT_EQ(row.in ? k.outVec : k.inVec, row.in ? k.point - off : k.point + off);
        }
        EXPECT_EQ(s.knot(2).inVec, Point3d(3, 6, 0) + off);
        EXPECT_EQ(s.knot(2).outVec, Point3d(3, 6, 0) - off);
    }
}

// Knot `flagged` between a knot at the origin whose tangent runs along y = x
// and a knot at (10, 0) whose tangent runs along y = 10 - x: both lines meet
// at (5, 5).
TEST(LaterSplineKnotEdits, SharpenMovesFlaggedKnotsToTheNeighboursTangents) {
    enum Tangent { Handle, Curve, Parallel };
    struct Row {
        const char* name;
        bool closed;
        Tangent before;    // origin's tangent from its in handle or its previous segment
        bool leadingKnot;  // a knot at (-10, -10) before the origin
        bool sharpened;
    };
    const std::vector<Row> rows = {
        {"in handle", false, Handle, false, true},
        {"previous segment", false, Curve, true, true},
        {"no previous segment on an open spline", false, Curve, false, false},
        {"parallel tangents", false, Parallel, false, false},
        {"closed, previous segment wraps", true, Curve, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Spline s;
        s.Closed = row.closed;
        if (row.leadingKnot) {
            addKnot(s, {-10, -10, 0});
        }
        const Point3d origin(0, 0, 0);
        addKnot(s, origin, row.before == Handle ? Point3d(-1, -1, 0) : origin, {1, 2, 0});
        const int flagged = s.count();
        addKnot(s, {4, 6, 0}, {3, 6, 0}, {5, 6, 0}, Flag::Selected);
        const Point3d after(10, 0, 0);
        addKnot(s, after, {9, 2, 0},
                row.before == Parallel ? Point3d(11, 0, 0) : Point3d(11, -1, 0));
        if (row.before == Parallel) {
            // Both tangents along the x axis.
            s.knot(flagged - 1).inVec = Point3d(-1, 0, 0);
        }
        if (row.closed) {
            // The origin's previous segment is the closing one, from here.
            addKnot(s, {-10, -10, 0});
        }

        s.sharpenKnots(Flag::Selected);
        const Knot& k = s.knot(flagged);
        if (!row.sharpened) {
            EXPECT_EQ(k.point, Point3d(4, 6, 0));
            EXPECT_EQ(k.inVec, Point3d(3, 6, 0));
            EXPECT_EQ(s.knot(flagged - 1).outVec, Point3d(1, 2, 0));
            continue;
        }
        expectNear(k.point, {5, 5, 0}, 1e-9);
        EXPECT_EQ(k.inVec, k.point);
        EXPECT_EQ(k.outVec, k.point);
        EXPECT_EQ(k.type, Knot::Corner);
        EXPECT_TRUE(k.hasFlag(Flag::HandlesComputed));
        EXPECT_EQ(s.knot(flagged - 1).outVec, origin);
        EXPECT_EQ(s.knot(flagged + 1).inVec, after);
    }
}

TEST(LaterSplineKnotEdits, SharpenLeavesTheEndsOfAnOpenSplineAlone) {
    Spline s;
    addKnot(s, {0, 0, 0}, {-1, -1, 0}, {1, 0, 0}, Flag::Selected);
    addKnot(s, {10, 0, 0}, {9, 0, 0}, {11, -1, 0}, Flag::Selected);
    s.sharpenKnots(Flag::Selected);
    EXPECT_EQ(s.knot(0).outVec, Point3d(1, 0, 0));
    EXPECT_FALSE(s.knot(1).hasFlag(Flag::HandlesComputed));
}

// The segment (0,0) - (10,0) with both handles at (5,5): its end tangents run
// along y = x and y = 10 - x and meet at (5, 5).
TEST(LaterSplineKnotEdits, CornerFromSegmentReplacesTheSegmentByItsTangentsCorner) {
    const Point3d peak(5, 5, 0);
    Spline open;
    addKnot(open, {0, 0, 0}, {0, 0, 0}, peak);
    addKnot(open, {10, 0, 0}, peak, {10, 0, 0});
    addKnot(open, {20, 0, 0});
    open.cornerFromSegment(0);
    ASSERT_EQ(open.count(), 2);
    // The curve points next to the ends give the tangents, a hair off the
    // handles' lines.
    expectNear(open.knotPoint(0), peak, 1e-4);
    EXPECT_EQ(open.knot(0).outVec, open.knotPoint(0));
    EXPECT_EQ(open.knot(0).type, Knot::Corner);
    EXPECT_TRUE(open.knot(0).hasFlag(Flag::HandlesComputed));
    EXPECT_EQ(open.knotPoint(1), Point3d(20, 0, 0));
    EXPECT_TRUE(open.isLengthValid());
    EXPECT_NEAR(open.length(), std::hypot(15.0, 5.0), 1e-3);

    // On the last knot of a closed spline the closing segment goes and knot 0
    // with it: the other knots move down by one.
    Spline closed;
    closed.Closed = true;
    addKnot(closed, {10, 0, 0}, peak, {10, 0, 0});
    addKnot(closed, {10, -5, 0});
    addKnot(closed, {0, 0, 0}, {0, 0, 0}, peak);
    closed.cornerFromSegment(2);
    ASSERT_EQ(closed.count(), 2);
    EXPECT_EQ(closed.knotPoint(0), Point3d(10, -5, 0));
    expectNear(closed.knotPoint(1), peak, 1e-4);
}

TEST(LaterSplineKnotEdits, CornerFromSegmentWithoutACornerChangesNothing) {
    struct Row {
        const char* name;
        bool closed;
        std::vector<Point3d> points;  // corner knots: straight segments
        int index;
    };
    const std::vector<Row> rows = {
        {"last knot of an open spline", false, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 2},
        {"straight segment", false, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 0},
        {"lone knot of a closed spline", true, {{1, 2, 3}}, 0},
        {"index outside the list", true, {{0, 0, 0}, {1, 1, 0}}, 5},
        {"negative index", true, {{0, 0, 0}, {1, 1, 0}}, -1},
        {"no knots", true, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Spline s;
        s.Closed = row.closed;
        for (const Point3d& p : row.points) {
            addKnot(s, p);
        }
        s.cornerFromSegment(row.index);
        ASSERT_EQ(s.count(), static_cast<int>(row.points.size()));
        for (int i = 0; i < s.count(); ++i) {
            EXPECT_EQ(s.knotPoint(i), row.points[static_cast<size_t>(i)]);
            EXPECT_FALSE(s.knot(i).hasFlag(Flag::HandlesComputed));
        }
    }
}

TEST(LaterSplineKnotEdits, RemoveFlaggedKnotsBySharedBit) {
    const std::vector<int> knotFlags = {0, Flag::Removed, Flag::Selected,
                                        Flag::Removed | Flag::Selected, Flag::Fixed};
    struct Row {
        int mask;
        std::vector<int> kept;  // indices into knotFlags
    };
    const std::vector<Row> rows = {
        {Flag::Removed, {0, 2, 4}},
        {Flag::Selected, {0, 1, 4}},
        {Flag::Selected | Flag::Fixed, {0, 1}},
        {0, {0, 1, 2, 3, 4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mask);
        Spline s;
        for (size_t i = 0; i < knotFlags.size(); ++i) {
            addKnot(s, Point3d(static_cast<double>(i), 0, 0), knotFlags[i]);
        }
        if (row.mask == Flag::Removed) {
            s.removeDeletedKnots();
        } else {
            s.removeDeletedKnots(row.mask);
        }
        ASSERT_EQ(s.count(), static_cast<int>(row.kept.size()));
        for (int i = 0; i < s.count(); ++i) {
            EXPECT_EQ(s.knotPoint(i).x, row.kept[static_cast<size_t>(i)]);
        }
    }
}

TEST(LaterSplineKnotEdits, AverageSpeedIsTheMeanKnotSpeed) {
    Spline s;
    EXPECT_EQ(s.averageSpeed(), 0.0);
    for (const double speed : {1.0, 2.0, 6.0}) {
        addKnot(s, Point3d(speed, 0, 0));
        s.knot(s.count() - 1).speed = speed;
    }
    EXPECT_EQ(s.averageSpeed(), 3.0);
    s.setSpeed(4.0);
    EXPECT_EQ(s.averageSpeed(), 4.0);
}

TEST(LaterSplineKnotEdits, ShapeReaderHandsItsTransformToTheSplinesItReads) {
    Shape written;
    written.Transform.rotateZ(0.5, false);
    written.Transform.translate({7, -3, 2}, false);
    for (const double y : {0.0, 1.0}) {
        written.addSpline(std::make_unique<Spline>(QVector<Point3d>{{0, y, 0}, {1, y, 0}}));
    }
    QDomDocument document;
    written.writeXml(document, document, QStringLiteral("Shape"));
    // The transform last, after the splines it places.
    QDomElement shapeElement = document.documentElement();
    shapeElement.appendChild(shapeElement.firstChildElement(QStringLiteral("Transform")));
    ASSERT_EQ(shapeElement.lastChildElement().tagName(), QStringLiteral("Transform"));

    Shape read;
    read.addSpline(std::make_unique<Spline>(QVector<Point3d>{{5, 5, 5}, {6, 6, 6}}));
    read.readXml(shapeElement);
    ASSERT_EQ(read.count(), 3);
    // A spline held before the reading is not one it read.
    EXPECT_EQ(read.spline(0)->shapeTransform.Row3, Point3d(0, 0, 0));
    for (int i = 1; i < 3; ++i) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(read.spline(i)->shapeTransform.row(r), written.Transform.row(r));
        }
        expectNear(read.spline(i)->worldTransform().Row3, Point3d(7, -3, 2), 1e-12);
    }
}

}  // namespace
