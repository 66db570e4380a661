/*
 * Checks a runway's geometry from its frame and thresholds up to the finished strip. The frame can
 * be given, or worked out from the two thresholds; either way the thresholds end up at their own
 * altitudes, one runway length apart. Outlines, centre lines and profiles depend on that frame, so
 * the tests place the thresholds first and build afterwards. buildStrip then joins the markings,
 * the safe area and the designator glyphs into one shape. A runway whose thresholds coincide is
 * followed through several of these steps, as it has no direction and must not lead to values that
 * are not finite.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <cmath>
#include <vector>

#include "airport/airport.h"
#include "airport/runway.h"
#include "geometry/math/finite_point.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "tests/geometry/spline_fixtures.h"
#include "tests/scratch_dir.h"

namespace {

using spline_test::expectNear;

// The knot points, in order, within `tolerance` of `expected`.
void expectKnots(const Spline& s, const std::vector<Point3d>& expected, double tolerance) {
    // A failed assertion leaves only this helper, not the calling test. It keeps the loop from
    // reading past the end of either list.
    ASSERT_EQ(s.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < s.count(); ++i) {
        SCOPED_TRACE(i);
        expectNear(s.knotPoint(i), expected[static_cast<size_t>(i)], tolerance);
    }
}

// An empty spline counts as finite, so callers that need knots have to check for them separately.
bool allFinite(const Spline& s) {
    for (int i = 0; i < s.count(); ++i) {
        if (!isFinite(s.knotPoint(i)))
            return false;
    }
    return true;
}

// A runway from (100, 200) to (1300, 1800) in the airport's plane: X = (0.6,
// 0.8), Y = (-0.8, 0.6), 2000 m long, its frame's origin `height` up.
void placeTestRunway(Runway& runway, double height = 0.0) {
    // The thresholds must be set before the frame is worked out from them. The distance is
    // sqrt(1200² + 1600²) = 2000, which gives the axis (0.6, 0.8). The height goes into the
    // frame's origin only, because the thresholds are then moved to their own altitudes.
    runway.TCH_0.local = Point3d(100.0, 200.0, height);
    runway.TCH_1.local = Point3d(1300.0, 1800.0, 0.0);
    runway.frameFromThresholds();
}

// Airport-local position of a runway-local point of that runway, worked out
// by hand from its axes, the frame's origin at height 0.
Point3d airportPoint(const Point3d& p) {
    // For example (2000, 20, 0) becomes (100 + 1200 - 16, 200 + 1600 + 12, 0) = (1284, 1812, 0).
    return Point3d(100.0 + 0.6 * p.x - 0.8 * p.y, 200.0 + 0.8 * p.x + 0.6 * p.y, p.z);
}

// Two runways whose thresholds coincide in the plane.
void collapseRunway(Runway& runway) {
    runway.TCH_0.local = Point3d(5.0, 5.0, 0.0);
    // The 3 m difference in height does not count towards the length, so the runway still has
    // length 0 and no direction.
    runway.TCH_1.local = Point3d(5.0, 5.0, 3.0);
    runway.frameFromThresholds();
}

}  // namespace

TEST(Runway, DefaultsNameTheThresholdsOneAndTwo) {
    const Runway runway;
    EXPECT_EQ(runway.flags, 0);
    EXPECT_EQ(runway.Name, QStringLiteral("Runway"));
    EXPECT_EQ(runway.TCH_0.Name, QStringLiteral("01"));
    EXPECT_EQ(runway.TCH_1.Name, QStringLiteral("02"));
    EXPECT_EQ(runway.TCH_0.safe_length, 100.0);
    EXPECT_EQ(runway.Width, 40.0);
    EXPECT_EQ(runway.safe_width, 20.0);
    EXPECT_EQ(runway.Length, 3000.0);
    EXPECT_EQ(runway.profile.step, -1.0);
    EXPECT_TRUE(runway.profile.pickets.empty());
    EXPECT_EQ(runway.strip, nullptr);
}

TEST(Runway, SetFramePlacesTheFarThresholdByLengthAtItsOwnAltitude) {
    // The X axis is used for its direction only: (0, -3, 0) gives (0, -1, 0), so the far end lies
    // at 20 - 1000 = -980. A zero axis gives a zero direction and puts both thresholds on the same
    // spot.
    const struct {
        const char* what;
        Point3d row0, d, far;
    } cases[] = {
        {"long X axis", {2, 0, 0}, {1, 0, 0}, {1010, 20, 7}},
        {"south", {0, -3, 0}, {0, -1, 0}, {10, -980, 7}},
        {"no axis", {0, 0, 0}, {0, 0, 0}, {10, 20, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Runway runway;
        runway.Length = 1000.0;
        runway.TCH_0.position.altitude = 5.0;
        runway.TCH_1.position.altitude = 7.0;
        Matrix3d frame;
        frame.Row0 = c.row0;
        // The height of 99 must not reach the thresholds, which take z from their altitudes, 5 and
        // 7.
        frame.Row3 = Point3d(10.0, 20.0, 99.0);
        runway.setFrame(frame);
        // The frame is stored as given, with its axis not brought to unit length; only the
        // threshold directions are.
        EXPECT_EQ(runway.frame.Row0, c.row0);
        EXPECT_EQ(runway.TCH_0.local, Point3d(10.0, 20.0, 5.0));
        EXPECT_EQ(runway.TCH_1.local, c.far);
        EXPECT_EQ(runway.TCH_0.direction, c.d);
        EXPECT_EQ(runway.TCH_1.direction, -c.d);
    }
}

TEST(Runway, FrameFromThresholds) {
    Runway runway;
    // The altitudes are set first because working out the frame copies them into the thresholds'
    // local heights.
    runway.TCH_0.position.altitude = 3.0;
    runway.TCH_1.position.altitude = 9.0;
    placeTestRunway(runway, 50.0);
    EXPECT_DOUBLE_EQ(runway.Length, 2000.0);
    expectNear(runway.frame.Row0, Point3d(0.6, 0.8, 0.0), 1e-15);
    expectNear(runway.frame.Row1, Point3d(-0.8, 0.6, 0.0), 1e-15);
    EXPECT_EQ(runway.frame.Row2, Point3d(0.0, 0.0, 1.0));
    // The origin keeps the height that TCH_0 had before it was moved to its altitude of 3.
    EXPECT_EQ(runway.frame.Row3, Point3d(100.0, 200.0, 50.0));
    // The thresholds stand at their altitudes, not at the local heights.
    EXPECT_EQ(runway.TCH_0.local, Point3d(100.0, 200.0, 3.0));
    expectNear(runway.TCH_1.local, Point3d(1300.0, 1800.0, 9.0), 1e-9);

    // Length 0 must give zero axes instead of a division by zero. The vertical axis is still set.
    collapseRunway(runway);
    EXPECT_EQ(runway.Length, 0.0);
    EXPECT_EQ(runway.frame.Row0, Point3d());
    EXPECT_EQ(runway.frame.Row1, Point3d());
    EXPECT_EQ(runway.frame.Row2, Point3d(0.0, 0.0, 1.0));
    EXPECT_EQ(runway.TCH_1.direction, Point3d());
}

// The frame decides the local positions, and these are converted to longitude and latitude through
// the airport's origin. Local x points east and y north, as the azimuths atan2(x, y) show.
TEST(Runway, UpdateThresholdsGivesTheGeographicPositionsUnlessFixed) {
    Airport airport;
    airport.setOrigin(GeoPosition(37.0, 55.0, 0.0));
    // GeodSolve -e 6378138.12 0.003352814 -p 12 from 55 37 to the local
    // points (500, -300) and (2000, 1700): azimuths atan2(x, y) =
    // 120.96375653207352 and 49.635463426902646 deg, distances
    // 583.09518948453 and 2624.8809496813374 m.
    const GeoPosition near(37.007812691659055, 54.997304900969908, 150.0);
    const GeoPosition far(37.031264734142368, 55.015266768275843, 155.0);

    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed" : "free");
        Runway runway;
        runway.Length = 2500.0;
        runway.flags = fixed ? Flag::Fixed : 0;
        runway.TCH_0.position.altitude = 150.0;
        runway.TCH_1.position.altitude = 155.0;
        // The far threshold follows from 2500 m along (0.6, 0.8): (500 + 1500, -300 + 2000) =
        // (2000, 1700).
        runway.frame = Matrix3d({0.6, 0.8, 0}, {-0.8, 0.6, 0}, {0, 0, 1}, {500, -300, 0});
        const GeoPosition before = runway.TCH_1.position;

        runway.updateThresholds(&airport);
        EXPECT_EQ(runway.TCH_0.local, Point3d(500.0, -300.0, 150.0));
        expectNear(runway.TCH_1.local, Point3d(2000.0, 1700.0, 155.0), 1e-9);
        EXPECT_EQ(runway.TCH_0.direction, Point3d(0.6, 0.8, 0.0));
        EXPECT_EQ(runway.TCH_1.direction, Point3d(-0.6, -0.8, 0.0));
        // Fixed protects only the geographic position. The local positions and directions checked
        // above are updated in both cases.
        if (fixed) {
            EXPECT_FALSE(runway.TCH_1.position.valid);
            EXPECT_EQ(runway.TCH_1.position.longitude, before.longitude);
            continue;
        }
        const struct {
            const RunwayThreshold& threshold;
            const GeoPosition& reference;
        } ends[] = {{runway.TCH_0, near}, {runway.TCH_1, far}};
        for (const auto& end : ends) {
            const GeoPosition& p = end.threshold.position;
            EXPECT_TRUE(p.valid && p.hasAltitude && p.locked);
            // 1e-8 degrees is about a millimetre.
            EXPECT_NEAR(p.longitude, end.reference.longitude, 1e-8);
            EXPECT_NEAR(p.latitude, end.reference.latitude, 1e-8);
            EXPECT_EQ(p.altitude, end.reference.altitude);
            // Converting back must land on the same local point within 5 cm, which ties the two
            // directions of the conversion together.
            expectNear(airport.geoToLocal(p), end.threshold.local, 0.05);
        }
    }

    // Without a usable document nothing moves.
    const Airport withoutOrigin;
    // The cast gives both list entries the same pointer type, without which the loop's list could
    // not be deduced. An airport whose origin was not set is treated like no airport.
    for (const Airport* document : {static_cast<const Airport*>(nullptr), &withoutOrigin}) {
        Runway runway;
        runway.TCH_1.local = Point3d(1.0, 2.0, 3.0);
        runway.updateThresholds(document);
        EXPECT_EQ(runway.TCH_1.local, Point3d(1.0, 2.0, 3.0));
        EXPECT_FALSE(runway.TCH_1.position.valid);
    }
}

TEST(Runway, SafeAreaOutlineReachesTheSafeLengthsMeasuredHorizontally) {
    // The runway outline is Width / 2 = 20 m to each side, the safe area safe_width / 2 = 10 m.
    // The safe area runs from -100 to 3000 + 150, and its ends follow the slope: with 30 m over
    // 3000 m, 3150 m gives a height of 31.5 and -100 m gives -1.
    const struct {
        const char* what;
        double length, dz;
        bool safeArea;
        std::vector<Point3d> corners;
    } cases[] = {
        {"runway", 3000, 0, false, {{0, 20, 0}, {3000, 20, 0}, {3000, -20, 0}, {0, -20, 0}}},
        {"level safe area",
         3000,
         0,
         true,
         {{-100, 10, 0}, {3150, 10, 0}, {3150, -10, 0}, {-100, -10, 0}}},
        // Along the slope, 30 m up over 3000 m: 1 cm per metre.
        {"sloped safe area",
         3000,
         30,
         true,
         {{-100, 10, -1}, {3150, 10, 31.5}, {3150, -10, 31.5}, {-100, -10, -1}}},
        {"sloped runway",
         3000,
         30,
         false,
         {{0, 20, 0}, {3000, 20, 30}, {3000, -20, 30}, {0, -20, 0}}},
        // No horizontal length: the safe area still lies along x.
        {"no length", 0, 0, true, {{-100, 10, 0}, {150, 10, 0}, {150, -10, 0}, {-100, -10, 0}}},
        {"no length, a rise",
         0,
         5,
         true,
         {{-100, 10, 0}, {150, 10, 0}, {150, -10, 0}, {-100, -10, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Runway runway;
        runway.Name = QStringLiteral("09L");
        runway.flags = Flag::NameShown | Flag::Fixed;
        runway.Length = c.length;
        runway.TCH_1.safe_length = 150.0;
        // Both thresholds are raised by 7 m, yet the expected corners start at height 0: heights
        // in the runway's own coordinates count from the first threshold.
        runway.TCH_0.local.z = 7.0;
        runway.TCH_1.local.z = 7.0 + c.dz;
        Spline s;
        runway.rectSpline(s, c.safeArea, false);
        expectKnots(s, c.corners, 1e-9);
        EXPECT_TRUE(allFinite(s));
        EXPECT_EQ(s.Name, QStringLiteral("09L_rect"));
        EXPECT_TRUE(s.Closed);
        EXPECT_TRUE(s.filled);
        EXPECT_EQ(s.thickness, 0.0);
        // NameShown was set on the runway as well, but only Fixed is passed on to the outline.
        EXPECT_EQ(s.flags, Flag::Fixed);
        EXPECT_EQ(s.line_color.alpha(), 0);
        EXPECT_EQ(s.fill_color, c.safeArea ? QColor(100, 100, 100, 40) : QColor(0, 0, 100, 40));
        double perimeter = 0.0;
        // The modulo closes the ring by pairing the last corner with the first. For the level safe
        // area the sum is 2 * (3250 + 20) = 6540.
        for (size_t i = 0; i < c.corners.size(); ++i)
            perimeter += (c.corners[(i + 1) % c.corners.size()] - c.corners[i]).length();
        EXPECT_NEAR(s.length(), perimeter, 1e-9);
    }
}

// Both methods refill a spline that a shape already holds. Old knots, name and transform are
// replaced, but the owner must stay, as the shape still holds the spline.
TEST(Runway, OutlineAndCentreLineRefillTheSplineWhereItIsHeld) {
    Runway runway;
    // Must come before the runway is placed, since that step turns the altitude into the
    // threshold's local height.
    runway.TCH_1.position.altitude = 20.0;
    placeTestRunway(runway);  // TCH_1 20 m up
    runway.TCH_1.safe_length = 150.0;

    Shape holder;
    addSplineCopy(holder, spline_test::unitSquare());
    Spline& held = *holder.spline(0);
    held.Name = QStringLiteral("old");
    held.Transform.setTranslation(Point3d(1.0, 1.0, 1.0));

    // The last argument asks for airport coordinates. They are written into the knots themselves,
    // so the spline's old translation has to be reset or it would shift the outline.
    runway.rectSpline(held, false, true);
    EXPECT_EQ(held.owner(), &holder);
    EXPECT_EQ(held.Transform.Row3, Point3d());
    expectKnots(held,
                {airportPoint({0, 20, 0}), airportPoint({2000, 20, 20}),
                 airportPoint({2000, -20, 20}), airportPoint({0, -20, 0})},
                1e-9);

    // Along the slope: the safe lengths are measured along u here.
    const Point3d u = Point3d(2000.0, 0.0, 20.0) / std::hypot(2000.0, 20.0);
    // The runway length is laid off along the slope too, so the knot at 2000 has x of about
    // 1999.9. The four knots add up to 100 + 2000 + 150 = 2250 m.
    runway.centerLineSpline(held, true, false);
    EXPECT_EQ(held.owner(), &holder);
    EXPECT_EQ(held.Name, QStringLiteral("Spline"));
    EXPECT_EQ(held.line_color, QColor(Qt::darkGreen));
    EXPECT_FALSE(held.Closed);
    expectKnots(held, {u * -100.0, Point3d(), u * 2000.0, u * 2150.0}, 1e-9);
    EXPECT_NEAR(held.length(), 2250.0, 1e-9);

    // Without the safe lengths only the two runway ends remain.
    runway.centerLineSpline(held, false, true);
    expectKnots(held, {airportPoint({}), airportPoint(u * 2000.0)}, 1e-9);
}

// A single line along the runway becomes one picket per knot, sorted by distance from the first
// threshold whichever way it was drawn. Such pickets have no cross section and no name.
TEST(Runway, SetProfileFromAProfileLineInAirportCoordinates) {
    Runway runway;
    placeTestRunway(runway, 50.0);
    // Drawn from the far end, in a shape placed 10 m east of its splines.
    Shape drawn;
    drawn.Transform.setTranslation(Point3d(10.0, 0.0, 0.0));
    Spline line;
    // The 10 m taken off here are put back by the shape's translation, so the points land on the
    // runway only if that transform is applied when they are read.
    for (const Point3d& p : {Point3d(2000, 0, 11), Point3d(1000, 0, 12), Point3d(0, 0, 10)})
        line.addPoint(airportPoint(p) - Point3d(10.0, 0.0, 0.0));
    addSplineCopy(drawn, line);

    ASSERT_TRUE(runway.setProfileFromShape(drawn));
    // The heights are the drawn ones. The frame's origin stands at 50 m, and this is not
    // subtracted.
    const Point3d expected[] = {{0, 0, 10}, {1000, 0, 12}, {2000, 0, 11}};
    ASSERT_EQ(runway.profile.pickets.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Picket& picket = *runway.profile.pickets[i];
        expectNear(Point3d(picket.x, picket.y, picket.z), expected[i], 1e-6);
        EXPECT_EQ(picket.section, nullptr);
        EXPECT_TRUE(picket.name.isEmpty());
    }
    ASSERT_NE(runway.profile.shape, nullptr);
    EXPECT_EQ(runway.profile.shape->Name, QStringLiteral("Profile|3pickets"));
}

// Splines drawn across the runway give one picket each, which takes the spline's name and keeps
// its three points as a section. They are drawn out of order to show that pickets are sorted by x.
TEST(Runway, SetProfileFromShuffledCrossSectionsReadsBackTheSame) {
    Runway runway;
    placeTestRunway(runway, 50.0);
    Shape drawn;
    for (const double x : {1500.0, 500.0, 1000.0}) {
        Spline section;
        section.Name = QStringLiteral("at %1").arg(x);
        for (const double y : {20.0, 0.0, -20.0})
            section.addPoint(airportPoint(Point3d(x, y, 30.0 + x / 100.0 + std::fabs(y) / 10.0)));
        addSplineCopy(drawn, section);
    }

    ASSERT_TRUE(runway.setProfileFromShape(drawn));
    const auto& pickets = runway.profile.pickets;
    ASSERT_EQ(pickets.size(), 3u);
    const double xs[] = {500.0, 1000.0, 1500.0};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(pickets[i]->x, xs[i], 1e-6);
        EXPECT_EQ(pickets[i]->name, QStringLiteral("at %1").arg(xs[i]));
        ASSERT_NE(pickets[i]->section, nullptr);
        EXPECT_EQ(pickets[i]->section->count(), 3);
    }
    ASSERT_NE(runway.profile.shape, nullptr);
    EXPECT_EQ(runway.profile.shape->count(), 4);  // three sections and the line

    // A save and a read keep the stations in the same order.
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Runway"));
    document.appendChild(root);
    runway.profile.writeXml(document, root);
    const Profile read(root.firstChildElement(QStringLiteral("Profile")));
    ASSERT_EQ(read.pickets.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Exact equality on purpose: a rounded x could change which of two close stations comes
        // first after a reload.
        EXPECT_EQ(read.pickets[i]->x, pickets[i]->x);
        EXPECT_EQ(read.pickets[i]->name, pickets[i]->name);
    }
}

// A frame without axes cannot be inverted, so airport points have no place in runway coordinates.
// Steps that need the inverse must decline and leave their target as it was, and the rest of the
// strip must still be built.
TEST(Runway, ADegenerateFrameLeavesProfileAndStripFreeOfInversionFill) {
    ScratchDir dir("runway-degenerate-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    Shape glyph;
    Spline square = spline_test::unitSquare();
    square.Name = QStringLiteral("g");
    addSplineCopy(glyph, square);
    // The default names 01 and 02 use just these digits. With their glyph files present, a missing
    // glyph below can only come from the frame.
    for (const char* file : {"dig0.xml", "dig1.xml", "dig2.xml"})
        ASSERT_TRUE(glyph.saveXml(dir.path(QString::fromLatin1(file))));

    Runway runway;
    // A step of 100 over 500 m gives 500 / 100 + 1 = 6 pickets, the last at 500. They are checked
    // after the refused call to show that the old profile is kept.
    runway.profile = Profile(100.0, 40.0, 500.0, 0.0, 0.0);
    collapseRunway(runway);

    Shape drawn;
    addSplineCopy(drawn, spline_test::polyline({{0, 0, 1}, {10, 0, 2}}));
    EXPECT_FALSE(runway.setProfileFromShape(drawn));
    ASSERT_EQ(runway.profile.pickets.size(), 6u);
    EXPECT_EQ(runway.profile.pickets[5]->x, 500.0);
    ASSERT_NE(runway.profile.shape, nullptr);

    Shape strip;
    runway.TCH_0.addDesignatorGlyphs(strip, runway.frame, dir.path());
    EXPECT_TRUE(strip.isEmpty());

    runway.buildStrip(dir.path());
    ASSERT_NE(runway.strip, nullptr);
    // Without this check the loop below would pass on an empty strip and prove nothing.
    ASSERT_FALSE(runway.strip->isEmpty());
    for (const Spline* s : *runway.strip) {
        SCOPED_TRACE(s->Name.toStdString());
        EXPECT_NE(s->Name, QStringLiteral("g"));
        EXPECT_TRUE(allFinite(*s));
    }
}

// An empty folder means no designator glyphs, and that is no failure: the strip then holds just
// the markings and the safe area.
TEST(Runway, BuildStripOfTheDefaultRunway) {
    ScratchDir dir("runway-strip-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    Runway runway;
    runway.strip = std::make_unique<Shape>();
    // The address is kept for comparison only and is not followed later, because buildStrip
    // replaces the shape that it points to.
    const Shape* old = runway.strip.get();
    runway.buildStrip(dir.path());  // no glyph files there
    ASSERT_NE(runway.strip, nullptr);
    EXPECT_NE(runway.strip.get(), old);

    // Built separately with the runway's default length and width, these markings serve as the
    // reference for the first part of the strip. The safe area follows as the one extra spline.
    Shape markings;
    runway.prop.buildMarkings(markings, 3000.0, 40.0);
    ASSERT_GT(markings.count(), 0);
    const Shape& strip = *runway.strip;
    ASSERT_EQ(strip.count(), markings.count() + 1);
    EXPECT_EQ(strip.Name, markings.Name);
    for (int i = 0; i < markings.count(); ++i)
        EXPECT_EQ(strip.spline(i)->Name, markings.spline(i)->Name);

    const Spline& safeArea = *strip.spline(strip.count() - 1);
    EXPECT_EQ(safeArea.Name, QStringLiteral("Runway_rect"));
    EXPECT_EQ(safeArea.owner(), &strip);
    expectKnots(safeArea, {{-100, 10, 0}, {3100, 10, 0}, {3100, -10, 0}, {-100, -10, 0}}, 1e-9);

    // Fixed has to be set on the shape, its splines and their knots, as each level carries flags
    // of its own.
    EXPECT_TRUE(strip.hasFlag(Flag::Fixed));
    for (const Spline* s : strip) {
        EXPECT_TRUE(s->hasFlag(Flag::Fixed));
        for (int k = 0; k < s->count(); ++k)
            EXPECT_TRUE(s->knot(k).hasFlag(Flag::Fixed));
    }
}

// The glyphs are the last four splines, those of the near threshold before those of the far one.
// Their centres are in runway coordinates although the runway is placed at an angle.
TEST(Runway, BuildStripAddsBothDesignatorsAtTheirEnds) {
    ScratchDir dir("runway-strip-glyphs-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    for (const char c : {'0', '1', '2', '9'}) {
        Shape glyph;
        Spline rect;
        // The rectangle stands on y = 0 and is 4 high, so its middle lies 2 m above its base. This
        // is the 2 m added to the 16 m distance from the threshold.
        rect.makeRectangle(Point3d(-1.0, 0.0, 0.0), Point3d(1.0, 4.0, 0.0));
        rect.Name = QStringLiteral("g") + QLatin1Char(c);
        addSplineCopy(glyph, rect);
        ASSERT_TRUE(glyph.saveXml(dir.path(QStringLiteral("dig%1.xml").arg(QLatin1Char(c)))));
    }
    Runway runway;
    placeTestRunway(runway);
    // The two names have the same digits in opposite order, so a swapped digit or a swapped end
    // would show.
    runway.TCH_0.Name = QStringLiteral("02");
    runway.TCH_1.Name = QStringLiteral("20");
    runway.buildStrip(dir.path());
    const Shape& strip = *runway.strip;

    // Each glyph is 2 wide about its origin: its centre stands 1 + 1.1 m off
    // the centre line,
    // 16 m + 2 m (half its height) into the runway from its threshold.
    const struct {
        const char* name;
        Point3d centre;
    } glyphs[] = {
        {"g0", {18, 2.1, 0}},
        {"g2", {18, -2.1, 0}},
        {"g2", {2000 - 18, -2.1, 0}},
        {"g0", {2000 - 18, 2.1, 0}},
    };
    const int first = strip.count() - 4;
    // Checked before the loop, as a strip with fewer than four splines would make the first index
    // negative.
    ASSERT_GE(first, 0);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Spline& glyph = *strip.spline(first + i);
        EXPECT_EQ(glyph.Name, QString::fromLatin1(glyphs[i].name));
        expectNear(glyph.boxCenter(), glyphs[i].centre, 1e-9);
    }
}
