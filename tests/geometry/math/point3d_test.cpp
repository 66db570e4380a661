/*
 * Checks the point type that the other geometry code computes with: vector products and lengths,
 * unit vectors, equality with a tolerance, compass headings and growing a box. The second half
 * takes points through XML elements and back. Writing must keep every digit whatever the locale,
 * and reading must accept a point as a whole or not at all. The two ways of reading differ in what
 * they give for a bad element, so they are run side by side.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QLocale>
#include <cmath>

#include "geometry/math/angles.h"
#include "geometry/math/point3d.h"

namespace {

using Angle::kPi;

TEST(Point3d, CrossAndFlatLength) {
    const Point3d z = Point3d(1, 0, 0).cross(Point3d(0, 1, 0));
    EXPECT_EQ(z.z, 1.0);
    EXPECT_EQ(Point3d(0, 1, 0).cross(Point3d(1, 0, 0)).z, -1.0);
    EXPECT_DOUBLE_EQ(Point3d(3, 4, 12).length(), 13.0);
    // With the flag set, z is left out: sqrt(9 + 16) = 5 instead of sqrt(9 + 16 + 144) = 13.
    EXPECT_DOUBLE_EQ(Point3d(3, 4, 12).length(true), 5.0);
}

TEST(Point3d, NormalizedUnitVectors) {
    const Point3d u = Point3d(3, 4, 0).normalized();
    EXPECT_DOUBLE_EQ(u.x, 0.6);
    EXPECT_DOUBLE_EQ(u.y, 0.8);
    EXPECT_EQ(u.z, 0.0);
    const Point3d zero = Point3d().normalized();
    EXPECT_EQ(zero.x, 0.0);
    EXPECT_EQ(zero.y, 0.0);
    EXPECT_EQ(zero.z, 0.0);
    // In place: the same vector, and the reference returned is the point's own.
    Point3d p(0, -2, 0);
    Point3d& same = p.normalize();
    EXPECT_EQ(&same, &p);
    EXPECT_EQ(p.y, -1.0);
    // Not zero, but too short to have a direction; it becomes the zero vector instead of being
    // blown up to length 1.
    Point3d tiny(0, 0, 1e-11);
    tiny.normalize();
    EXPECT_EQ(tiny.z, 0.0);
}

struct EqualityCase {
    Point3d a, b;
    bool equal;
};

TEST(Point3d, EqualityIsPerAxisBelowSinglePrecisionMicro) {
    // As a double, 1e-6f is slightly less than 1e-6. A difference of 9.9e-7 is still below it,
    // while 1e-6 is not. The axes are compared separately, so 9e-7 on all three counts as equal
    // although the points lie about 1.56e-6 apart.
    const EqualityCase cases[] = {
        {{0, 0, 0}, {9e-7, 9e-7, 9e-7}, true},
        {{0, 0, 0}, {1e-6, 0, 0}, false},
        {{0, 0, 0}, {0, 0, -1e-6}, false},
        // The tolerance itself is the single-precision 1e-6 and does not count as equal.
        {{0, 0, 0}, {0, static_cast<double>(1e-6f), 0}, false},
        {{5, 5, 5}, {5, 5, 5 + 9.9e-7}, true},
    };
    for (const EqualityCase& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.b.x << " " << c.b.y << " " << c.b.z;
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(Point3d, HeadingAngleRunsClockwiseFromNorth) {
    // North is +Y and east is +X, with results from 0 up to a full turn: (-2, 2) points
    // north-west, 315 degrees or 7*pi/4. A vector without a direction gives pi/2, the same as due
    // east, so the angle alone can't tell the two apart.
    const struct {
        Point3d v;
        double angle;
    } cases[] = {
        {{0, 1, 0}, 0.0},
        {{1, 0, 0}, kPi / 2},
        {{0, -1, 0}, kPi},
        {{-1, 0, 0}, 3 * kPi / 2},
        {{0, 0, 0}, kPi / 2},
        {{-2, 2, 0}, 7 * kPi / 4},
        {{1e-12, 1e-12, 0}, kPi / 2},  // too short to have a direction
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.v.headingAngle(), c.angle, 1e-12) << c.v.x << " " << c.v.y;
    }
}

TEST(Point3d, ExtendBoxGrowsEachAxisOnItsOwn) {
    // The box must be valid before the first call, as it is only ever widened. The first point
    // lowers min.x and raises max.z; its y of 0.5 lies inside and changes nothing. The second
    // raises max.y alone.
    Point3d min(0, 0, 0), max(1, 1, 1);
    extendBox({-1, 0.5, 2}, min, max);
    extendBox({0.5, 3, 0.5}, min, max);
    EXPECT_EQ(min.x, -1.0);
    EXPECT_EQ(min.y, 0.0);
    EXPECT_EQ(min.z, 0.0);
    EXPECT_EQ(max.x, 1.0);
    EXPECT_EQ(max.y, 3.0);
    EXPECT_EQ(max.z, 2.0);
}

// A null pointer leaves the attribute out, while an empty string writes an empty one. The reader
// has to reject both. The element is not added to the document's tree.
QDomElement pointElement(QDomDocument& doc, const char* x, const char* y, const char* z) {
    QDomElement e = doc.createElement(QStringLiteral("Point"));
    if (x)
        e.setAttribute(QStringLiteral("x"), QString::fromLatin1(x));
    if (y)
        e.setAttribute(QStringLiteral("y"), QString::fromLatin1(y));
    if (z)
        e.setAttribute(QStringLiteral("z"), QString::fromLatin1(z));
    return e;
}

TEST(PointXml, RoundTripsEveryDoubleExactlyInAnyLocale) {
    const QLocale previous;
    // German writes a decimal comma, so a writer that followed the default locale would put out
    // 0,1.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    const Point3d p(0.1, -1.0 / 3.0, 6.02214076e23);
    p.writeXml(doc, root, QStringLiteral("inVec"));
    // Put back before the first check, because a failing ASSERT leaves the function at once and
    // the later tests would run with the German default.
    QLocale::setDefault(previous);

    const QDomElement e = root.firstChildElement(QStringLiteral("inVec"));
    ASSERT_FALSE(e.isNull());
    EXPECT_FALSE(e.attribute(QStringLiteral("x")).contains(QLatin1Char(',')));
    const Point3d back = pointFromElement(e);
    EXPECT_EQ(back.x, p.x);
    EXPECT_EQ(back.y, p.y);
    EXPECT_EQ(back.z, p.z);

    // Unlike writeXml(), this one doesn't attach the element, so the caller has to append it.
    const QDomElement alone = pointToElement(doc, p, QStringLiteral("Point"));
    EXPECT_TRUE(alone.parentNode().isNull());
    EXPECT_EQ(alone.tagName(), QStringLiteral("Point"));
    EXPECT_EQ(pointFromElement(alone).y, p.y);
}

// Attribute texts, null for a missing one, with the results of the two readers. On a bad element
// readXml() keeps the old point and pointFromElement() gives zero.
struct ReadCase {
    const char *x, *y, *z;
    Point3d read;  // through Point3d::readXml on (7, 8, 9)
    Point3d fromElement;
};

// A coordinate that is missing or no finite number leaves the whole point
// as it was: reading it as 0 would move the point without a word.
TEST(PointXml, ReadsOnlyCompletePointsOfFiniteNumbers) {
    // QString's number parser takes nan and inf as valid, so the reader needs a check for finite
    // values on top. 1e400 is beyond the range of a double. Spaces around a number do no harm.
    const ReadCase cases[] = {
        {"1", "2", nullptr, {7, 8, 9}, {0, 0, 0}},
        {nullptr, nullptr, nullptr, {7, 8, 9}, {0, 0, 0}},
        {"abc", "1", "2", {7, 8, 9}, {0, 0, 0}},
        {"1", "nan", "2", {7, 8, 9}, {0, 0, 0}},
        {"nan", "inf", "-inf", {7, 8, 9}, {0, 0, 0}},
        {"1", "2", "-inf", {7, 8, 9}, {0, 0, 0}},
        {"1e400", "1", "2", {7, 8, 9}, {0, 0, 0}},
        {"1", "", "2", {7, 8, 9}, {0, 0, 0}},
        {"0.5", "1", " 3.5 ", {0.5, 1, 3.5}, {0.5, 1, 3.5}},
        {"-1.25", "1e-300", "0", {-1.25, 1e-300, 0}, {-1.25, 1e-300, 0}},
    };
    QDomDocument doc;
    for (const ReadCase& c : cases) {
        const QDomElement e = pointElement(doc, c.x, c.y, c.z);
        // Starts from values that no case contains together, so a coordinate that was kept can be
        // told from one read as 0.
        Point3d p(7, 8, 9);
        p.readXml(e);
        const Point3d q = pointFromElement(e);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(p[i], c.read[i]) << (c.x ? c.x : "-") << " axis " << i;
            EXPECT_EQ(q[i], c.fromElement[i]) << (c.x ? c.x : "-") << " axis " << i;
        }
    }
}

}  // namespace
