/*
 * Checks how an airfield, made of a name, a geographic reference and a list of corners, is read
 * from XML, written back, copied, and turned into a spline and back. The fixture parses one sample
 * element and sets an airport's origin at its first corner. Given an airport, toSpline converts
 * positions to metres, puts the reference into the spline's translation and the corners relative
 * to it, and setBoundary undoes that; given null, both work in plain degrees. In the round trip
 * toSpline has to run first, because it sets the frame that setBoundary reads.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <cmath>
#include <memory>

#include "airport/airfield.h"
#include "airport/airport.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "tests/airport/xml_fixtures.h"

using airport_test::parsedElement;
using airport_test::writtenElement;

namespace {

// Local metres of (37.01°, 55.01°) about the origin (37°, 55°) on the fixed
// ellipsoid. Reference: GeodSolve -i (a = 6378138.12 m, f = 0.003352814):
// azimuth 29.88516936879°, distance 1284.024326 m.
constexpr double kNorthEastX = 639.7822398160403;
// x is the distance times the sine of the azimuth, y the distance times its cosine: 1284.024 *
// 0.49826 is about 639.8 and 1284.024 * 0.86703 about 1113.3.
constexpr double kNorthEastY = 1113.282154431537;

// Boundary round trips through the geodesics close within 5 cm.
constexpr double kRoundTripMetres = 0.05;
constexpr double kRoughMetresPerDegree = 111000.0;  // a latitude degree, near enough for tolerances

// The corners differ so that each reading rule shows: the second is unlocked, the third has
// neither altitude nor lock, the fourth has another tag name, and an XML comment stands between
// the first two.
const char* const kAirfieldXml =
    "<Airfield Longitude='37.01' Latitude='55.01' Altitude='150' locked='1' name='Поле'>"
    "<Coord Longitude='37' Latitude='55' Altitude='140' locked='1'/>"
    "<!-- corners follow -->"
    "<Coord Longitude='37.02' Latitude='55' Altitude='141' locked='0'/>"
    "<Coord Longitude='37.02' Latitude='55.02'/>"
    "<Corner Longitude='37' Latitude='55.02' Altitude='143' locked='1'/>"
    "</Airfield>";

// source must stay declared before field: members are built in order of declaration, and field's
// initialiser already parses into source.
struct AirfieldFixture : ::testing::Test {
    QDomDocument source;
    Airfield field{parsedElement(source, QString::fromUtf8(kAirfieldXml))};
    Airport airport;
    AirfieldFixture() { airport.setOrigin(GeoPosition(37.0, 55.0, 0.0)); }
};

}  // namespace

TEST_F(AirfieldFixture, ReadsNameReferenceAndEveryElementChildAsACorner) {
    EXPECT_EQ(field.name, QStringLiteral("Поле"));
    EXPECT_TRUE(field.reference.valid);
    EXPECT_TRUE(field.reference.hasAltitude);
    EXPECT_TRUE(field.reference.locked);
    EXPECT_EQ(field.reference.longitude, 37.01);
    EXPECT_EQ(field.reference.altitude, 150.0);
    EXPECT_EQ(field.flags, 0);
    // The comment is no corner; an element of another name is.
    ASSERT_EQ(field.boundary.size(), 4);
    EXPECT_EQ(field.boundary[1].longitude, 37.02);
    EXPECT_FALSE(field.boundary[1].locked);
    EXPECT_TRUE(field.boundary[2].valid);
    EXPECT_FALSE(field.boundary[2].hasAltitude);
    EXPECT_EQ(field.boundary[3].altitude, 143.0);

    // Reading again replaces the boundary; a corner without a latitude is
    // not valid and lies at latitude 0.
    QDomDocument other;
    // This element has no name and no position of its own, so anything left over from the first
    // reading would show below.
    field.readXml(parsedElement(
        other, QStringLiteral("<Airfield><Coord Longitude='30' Altitude='5'/></Airfield>")));
    EXPECT_TRUE(field.name.isEmpty());
    EXPECT_FALSE(field.reference.valid);
    ASSERT_EQ(field.boundary.size(), 1);
    EXPECT_FALSE(field.boundary[0].valid);
    EXPECT_EQ(field.boundary[0].longitude, 30.0);
    EXPECT_EQ(field.boundary[0].latitude, 0.0);
}

TEST_F(AirfieldFixture, WritesReferenceNameAndCornersAndReadsThemBack) {
    // Set so that the check for a missing "flags" attribute has a flag that could have been
    // written.
    field.flags = Flag::NameShown;
    QDomDocument document;
    const QDomElement element = writtenElement(document, field, QStringLiteral("Airfields"));
    ASSERT_EQ(element.tagName(), QStringLiteral("Airfield"));
    EXPECT_EQ(element.attribute(QStringLiteral("name")), QStringLiteral("Поле"));
    EXPECT_EQ(element.attribute(QStringLiteral("Latitude")).toDouble(), 55.01);
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("flags")));
    int coords = 0;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        // The fourth corner was read from a Corner element, yet it is written as a Coord like the
        // rest.
        EXPECT_EQ(c.tagName(), QStringLiteral("Coord"));
        ++coords;
    }
    EXPECT_EQ(coords, 4);

    const Airfield back(element);
    EXPECT_EQ(back.name, field.name);
    EXPECT_EQ(back.reference.latitude, 55.01);
    ASSERT_EQ(back.boundary.size(), field.boundary.size());
    // The comparison is exact, so coordinates must be written with enough digits to read back as
    // the same doubles.
    for (int i = 0; i < back.boundary.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.boundary[i].longitude, field.boundary[i].longitude);
        EXPECT_EQ(back.boundary[i].latitude, field.boundary[i].latitude);
        EXPECT_EQ(back.boundary[i].altitude, field.boundary[i].altitude);
        EXPECT_EQ(back.boundary[i].locked, field.boundary[i].locked);
    }
}

TEST_F(AirfieldFixture, EmptyNameIsLeftOutAndRemovedFieldWritesNothing) {
    field.name.clear();
    QDomDocument document;
    const QDomElement element = writtenElement(document, field, QStringLiteral("Airfields"));
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("name")));
    EXPECT_TRUE(Airfield(element).name.isEmpty());

    field.flags = Flag::Removed;
    QDomDocument none;
    EXPECT_TRUE(writtenElement(none, field, QStringLiteral("Airfields")).isNull());
}

TEST_F(AirfieldFixture, CopyStartsUnflagged) {
    // Flags do not travel with a copy, while the computed referenceLocal does.
    field.flags = Flag::Selected | Flag::NameShown;
    field.referenceLocal = Point3d(1, 2, 3);
    const Airfield copy(field);
    EXPECT_EQ(copy.flags, 0);
    EXPECT_EQ(copy.name, field.name);
    EXPECT_EQ(copy.reference.latitude, field.reference.latitude);
    EXPECT_EQ(copy.referenceLocal, Point3d(1, 2, 3));
    EXPECT_EQ(copy.boundary.size(), field.boundary.size());
}

TEST_F(AirfieldFixture, SplineWithoutDocumentIsInDegrees) {
    Shape holder;
    holder.addSpline(
        std::make_unique<Spline>(QVector<Point3d>{Point3d(1, 1, 1), Point3d(2, 2, 2)}));
    Spline& s = *holder.splines().front();
    // The spline starts with a shifted frame, a flag and two knots, which toSpline must replace;
    // its owner must stay.
    s.Transform.setTranslation(Point3d(9, 9, 9));
    s.flags = Flag::Selected;
    field.toSpline(s, nullptr);
    EXPECT_EQ(s.owner(), &holder);
    EXPECT_EQ(s.Name, QStringLiteral("Поле"));
    EXPECT_EQ(s.flags, 0);
    EXPECT_EQ(s.thickness, -1.0);
    EXPECT_TRUE(s.Closed);
    EXPECT_TRUE(s.filled);
    EXPECT_EQ(s.line_color, QColor(0, 0, 100, 255));
    EXPECT_EQ(s.fill_color, QColor(100, 100, 100, 40));
    EXPECT_EQ(s.Transform.Row3, Point3d(0, 0, 0));
    ASSERT_EQ(s.count(), 4);
    // Without a document a knot holds longitude, latitude and altitude as x, y and z.
    EXPECT_EQ(s.knotPoint(1), Point3d(37.02, 55, 141));
    for (int i = 0; i < s.count(); ++i) {
        EXPECT_EQ(s.knot(i).type, Knot::Corner);
        EXPECT_EQ(s.knot(i).flags, Flag::ComparedFlat);
    }
    EXPECT_EQ(field.referenceLocal, Point3d(0, 0, 0));  // only a document sets it
}

TEST_F(AirfieldFixture, SplineWithDocumentIsRelativeToTheReference) {
    Spline s;
    field.toSpline(s, &airport);
    EXPECT_NEAR(field.referenceLocal.x, kNorthEastX, 1e-3);
    EXPECT_NEAR(field.referenceLocal.y, kNorthEastY, 1e-3);
    EXPECT_EQ(field.referenceLocal.z, 150.0);
    EXPECT_EQ(s.Transform.Row0, Point3d(1, 0, 0));
    EXPECT_EQ(s.Transform.Row3, field.referenceLocal);
    // The corner at the origin lies the reference's offset back from it.
    EXPECT_NEAR(s.knotPoint(0).x, -kNorthEastX, 1e-3);
    EXPECT_NEAR(s.knotPoint(0).y, -kNorthEastY, 1e-3);
    EXPECT_EQ(s.knotPoint(0).z, 140.0 - 150.0);
    EXPECT_EQ(s.knotPoint(3).z, 143.0 - 150.0);
}

TEST_F(AirfieldFixture, ReferenceTheGeodesicsCannotPlaceLeavesTheKnotsInPlace) {
    field.reference = GeoPosition(-143.0, -55.0, 0.0);  // the origin's antipode
    Spline s;
    field.toSpline(s, &airport);
    // A non-finite local reference marks the failure. It must not reach the frame or the knots,
    // which are then taken about the document's origin, with their altitudes as read.
    ASSERT_FALSE(std::isfinite(field.referenceLocal.x));
    EXPECT_EQ(s.Transform.Row3, Point3d(0, 0, 0));
    // The corner at the origin stays at the document's origin.
    EXPECT_NEAR(s.knotPoint(0).x, 0.0, 1e-9);
    EXPECT_NEAR(s.knotPoint(0).y, 0.0, 1e-9);
    EXPECT_EQ(s.knotPoint(0).z, 140.0);
}

TEST_F(AirfieldFixture, BoundaryComesBackThroughTheDocument) {
    // Copied first, because setBoundary replaces the list that is compared below.
    const QList<GeoPosition> before = field.boundary;
    const GeoPosition reference = field.reference;
    Spline s;
    field.toSpline(s, &airport);
    const Point3d referenceLocal = field.referenceLocal;
    field.setBoundary(s, &airport);
    ASSERT_EQ(field.boundary.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        const GeoPosition& p = field.boundary[i];
        EXPECT_TRUE(p.valid);
        EXPECT_TRUE(p.hasAltitude);
        // Corners come back locked and with an altitude, although the second was read unlocked and
        // the third without an altitude.
        EXPECT_TRUE(p.locked);
        // 0.05 / 111000 is about 4.5e-7 degrees. A degree of longitude is shorter at latitude 55,
        // so there the same figure allows only about 3 cm.
        EXPECT_NEAR(p.longitude, before[i].longitude, kRoundTripMetres / kRoughMetresPerDegree);
        EXPECT_NEAR(p.latitude, before[i].latitude, kRoundTripMetres / kRoughMetresPerDegree);
        EXPECT_NEAR(p.altitude, before[i].altitude, 1e-9);
    }
    EXPECT_EQ(field.reference.latitude, reference.latitude);
    EXPECT_EQ(field.referenceLocal, referenceLocal);

    // Moving the spline's frame moves the corners: the frame is baked in.
    field.toSpline(s, &airport);
    s.Transform.setTranslation(Point3d(0, 0, 0));
    field.setBoundary(s, &airport);
    // The last corner lies at (-0.01°, +0.01°) from the reference. With the translation at zero
    // that offset counts from the origin (37°, 55°), which gives about (36.99°, 55.01°).
    EXPECT_NEAR(field.boundary[3].longitude, 37.0 - 0.01, 0.001);
    EXPECT_NEAR(field.boundary[3].latitude, 55.01, 0.001);
}

TEST_F(AirfieldFixture, BoundaryWithoutDocumentTakesKnotsAsTheyStand) {
    Spline s(QVector<Point3d>{Point3d(37.5, 55.5, 10), Point3d(37.6, 55.5, 11)});
    // A large shift that must have no effect: without a document the frame is not applied, or 37.5
    // would become 1037.5.
    s.Transform.setTranslation(Point3d(1000, 1000, 1000));
    field.setBoundary(s, nullptr);
    ASSERT_EQ(field.boundary.size(), 2);
    EXPECT_EQ(field.boundary[1].longitude, 37.6);
    EXPECT_EQ(field.boundary[1].latitude, 55.5);
    EXPECT_EQ(field.boundary[1].altitude, 11.0);
    EXPECT_TRUE(field.boundary[1].valid);
    EXPECT_TRUE(field.boundary[1].hasAltitude);
    EXPECT_TRUE(field.boundary[1].locked);
    EXPECT_EQ(field.reference.longitude, 37.01);
}
