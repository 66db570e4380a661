/*
 * Checks the position record apart from photographs: construction, XML attributes, arithmetic and
 * growing a bounding box. The three flags matter as much as the numbers, because each way of
 * making a position sets them differently: constructors from values set them all, reading derives
 * them from the attributes, and compound assignment leaves them alone. Numbers written to XML must
 * come back as exactly the same doubles.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>

#include "geodesy/coordinates/geo_position.h"
#include "geometry/math/point3d.h"

namespace {

// Failures are reported at the lines below and not at the call, so inside a loop the message does
// not say which case failed.
void expectFlags(const GeoPosition& p, bool valid, bool hasAltitude, bool locked) {
    EXPECT_EQ(p.valid, valid);
    EXPECT_EQ(p.hasAltitude, hasAltitude);
    EXPECT_EQ(p.locked, locked);
}

QDomElement elementOf(QDomDocument& document, const QString& xml) {
    EXPECT_TRUE(document.setContent(xml));
    return document.documentElement();
}

}  // namespace

TEST(GeoPosition, ConstructorsSetTheFlags) {
    const GeoPosition none;
    // A default position is locked although it is neither valid nor has an altitude.
    expectFlags(none, false, false, true);
    EXPECT_EQ(none.longitude, 0);
    EXPECT_EQ(none.latitude, 0);
    EXPECT_EQ(none.altitude, 0);

    const GeoPosition known(37.5, 55.75, 150);
    expectFlags(known, true, true, true);
    // The point's components are taken in the order longitude, latitude, altitude.
    const GeoPosition fromPoint(Point3d(37.5, 55.75, 150));
    expectFlags(fromPoint, true, true, true);
    EXPECT_EQ(fromPoint.longitude, 37.5);
    EXPECT_EQ(fromPoint.latitude, 55.75);
    EXPECT_EQ(fromPoint.altitude, 150);
}

TEST(GeoPosition, XmlAttributesRoundTripExactly) {
    const struct {
        double lon, lat, alt;
        bool locked;
    } cases[] = {
        {37.616666666666667, 55.758333333333333, 150.37, true},
        {-70.65, -33.45, -12.5, false},
        {1e-9, 0.1, 0, true},
    };
    for (const auto& c : cases) {
        GeoPosition p(c.lon, c.lat, c.alt);
        p.locked = c.locked;
        p.hasAltitude = false;  // the altitude is written all the same
        QDomDocument document;
        QDomElement element = document.createElement("Threshold");
        p.writeAttributes(element);
        EXPECT_EQ(element.attribute("locked"), c.locked ? "1" : "0");

        const GeoPosition read(element);
        // The altitude flag was cleared before writing but comes back set, since reading looks
        // only at whether the attribute is there.
        expectFlags(read, true, true, c.locked);
        // Exact equality holds only if enough digits are written; six or so would already spoil
        // the first case.
        EXPECT_EQ(read.longitude, c.lon);
        EXPECT_EQ(read.latitude, c.lat);
        EXPECT_EQ(read.altitude, c.alt);
    }
}

TEST(GeoPosition, ReadingDerivesTheFlagsFromTheAttributesPresent) {
    // The valid flag needs both longitude and latitude, and locked needs the text "1", so a
    // missing or different value means unlocked. The last row shows that presence counts and
    // content does not: unreadable, overflowing or NaN text gives 0 while the flags are still set.
    const struct {
        const char* xml;
        bool valid, hasAltitude, locked;
        double lon, lat, alt;
    } cases[] = {
        {"<p Longitude='37.5'/>", false, false, false, 37.5, 0, 0},
        {"<p Longitude='37.5' Latitude='55.75' locked='1'/>", true, false, true, 37.5, 55.75, 0},
        {"<p Latitude='55.75' Altitude='150' locked='0'/>", false, true, false, 0, 55.75, 150},
        {"<p Longitude='east' Latitude='1e400' Altitude='nan' locked='yes'/>", true, true, false, 0,
         0, 0},
    };
    for (const auto& c : cases) {
        QDomDocument document;
        GeoPosition p(1, 2, 3);  // everything is replaced, nothing kept
        p.readAttributes(elementOf(document, c.xml));
        expectFlags(p, c.valid, c.hasAltitude, c.locked);
        EXPECT_EQ(p.longitude, c.lon) << c.xml;
        EXPECT_EQ(p.latitude, c.lat) << c.xml;
        EXPECT_EQ(p.altitude, c.alt) << c.xml;
    }
    // A null node acts like an element without attributes: the old values are cleared, and locked
    // becomes false, unlike in a default position.
    GeoPosition fromNothing(1, 2, 3);
    fromNothing.readAttributes(QDomNode());
    expectFlags(fromNothing, false, false, false);
    EXPECT_EQ(fromNothing.longitude, 0);
}

TEST(GeoPosition, ArithmeticKeepsOrSetsTheFlags) {
    // The members are assigned directly, so the flags keep their default state and the checks
    // below can show whether an operator changes them.
    GeoPosition p;
    p.longitude = 10;
    p.latitude = 20;
    p.altitude = 30;
    p += GeoPosition(1, 2, 3);
    expectFlags(p, false, false, true);
    EXPECT_EQ(p.longitude, 11);
    EXPECT_EQ(p.latitude, 22);
    EXPECT_EQ(p.altitude, 33);
    p -= GeoPosition(11, 2, 13);
    EXPECT_EQ(p.longitude, 0);
    EXPECT_EQ(p.latitude, 20);
    EXPECT_EQ(p.altitude, 20);

    // p itself is not valid, yet the result has every flag set, because the binary operators build
    // a new position from values.
    const GeoPosition difference = p - GeoPosition(1, 5, 30);
    expectFlags(difference, true, true, true);
    EXPECT_EQ(difference.longitude, -1);
    EXPECT_EQ(difference.latitude, 15);
    EXPECT_EQ(difference.altitude, -10);
    // Division goes component by component: 0/4, 20/8 = 2.5 and 20/−5 = −4.
    const GeoPosition quotient = p / GeoPosition(4, 8, -5);
    expectFlags(quotient, true, true, true);
    EXPECT_EQ(quotient.longitude, 0);
    EXPECT_EQ(quotient.latitude, 2.5);
    EXPECT_EQ(quotient.altitude, -4);
}

TEST(GeoPosition, ExpandBoxGrowsEachComponentOnItsOwn) {
    // Both corners start from the same real position; starting from default ones would pull the
    // box to zero.
    GeoPosition minimum(10, 50, 100);
    GeoPosition maximum(10, 50, 100);
    // This call lowers the minimum latitude to 40 and raises the maximum longitude to 12; the next
    // one moves the minimum longitude to 8 and the maximum altitude to 200. One position can
    // therefore change both corners.
    GeoPosition(12, 40, 100).expandBox(minimum, maximum);
    GeoPosition(8, 45, 200).expandBox(minimum, maximum);
    EXPECT_EQ(minimum.longitude, 8);
    EXPECT_EQ(minimum.latitude, 40);
    EXPECT_EQ(minimum.altitude, 100);
    EXPECT_EQ(maximum.longitude, 12);
    EXPECT_EQ(maximum.latitude, 50);
    EXPECT_EQ(maximum.altitude, 200);
}

TEST(GeoPosition, NamedValueElement) {
    QDomDocument document;
    const QDomElement element = createNamedValueElement(document, "k", 2.5);
    EXPECT_EQ(element.tagName(), "n");
    EXPECT_EQ(element.attribute("n"), "k");
    EXPECT_EQ(element.attribute("v").toDouble(), 2.5);
    // One third has no finite decimal form, so this fails if the value is written with too few
    // digits.
    EXPECT_EQ(createNamedValueElement(document, "third", 1.0 / 3).attribute("v").toDouble(),
              1.0 / 3);
}
