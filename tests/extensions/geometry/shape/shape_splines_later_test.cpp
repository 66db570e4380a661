// The later builds' putting of splines into Shapes: any spline, copies of
// splines, and the readers and splits that still drop splines of one knot.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>
#include <memory>

#include "geometry/shape/shape.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
// Places the knots one apart along the x axis, at x = 0 to n - 1. With n = 0 the loop does not run
// and an empty spline comes back, which the cases below need as much as the one-knot spline.
std::unique_ptr<Spline> splineOfKnots(int n) {
    auto s = std::make_unique<Spline>();
    for (int i = 0; i < n; ++i)
        s->insertKnotPointer(std::make_unique<Knot>(Point3d(i, 0, 0), 0.0, 0));
    return s;
}
}  // namespace

TEST(LaterShapeSplines, AddSplineTakesAnyNonNullSpline) {
    const struct {
        const char* what;
        int knots;  // -1: null
        Shape::Holding holding;
        bool taken;
    } cases[] = {
        {"no knots", 0, Shape::Holding::Owns, true},
        {"one knot", 1, Shape::Holding::Owns, true},
        {"two knots", 2, Shape::Holding::Owns, true},
        {"null", -1, Shape::Holding::Owns, false},
        {"borrowing Shape", 2, Shape::Holding::Borrows, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shape shape(c.holding);
        Shape junction(Shape::Holding::Borrows);
        std::unique_ptr<Spline> s = c.knots < 0 ? nullptr : splineOfKnots(c.knots);
        Spline* const raw = s.get();
        // The raw pointer is read before the call, because a spline that is taken leaves the
        // unique_ptr empty. Both junctions are set to a non-null value first; otherwise the null
        // checks after the call would pass even if addSpline never touched them.
        if (raw)
            raw->firstJunction = raw->lastJunction = &junction;
        EXPECT_EQ(shape.addSpline(s), c.taken);
        EXPECT_EQ(shape.count(), c.taken ? 1 : 0);
        if (c.taken) {
            EXPECT_FALSE(s);
            EXPECT_EQ(shape.spline(0), raw);
            EXPECT_EQ(raw->owner(), &shape);
            EXPECT_EQ(raw->firstJunction, nullptr);
            EXPECT_EQ(raw->lastJunction, nullptr);
        } else {
            EXPECT_EQ(s.get(), raw) << "the caller keeps what was not taken";
        }
    }
}

TEST(LaterShapeSplines, AddSplineCopyAppendsAnOwnedCopy) {
    // The registry behind findById is static and outlives a test, so it is emptied here and again
    // at the end to keep identifiers from leaking between tests.
    Spline::clearRegistryForTests();
    Shape holder;
    Spline source = polyline({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}});
    source.Name = QStringLiteral("edge");
    // Asking for the identifier before the copy is made lets the checks below show two things: the
    // copy did not carry it along, and a lookup by it still gives the source.
    const int id = source.id();
    source.setOwner(&holder);

    Shape shape;
    shape.addSplineCopy(&source);
    ASSERT_EQ(shape.count(), 1);
    const Spline* copy = shape.spline(0);
    EXPECT_NE(copy, &source);
    EXPECT_EQ(copy->owner(), &shape);
    EXPECT_EQ(source.owner(), &holder) << "the source stays where it is";
    EXPECT_EQ(copy->count(), 3);
    EXPECT_EQ(copy->Name, QStringLiteral("edge"));
    // The two legs are 4 and 3 long, so the copy answers 7 without any updateLengths call in this
    // test.
    EXPECT_DOUBLE_EQ(copy->length(), 7.0);
    EXPECT_EQ(copy->currentId(), -1) << "a copy has no identifier of its own";
    EXPECT_EQ(Spline::findById(id), &source);

    // No knot-count test; nothing for null or a Shape that only lists.
    const std::unique_ptr<Spline> lone = splineOfKnots(1);
    shape.addSplineCopy(lone.get());
    shape.addSplineCopy(nullptr);
    // The lone knot was appended and the null was not, so the count goes from 1 to 2.
    EXPECT_EQ(shape.count(), 2);
    EXPECT_EQ(shape.spline(1)->count(), 1);
    Shape borrowing(Shape::Holding::Borrows);
    borrowing.addSplineCopy(&source);
    EXPECT_EQ(borrowing.count(), 0);
    Spline::clearRegistryForTests();
}

TEST(LaterShapeSplines, ReadersDropSplinesOfOneKnotWhereTheLaterSplitKeepsThem) {
    // The "Shape" reader keeps the spline elements of more than one knot.
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Shape"));
    document.appendChild(element);
    polyline({{0, 0, 0}, {1, 0, 0}}).writeXml(document, element);
    polyline({{5, 5, 0}}).writeXml(document, element);
    // Both splines must be in the XML first. Only then does a count of 1 after reading show that
    // the reader dropped the second, rather than that writeXml left it out.
    ASSERT_EQ(element.elementsByTagName(QStringLiteral("Spline")).size(), 2);
    const Shape read(element);
    ASSERT_EQ(read.count(), 1);
    EXPECT_EQ(read.spline(0)->count(), 2);

    // A segment whose two knots coincide still gives its piece, of one knot.
    Spline doubled = *splineOfKnots(2);
    // The knots now lie at x = 0, 1 and 1. The segment from 0 to 1 gives a piece of two knots,
    // while the one from 1 to 1 has no extent and collapses to a single knot.
    doubled.insertKnotPointer(std::make_unique<Knot>(Point3d(1, 0, 0), 0.0, 0));
    ASSERT_EQ(doubled.count(), 3);
    const std::unique_ptr<Shape> pieces = doubled.splitSegments();
    ASSERT_EQ(pieces->count(), 2);
    EXPECT_EQ(pieces->spline(0)->count(), 2);
    EXPECT_EQ(pieces->spline(1)->count(), 1);

    // KML coordinates of one point give no line.
    QDomDocument kml;
    ASSERT_TRUE(kml.setContent(QStringLiteral(
        "<kml><Placemark><LineString><coordinates>30,60,0</coordinates></LineString>"
        "</Placemark><Placemark><LineString><coordinates>30,60,0 31,60,0</coordinates>"
        "</LineString></Placemark></kml>")));
    Shape fromKml;
    fromKml.readKmlCoordinates(kml.documentElement());
    // The first Placemark holds one coordinate triple and the second holds two, so the one spline
    // read must be the second, with its two knots.
    ASSERT_EQ(fromKml.count(), 1);
    EXPECT_EQ(fromKml.spline(0)->count(), 2);
}
