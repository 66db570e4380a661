// Tracks and their points: automatic points, the point list, port points
// taken onto the curve, frames, copies and the XML elements.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
#include <vector>

#include "airport/track.h"
#include "tests/airport/paint_fixtures.h"
#include "tests/airport/xml_fixtures.h"

using namespace airport_test;

namespace {

// Builds a spline through the points in the order given. The lengths are updated once the last
// point is in, because the tests below expect Param values that are shares of the whole length.
Spline corners(const std::vector<Point3d>& points) {
    Spline s;
    for (const Point3d& p : points)
        s.addPoint(p);
    s.updateLengths();
    return s;
}

// Names in list order, so a comparison with an expected vector checks the number of points and
// their sorting as well as the names.
std::vector<QString> names(const Track& t) {
    std::vector<QString> result;
    for (const auto& p : t.points)
        result.push_back(p->Name);
    return result;
}

// Out along x to 20 and back to 5: the route turns back at knot 2 (of five).
Spline outAndBack() {
    // Twenty out and fifteen back make a length of 35, which puts the turning knot at Param 20/35,
    // about 0.571.
    return corners({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {10, 0, 0}, {5, 0, 0}});
}

}  // namespace

TEST(TrackFromSpline, AutomaticPoints) {
    // Neither a straight line nor a bend gets a point of its own. With three knots the path (0,
    // 0), (10, 5), (20, 0) turns by about 53 degrees, which does not count as turning back.
    for (int n : {2, 3}) {
        std::vector<Point3d> pts;
        for (int i = 0; i < n; ++i)
            pts.push_back({10.0 * i, i % 2 ? 5.0 : 0.0, 0});
        const Track t(corners(pts));
        EXPECT_EQ(names(t), (std::vector<QString>{"Start", "End"})) << n;
    }
    const Track t(outAndBack());
    ASSERT_EQ(names(t), (std::vector<QString>{"Start", "Reverse", "End"}));
    EXPECT_DOUBLE_EQ(t.points[1]->Param, 20.0 / 35.0);
    EXPECT_EQ(t.points[0]->flags, TrackFlag::Start);
    EXPECT_EQ(t.points[1]->flags, 0x500000);
    EXPECT_EQ(t.points[2]->flags, 0x400000);
    EXPECT_EQ(t.points[1]->Size, -7.0);
    EXPECT_EQ(t.points[1]->owner, &t);
    // Each placed at its Param, the start included (frames at a knot are
    // taken a thousandth of the segment inside).
    EXPECT_NEAR(t.points[1]->Transform.Row3.x, 20.0, 0.011);
    // The last segment is 5 long, so a frame a thousandth inside is off by about 0.005. At the
    // turning knot the segments are 10 long and the shift is 0.01, which the tolerance of 0.011
    // just admits.
    EXPECT_NEAR(t.points[2]->Transform.Row3.x, 5.0, 0.011);
    EXPECT_EQ(t.points[0]->Transform.Row0.x, 1.0);
    EXPECT_EQ(t.thickness, -3.0);
    EXPECT_EQ(t.line_color, QColor(0, 255, 0));
    for (int i = 0; i < t.count(); ++i)
        EXPECT_EQ(t.knot(i).flags & 0xc000000, 0xc000000);
}

TEST(TrackPoints, NextPreviousAndRemove) {
    Track t(outAndBack());
    // The turning point at 0.571 is the first one after 0.5. It is found by 0x400000 because its
    // flags, 0x500000, contain that bit. From 0.6 it already lies behind, and the search goes on
    // to the end point.
    EXPECT_EQ(t.nextPoint(0.5, 0x400000), t.points[1].get());
    EXPECT_EQ(t.nextPoint(0.6, 0x400000), t.points[2].get());
    EXPECT_EQ(t.nextPoint(0.6, 0x200000), nullptr);
    // A search back from 0 still yields the start point, which stands at 0 itself. In the next
    // check a mask of 0 puts no condition on the flags.
    EXPECT_EQ(t.previousPoint(0, 0x200000), t.points[0].get());
    EXPECT_EQ(t.previousPoint(0.99, 0), t.points[1].get());
    const TrackPoint* reverse = t.points[1].get();
    EXPECT_TRUE(t.removePoint(reverse));
    EXPECT_EQ(names(t), (std::vector<QString>{"Start", "End"}));
    // Points are removed by identity. This one lies on the stack and was never in the list, so the
    // call is refused and the two remaining points stay.
    TrackPoint stranger(nullptr, 0.5, 1, Qt::red);
    EXPECT_FALSE(t.removePoint(&stranger));
    EXPECT_EQ(t.points.size(), 2u);
}

TEST(TrackPoints, AddedAtAPositionOnlyWhenOnTheCurve) {
    struct Case {
        Point3d at;
        bool added;
        double param;
    };
    // The foot of the perpendicular decides, not the distance to the side: (4, 3) is 3 off the
    // line and still lands at 4/10 = 0.4. Beyond an end only a tiny overshoot is accepted, and
    // 10.0005 is then held at Param 1.
    const Case cases[] = {
        {{4, 3, 0}, true, 0.4},        // beside the line
        {{0, 2, 0}, true, 0.0},        // level with the start
        {{-3, 0, 0}, false, 0},        // before the start
        {{10.0005, 0, 0}, true, 1.0},  // within reach of the end
        {{12, 1, 0}, false, 0},        // past the end
    };
    for (const Case& c : cases) {
        // A new track for each case, so that the count starts from the two automatic points. Its
        // length of 10 makes x equal to ten times Param.
        Track t(corners({{0, 0, 0}, {10, 0, 0}}));
        TrackPoint* p = t.addPointAt(c.at);
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        ASSERT_EQ(p != nullptr, c.added);
        EXPECT_EQ(t.points.size(), c.added ? 3u : 2u);
        if (!p)
            continue;
        EXPECT_NEAR(p->Param, c.param, 1e-9);
        EXPECT_EQ(p->Size, 7.0);
        EXPECT_EQ(p->color, QColor(Qt::yellow));
        EXPECT_NEAR(p->Transform.Row3.x, 10 * c.param, 0.011);
        // Sorted in by Param.
        for (size_t i = 1; i < t.points.size(); ++i)
            EXPECT_LE(t.points[i - 1]->Param, t.points[i]->Param);
    }
}

TEST(TrackPoints, PortPointsOnBeyondTooFarAndStampedOnKnots) {
    Track t(corners({{0, 0, 0}, {100, 0, 0}}));
    // The flag 0x40 is there to be recognised later on the knot that the point stamps.
    const auto port = [](double x, double y, const char* name) {
        Matrix3d m;
        m.Row3 = {x, y, 0};
        PortPoint p(m, name, 3, Qt::cyan);
        p.flags = 0x40;
        return p;
    };
    // With a reach of 1.0 the first point is near enough at 0.5 to the side, the second lies 5
    // past the end and the third 5 to the side. The null entry in the list is skipped.
    const PortPoint on = port(30, 0.5, "on"), beyond = port(105, 0, "beyond"),
                    far = port(60, 5, "far");
    t.addPortPoints({&on, &beyond, &far, nullptr}, 1.0);
    ASSERT_EQ(names(t), (std::vector<QString>{"Start", "on", "End"}));
    EXPECT_DOUBLE_EQ(t.points[1]->Param, 0.3);
    EXPECT_DOUBLE_EQ(t.points[1]->Transform.Row3.y, 0.0);  // placed on the curve
    // A knot now stands at the port point, carrying its flags.
    ASSERT_EQ(t.count(), 3);
    EXPECT_NEAR(t.knotPoint(1).x, 30, 1e-9);
    EXPECT_EQ(t.knot(1).flags, 0x40 | TrackFlag::PointKnot);
    EXPECT_EQ(t.knot(0).flags, TrackFlag::Start | TrackFlag::PointKnot);
    EXPECT_EQ(t.knot(2).flags, TrackFlag::End | TrackFlag::PointKnot);
    double param = -1;
    EXPECT_FALSE(t.projectPortPoint(far, 1.0, param));

    // An unplaced point stamps no knot (its Param would name the first).
    Track loose(corners({{0, 0, 0}, {100, 0, 0}}));
    // Without its start point, knot 0 has nothing standing on it. The point added next has Param
    // -1, which means unplaced, so knot 0 must end up with the plain marks only.
    loose.removePoint(loose.points[0].get());
    loose.addPoint(std::make_unique<TrackPoint>("loose", nullptr, -1, 5, Qt::red, 0x80));
    // An empty list adds no points but still stamps the knots from the points already in the
    // track.
    loose.addPortPoints({}, 1.0);
    EXPECT_EQ(loose.knot(0).flags, TrackFlag::KnotMarks);
    EXPECT_EQ(loose.knot(1).flags, TrackFlag::End | TrackFlag::PointKnot);
    // The point refused at a reach of 1.0 is accepted at 5.0, exactly its distance, so the limit
    // itself counts as within reach. Its foot is at 60 of 100.
    EXPECT_TRUE(t.projectPortPoint(far, 5.0, param));
    EXPECT_DOUBLE_EQ(param, 0.6);
}

TEST(TrackPointFrame, FollowsTheOwnerAtParam) {
    TrackPoint lone(nullptr, 0.5, 1, Qt::red);
    Matrix3d given;
    given.Row3 = {1, 2, 3};
    // Without an owner there is no curve to follow. The call fails, and even the matrix passed in
    // is not taken over.
    EXPECT_FALSE(lone.updateFrame(given));
    EXPECT_EQ(lone.Transform.Row3.x, 0.0);
    EXPECT_EQ(lone.ownerTransform().Row3.x, 0.0);

    Track t(corners({{0, 0, 0}, {0, 10, 0}}));
    // The shift of the track shows which frame is which: the point's Transform stays in the
    // track's own coordinates, at 0.25 * 10 = 2.5 along y, and the 7 appears only in
    // ownerTransform().
    t.Transform.Row3 = {7, 0, 0};
    TrackPoint p(&t, 0.25, 1, Qt::red);
    Matrix3d m;
    EXPECT_TRUE(p.updateFrame(m));
    EXPECT_DOUBLE_EQ(p.Transform.Row3.y, 2.5);
    EXPECT_NEAR(p.Transform.Row0.y, 1.0, 1e-12);  // along the tangent
    EXPECT_EQ(p.ownerTransform().Row3.x, 7.0);
    // A negative Param marks the point as unplaced. With an owner present the update then succeeds
    // and takes the given matrix instead of a frame from the curve.
    p.Param = -1;
    EXPECT_TRUE(p.updateFrame(given));
    EXPECT_EQ(p.Transform.Row3.z, 3.0);  // unplaced: the matrix given

    const TrackPoint copy(p);
    EXPECT_EQ(copy.Transform.Row3.z, 0.0);  // not placed until its track does
    EXPECT_EQ(copy.owner, &t);
}

TEST(TrackCopy, PointsBelongToTheCopyAndArePlaced) {
    // Held on the heap so that it can be destroyed before the copy is examined. A point still tied
    // to the original's curve or owner would show up in the checks that follow.
    auto original = std::make_unique<Track>(outAndBack());
    original->Type = "Bus";
    original->reversible = true;
    const Track copy(*original);
    original.reset();
    EXPECT_EQ(copy.Type, "Bus");
    EXPECT_TRUE(copy.reversible);
    ASSERT_EQ(names(copy), (std::vector<QString>{"Start", "Reverse", "End"}));
    for (const auto& p : copy.points)
        EXPECT_EQ(p->owner, &copy);
    // Copying a point resets its Transform, so x = 20 shows that the track's copy constructor has
    // placed its points again.
    EXPECT_NEAR(copy.points[1]->Transform.Row3.x, 20.0, 0.011);
}

TEST(TrackXml, RoundTripWithPointsAndKnotMarks) {
    Track t(outAndBack());
    t.Name = "Ringstraße";
    t.Type = "Tug";
    t.flags = 0x8000;
    // The marks are cleared so that finding them after writeXml proves that writing sets them.
    // Writing therefore changes the track's knots in memory and is not a pure read.
    t.clearKnotFlags(0xc000000);
    t.points[1]->color = QColor(10, 20, 30, 128);
    QDomDocument document;
    QDomElement root = document.createElement("Tracks");
    document.appendChild(root);
    t.writeXml(document, root);
    EXPECT_EQ(t.knot(0).flags & 0xc000000, 0xc000000);  // set again in memory

    const QDomElement element = root.firstChildElement("Track");
    ASSERT_FALSE(element.isNull());
    EXPECT_EQ(element.attribute("Type"), "Tug");
    const Track back(element);
    EXPECT_EQ(back.Name, "Ringstraße");  // the spline's own name, not narrowed
    EXPECT_EQ(back.Type, "Tug");
    EXPECT_EQ(back.flags & 0x8000, 0x8000);
    EXPECT_EQ(back.count(), t.count());
    ASSERT_EQ(names(back), (std::vector<QString>{"Start", "Reverse", "End"}));
    EXPECT_DOUBLE_EQ(back.points[1]->Param, t.points[1]->Param);
    EXPECT_EQ(back.points[1]->flags, 0x500000);
    EXPECT_EQ(back.points[1]->color, QColor(10, 20, 30));  // alpha is not kept
    EXPECT_EQ(back.points[1]->owner, &back);
    EXPECT_NEAR(back.points[1]->Transform.Row3.x, 20.0, 0.011);
    // At the turning knot the frame takes the direction of the segment that leaves it, hence -1
    // and not the +1 of the way out.
    EXPECT_EQ(back.points[1]->Transform.Row0.x, -1.0);  // heading back

    // A removed track, or point, writes nothing.
    t.points[1]->flags |= Flag::Removed;
    QDomElement again = document.createElement("Again");
    t.writeXml(document, again);
    EXPECT_EQ(again.firstChildElement("Track").firstChildElement("TrackPoints").childNodes().size(),
              2);
    t.flags |= Flag::Removed;
    QDomElement none = document.createElement("None");
    t.writeXml(document, none);
    EXPECT_TRUE(none.firstChildElement().isNull());
}

TEST(TrackXml, MissingPartsAndSparsePoints) {
    QDomDocument document;
    // An element without knots gives an empty track, and the automatic points are not added to it.
    // The thickness is -1 here, while a track made from a spline gets -3.
    const Track bare(parsedElement(document, "<Track Name=\"T\" Type=\"X\" flags=\"8\"/>"));
    EXPECT_TRUE(bare.isEmpty());
    EXPECT_TRUE(bare.points.empty());
    EXPECT_EQ(bare.Name, "T");
    EXPECT_EQ(bare.thickness, -1.0);

    QDomDocument other;
    // Only child elements become points; the comment and the text beside them are passed over.
    const Track sparse(parsedElement(
        other,
        "<Track><TrackPoints><!-- note --><TrackPoint Param=\"0.5\"/>text</TrackPoints>"
        "</Track>"));
    ASSERT_EQ(sparse.points.size(), 1u);
    const TrackPoint& p = *sparse.points[0];
    EXPECT_EQ(p.Name, "");
    EXPECT_EQ(p.Size, 0.0);
    EXPECT_FALSE(p.color.isValid());
    EXPECT_EQ(p.Param, 0.5);

    QDomDocument third;
    // An element without children returns a null node, and the point then keeps its built-in
    // defaults. That differs from the sparse element above, whose missing attributes were read as
    // an empty name, a zero size and an invalid colour.
    const TrackPoint defaults(parsedElement(third, "<Other/>").firstChild());
    EXPECT_EQ(defaults.Name, "Point");
    EXPECT_EQ(defaults.Size, -10.0);
    EXPECT_EQ(defaults.color, QColor(Qt::yellow));
}

TEST(TrackJoin, NearestEndsDecideTheOrder) {
    // The track runs from (0, 0) to (10, 0) with a point at x = 4, which must
    // stay there whatever is put before or after it.
    struct Case {
        const char* what;
        std::vector<Point3d> other;
        bool reversible;
        bool met;
        Point3d first, last;
        int knots;
    };
    // The closest pair of ends is joined. When the track's first end is the one that meets, a
    // track that is not reversible keeps its direction and the other goes in front, while a
    // reversible one is turned round and the other follows. Ends that meet share a knot, 2 + 2 - 1
    // = 3; otherwise all 4 stay and the result is false, though the splines are still joined. In
    // the tie all four distances are equal, and the other is appended without turning the track.
    const Case cases[] = {
        {"last to first", {{10, 0, 0}, {10, 10, 0}}, false, true, {0, 0, 0}, {10, 10, 0}, 3},
        {"last to last", {{10, 10, 0}, {10, 0, 0}}, false, true, {0, 0, 0}, {10, 10, 0}, 3},
        {"first to first", {{0, 0, 0}, {0, 10, 0}}, false, true, {0, 10, 0}, {10, 0, 0}, 3},
        {"first to first, reversible",
         {{0, 0, 0}, {0, 10, 0}},
         true,
         true,
         {10, 0, 0},
         {0, 10, 0},
         3},
        {"first to last", {{0, 10, 0}, {0, 0, 0}}, false, true, {0, 10, 0}, {10, 0, 0}, 3},
        {"first to last, reversible",
         {{0, 10, 0}, {0, 0, 0}},
         true,
         true,
         {10, 0, 0},
         {0, 10, 0},
         3},
        {"tie", {{5, 5, 0}, {5, -5, 0}}, true, false, {0, 0, 0}, {5, -5, 0}, 4},
        {"gap", {{12, 0, 0}, {20, 0, 0}}, false, false, {0, 0, 0}, {20, 0, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Track t(corners({{0, 0, 0}, {10, 0, 0}}));
        t.reversible = c.reversible;
        TrackPoint* mark = t.addPointAt({4, 0, 0});
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(t.join(corners(c.other), 0.01), c.met);
        EXPECT_FALSE(t.reversible);
        ASSERT_EQ(t.count(), c.knots);
        EXPECT_NEAR((t.firstPoint() - c.first).length(), 0, 1e-9);
        EXPECT_NEAR((t.lastPoint() - c.last).length(), 0, 1e-9);
        // Param is a share of the length, so it has to be worked out anew when the track grows. In
        // "last to first" the mark goes from 4/10 to 4/20 = 0.2, and in "first to first" to 14/20
        // = 0.7.
        EXPECT_NEAR((t.pointAt(mark->Param) - Point3d(4, 0, 0)).length(), 0, 1e-6);
        EXPECT_NEAR((mark->Transform.Row3 - Point3d(4, 0, 0)).length(), 0, 1e-6);
        for (size_t i = 1; i < t.points.size(); ++i)
            EXPECT_LE(t.points[i - 1]->Param, t.points[i]->Param);
    }
}

TEST(TrackJoin, FramesAndEmptySides) {
    // The other spline's knots are taken from its frame into the track's.
    Track t(corners({{0, 0, 0}, {10, 0, 0}}));
    // In its own frame this spline starts at (0, 0), which would meet the track's first end. Only
    // with its shift of 10 applied does it start at the track's last end and finish at (10, 10).
    Spline moved = corners({{0, 0, 0}, {0, 10, 0}});
    moved.Transform.Row3 = {10, 0, 0};
    EXPECT_TRUE(t.join(moved, 0.01));
    EXPECT_NEAR((t.lastPoint() - Point3d(10, 10, 0)).length(), 0, 1e-9);

    EXPECT_FALSE(t.join(Spline(), 0.01));
    EXPECT_EQ(t.count(), 3);

    // An empty track takes over the other's knots, yet the result is false because no ends met.
    Track empty{Spline()};
    EXPECT_FALSE(empty.join(corners({{1, 2, 0}, {3, 4, 0}}), 0.01));
    ASSERT_EQ(empty.count(), 2);
    EXPECT_EQ(empty.lastPoint().x, 3.0);
}

TEST(TrackTurnaround, LoopHeadsBack) {
    // The first target lies beyond the track's end and adds a corner knot there; the second is the
    // end itself and adds none. The loop contributes seven knots in both cases.
    for (const Point3d& target : {Point3d(20, 0, 0), Point3d(10, 0, 0)}) {
        SCOPED_TRACE(target.x);
        Track t(corners({{0, 0, 0}, {10, 0, 0}}));
        TrackPoint* end = t.points.back().get();
        ASSERT_TRUE(t.addTurnaround(target, 3));
        const bool corner = target.x != 10;
        EXPECT_EQ(t.count(), (corner ? 3 : 2) + 7);
        if (corner) {
            EXPECT_TRUE(t.knot(2).hasFlag(TrackFlag::PointKnot));
        }
        Matrix3d frame;
        ASSERT_TRUE(t.frameAt(1.0, frame));
        EXPECT_LT(frame.Row0.x, -0.99);  // heading back the way it came
        // The end point keeps its place at x = 10 although the curve now runs on past it, so its
        // Param must have been scaled down from 1.
        EXPECT_NEAR((t.pointAt(end->Param) - Point3d(10, 0, 0)).length(), 0, 1e-6);
    }
    // A NaN in the target or in the second argument is refused before the curve is touched, which
    // the unchanged knot count confirms.
    const double nan = std::nan("");
    Track empty{Spline()};
    EXPECT_FALSE(empty.addTurnaround({1, 1, 0}, 3));
    Track t(corners({{0, 0, 0}, {10, 0, 0}}));
    EXPECT_FALSE(t.addTurnaround({nan, 0, 0}, 3));
    EXPECT_FALSE(t.addTurnaround({20, 0, 0}, nan));
    EXPECT_EQ(t.count(), 2);
}

TEST(TrackPointPaint, MarkerAtThePaintersOrigin) {
    // The point's own frame is not applied: the track paints it in place.
    TrackPoint point("P", nullptr, 0.5, -4, QColor(0, 255, 0), 0);
    // If this frame were applied, the scale of 2 would move the disc by (20, 10) pixels from (50,
    // 50).
    point.Transform.Row3 = {10, 5, 0};
    QTransform before;
    const QImage image = airport_test::painted([&](QPainter& p) {
        p.translate(50, 50);
        p.scale(2, 2);
        before = p.transform();
        point.paint(p);
        EXPECT_EQ(p.transform(), before);
        EXPECT_EQ(p.brush().style(), Qt::NoBrush);
    });
    // Size -4 keeps 4 screen pixels under the scale of 2.
    EXPECT_EQ(airport_test::pixelsOffDisc(image, QPointF(50, 50), 4), 0);
    EXPECT_EQ(image.pixelColor(50, 50), QColor(0, 255, 0));

    // Either flag alone is enough to keep the marker from being painted.
    for (int hidden : {Flag::Removed, Flag::NotPainted}) {
        point.flags = hidden;
        EXPECT_TRUE(
            airport_test::untouched(airport_test::painted([&](QPainter& p) { point.paint(p); })));
    }
}
